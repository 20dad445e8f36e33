// A fixture for tests driven through the event loop: the software pointer on
// as start-up leaves it, dragging on, and a script as the user's hand. A run
// that waits for input after the script is used up (a dialog nobody answered,
// a move never put down) ends the run and fails the test instead of hanging.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dravo/controls/controls.h"
#include "dravo/machine/dos_files.h"
#include "dravo/machine/host.h"
#include "dravo/pointer/pointer.h"
#include "dravo/script/headless_script.h"
#include "dravo/windows/window_close.h"
#include "dravo/windows/window_draw.h"
#include "draw/window_fixture.h"
#include "support/ended_run.h"
#include "support/screen_pattern.h"

namespace dravo::testing {

class LiveScreenTest : public WindowDrawingTest {
 protected:
  void SetUp() override {
    WindowDrawingTest::SetUp();
    TurnOnSoftwarePointer();
    SetDragEnabled(true);
    Host->SetEndWhenScriptUsedUp(true);
  }

  void Script(const std::string& Text) { SetHostScript(*Host, Text); }

  // Pixels of the client viewport of a 30 x 6-cell window whose corner is at (X, Y).
  static std::vector<uint8_t> Client(int X, int Y) {
    std::vector<uint8_t> Pixels;
    for (int Row = Y + ClientOffsetY; Row <= Y + ClientOffsetY + 48; ++Row)
      for (int Column = X + ClientOffsetX; Column <= X + ClientOffsetX + 240; ++Column)
        Pixels.push_back(static_cast<uint8_t>(Pixel(Column, Row)));
    return Pixels;
  }

  // Runs Step; false, and a test failure, when it was still waiting for
  // input after the script was used up.
  template <typename F>
  static bool Completes(F Step) {
    const int Status = EndStatus(Step);
    if (Status == -1) return true;
    ADD_FAILURE() << "still waiting when the script ended (status " << Status << ")";
    return false;
  }
  // Event-loop steps until the script is used up.
  bool PollUntilScriptEnds() {
    return Completes([this] {
      while (!Host->ScriptUsedUp()) PollEvents();
      // The last step showed the pointer: take it off for comparisons.
      HidePointer();
      FreezePointer(true);
    });
  }

  // Script lines.
  static std::string MoveTo(int X, int Y) {
    return "move " + std::to_string(X) + " " + std::to_string(Y) + "\n";
  }
  static std::string ClickAt(int X, int Y, const std::string& Button = "left") {
    return MoveTo(X, Y) + "click " + Button + "\n";
  }

  // An active window with a close box, drawn.
  static WindowHandle OpenWindow(int16_t X, int16_t Y, int16_t Cols, int16_t Rows) {
    WindowHandle H = CreateWindow(X, Y, Cols, Rows, 7, "Sample", true, true, false, false);
    DrawWindow(H);
    return H;
  }

  // What the window manager holds, to compare two runs.
  struct TableState {
    int16_t Count = 0;
    std::vector<std::vector<int>> Records;  // slot, X, Y, Cols, Rows, Swapped, Active
    bool operator==(const TableState&) const = default;
  };
  static TableState Table() {
    TableState State;
    State.Count = WindowCount;
    for (WindowHandle Slot = 1; Slot <= MaxWindows; ++Slot)
      if (const WindowRecord* W = WindowAt(Slot))
        State.Records.push_back({Slot, W->X, W->Y, W->Cols, W->Rows, W->Swapped, W->Active});
    return State;
  }
};

}  // namespace dravo::testing
