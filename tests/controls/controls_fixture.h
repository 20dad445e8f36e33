// The fixture of the controls tests: the 90 x 40 help window centred on the
// 800 x 600 screen (X 31, Y 131) with the help screen's controls, the
// software pointer on as start-up leaves it, and helpers that run the event
// loop on a script and find screen pixels of text cells.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dravo/controls/controls.h"
#include "dravo/machine/host.h"
#include "dravo/pointer/pointer.h"
#include "dravo/script/headless_script.h"
#include "dravo/startup/startup.h"
#include "dravo/windows/window_draw.h"
#include "draw/window_fixture.h"

namespace dravo::testing {

class ControlsTest : public WindowDrawingTest {
 protected:
  void SetUp() override {
    WindowDrawingTest::SetUp();
    TurnOnSoftwarePointer();
  }

  // The help window with its six controls (eight entries: the dynamic
  // menu's arrows are 7 and 8) and its menu items, centred and drawn.
  void OpenHelpWindow() {
    Help = CreateWindow(10, 10, 90, 40, 123, "Help Screen", true, false, false, false);
    ASSERT_EQ(Help, 1);
    AddControl(Help, OkButton, Ok, 82, 39, 0, 0, "", false);
    AddControl(Help, CaptionButton, ClickHere, 65, 11, 12, 1, "CLICK HERE", false);
    AddControl(Help, TextField, Field, 65, 17, 15, 1, "Type text here", false);
    AddControl(Help, ToggleButton, Toggle, 83, 21, 1, 1, "", false);
    AddControl(Help, FixedMenu, Fixed, 2, 29, 15, 4, "FIXED MENU", false);
    AddControl(Help, DynamicMenu, Dynamic, 25, 29, 15, 4, "DYNAMIC MENU", false);
    for (const char* Item : {"Option One", "Option Two", "Option Three", "Option Four"})
      AddMenuItem(Help, FixedMenu, Fixed, Item);
    for (const char* Item : {"Option One", "Option Two", "Option Three", "Option Four",
                             "Option Five", "Option Six", "Option Seven", "Option Eight"})
      AddMenuItem(Help, DynamicMenu, Dynamic, Item);
    CentreWindow(Help);
    DrawWindow(Help);
  }

  // Hands the script to the host; it starts at the next tick.
  void Script(const std::string& Text) { SetHostScript(*Host, Text); }

  // Runs event-loop steps until one dispatches a click (true) or the script
  // is used up first (false).
  bool PollUntilDispatch(int MaxSteps = 2000) {
    for (int Step = 0; Step < MaxSteps; ++Step) {
      if (!PollEvents()) return true;
      if (Host->ScriptUsedUp()) return false;
    }
    ADD_FAILURE() << "no end after " << MaxSteps << " steps";
    return false;
  }
  // Runs event-loop steps until the script is used up; returns how many
  // clicks were dispatched.
  int PollUntilScriptEnds(int MaxSteps = 2000) {
    int Dispatched = 0;
    for (int Step = 0; Step < MaxSteps && !Host->ScriptUsedUp(); ++Step)
      Dispatched += PollEvents() ? 0 : 1;
    return Dispatched;
  }
  // Runs the script through the event loop and expects exactly one dispatch.
  void ClickThrough(const std::string& Text) {
    Script(Text);
    EXPECT_EQ(PollUntilScriptEnds(), 1) << Text;
  }

  // Screen pixel of the top-left corner of text cell (Column, Row) of Window.
  static int CellX(WindowHandle Window, int Column) { return CellLeft(*WindowAt(Window), Column); }
  static int CellY(WindowHandle Window, int Row) { return CellTop(*WindowAt(Window), Row); }
  // Script lines: glide to screen pixel (X, Y); glide there and click.
  static std::string MoveTo(int X, int Y) {
    return "move " + std::to_string(X) + " " + std::to_string(Y) + "\n";
  }
  static std::string ClickAt(int X, int Y) { return MoveTo(X, Y) + "click\n"; }
  // "move X Y" to the middle of a cell, then "click".
  static std::string ClickCell(WindowHandle Window, int Column, int Row) {
    return ClickAt(CellX(Window, Column) + 4, CellY(Window, Row) + 4);
  }

  WindowHandle Help = 0;
  int16_t Ok = 0, ClickHere = 0, Field = 0, Toggle = 0, Fixed = 0, Dynamic = 0;
};

// Place of Target in the menu's list, 1 = first item; 0 for none.
inline int Position(const ControlRecord& Menu, const MenuItem* Target) {
  int I = 1;
  for (const MenuItem* Item = Menu.FirstItem; Item != nullptr; Item = Item->Next, ++I)
    if (Item == Target) return I;
  return 0;
}

}  // namespace dravo::testing
