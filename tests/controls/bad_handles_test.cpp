// Every control operation given a handle that names no open window, or an
// index outside 1..ControlCount, does nothing and answers false, 0, empty.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "control_pixels.h"
#include "controls_fixture.h"
#include "dravo/windows/window_close.h"

namespace dravo::testing {
namespace {

// Everything a control operation could change in a window's record: all 25
// entries (unused ones too) with their item lists, and the count.
std::string Describe(WindowHandle Window) {
  const WindowRecord& W = *WindowAt(Window);
  std::ostringstream Out;
  Out << "count " << W.ControlCount << " opaque " << W.OpaqueText << " colours " << W.TextColour
      << "/" << W.BackColour << "\n";
  for (int I = 1; I <= MaxControls; ++I) {
    const ControlRecord& C = W.Controls[I];
    Out << I << ": " << C.Kind << " " << C.Id << " " << C.Left << " " << C.Top << " " << C.Right
        << " " << C.Bottom << " " << C.Value << " '" << C.Text << "' '" << C.Caption << "' "
        << C.Enabled << " top " << C.TopItem << " picked " << C.SelectedItem << " last "
        << C.LastItem << " [";
    for (const MenuItem* Item = C.FirstItem; Item != nullptr; Item = Item->Next)
      Out << Item->Text << (Item->Marked ? "*" : "") << ",";
    Out << "]\n";
  }
  return Out.str();
}

using ControlsBadHandlesTest = ControlsTest;

TEST_F(ControlsBadHandlesTest, EveryOperationIgnoresWindowsAndIndicesThatDoNotExist) {
  OpenHelpWindow();
  // A slot that held a window with controls, then was given back.
  WindowHandle Freed = CreateWindow(5, 5, 20, 10, 9, "Gone", true, false, false, false);
  ASSERT_EQ(Freed, 2);
  int16_t GoneMenu = 0;
  AddControl(Freed, FixedMenu, GoneMenu, 2, 2, 10, 4, "GONE", false);
  AddMenuItem(Freed, FixedMenu, GoneMenu, "gone");
  WindowHandle FreeCopy = Freed;
  FreeWindow(FreeCopy);
  ASSERT_EQ(WindowAt(Freed), nullptr);

  // The pointer over the fixed menu's first row, as a real click would leave it.
  MouseX = static_cast<int16_t>(CellX(Help, 4) + 4);
  MouseY = static_cast<int16_t>(CellY(Help, WindowAt(Help)->Controls[Fixed].Top + 2) + 4);

  constexpr int16_t Min = std::numeric_limits<int16_t>::min();
  constexpr int16_t Max = std::numeric_limits<int16_t>::max();
  struct Case {
    const char* Name;
    WindowHandle Window;
    int16_t Index;  // also the Id of (kind, id) operations
  };
  const Case Cases[] = {
      {"handle 0", 0, Fixed},
      {"handle -1", -1, Fixed},
      {"handle -32768", Min, Fixed},
      {"handle 13", 13, Fixed},
      {"handle 32767", Max, Fixed},
      {"never used slot", 7, Fixed},
      {"freed slot", Freed, GoneMenu},
      {"index 0", Help, 0},
      {"index -1", Help, -1},
      {"index -32768", Help, Min},
      {"index past the count", Help, 9},
      {"index 25, unused", Help, 25},
      {"index 26", Help, 26},
      {"index 32767", Help, Max},
  };
  const int16_t MenuKinds[] = {FixedMenu, DynamicMenu, MultiSelectMenu};
  const int16_t HandledKinds[] = {FixedMenu,   DynamicMenu,   MultiSelectMenu, TextField,
                                  NumberField, ScrollUpArrow, ScrollDownArrow, ToggleButton};
  const int16_t WindowCountBefore = WindowCount;
  const std::string RecordBefore = Describe(Help);
  const std::vector<uint8_t> ScreenBefore = Snapshot();

  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const bool WindowOpen = WindowAt(C.Window) != nullptr;

    if (!WindowOpen) {
      for (int16_t Kind : {OkButton, TextField, NumberField, DynamicMenu, ToggleButton, HotArea}) {
        int16_t Id = 77;
        AddControl(C.Window, Kind, Id, 2, 2, 10, 4, "refused", true);
        EXPECT_EQ(Id, 77) << "kind " << Kind;
      }
      EXPECT_EQ(WindowAt(C.Window), nullptr);
    }

    for (int16_t Kind : std::initializer_list<int16_t>{0, OkButton, FixedMenu, DynamicMenu,
                                                       ScrollUpArrow, MultiSelectMenu}) {
      SCOPED_TRACE(Kind);
      int16_t Index = 55;
      EXPECT_FALSE(FindControl(C.Window, Kind, C.Index, Index));
      EXPECT_EQ(Index, WindowOpen ? -1 : 55);
      int16_t Value = 5;
      std::string Text = "old";
      EXPECT_FALSE(GetControlData(C.Window, Kind, C.Index, Value, Text));
      EXPECT_EQ(Value, 0);
      EXPECT_EQ(Text, "");
      Value = 5;
      Text = "old";
      EXPECT_FALSE(GetMenuChoice(C.Window, Kind, C.Index, Value, Text));
      EXPECT_EQ(Value, 0);
      EXPECT_EQ(Text, "");
      std::vector<MarkedItem> Marked = {{1, "stale"}};
      EXPECT_FALSE(GetMarkedItems(C.Window, Kind, C.Index, Marked));
      EXPECT_TRUE(Marked.empty());
    }
    for (int16_t Kind : MenuKinds) AddMenuItem(C.Window, Kind, C.Index, "stray");

    // Help's controls are enabled and its unused entries not: either change shows.
    SetControlEnabled(C.Window, C.Index, WindowOpen);
    ClearMenuItems(C.Window, C.Index);
    HitControlKind = MultiSelectMenu;
    int16_t Row = 2;
    SelectMenuRow(Row, C.Window, C.Index);
    EXPECT_EQ(Row, 2);
    HitControlKind = 0;
    ScrollMenu(C.Window, C.Index, false);
    ScrollMenu(C.Window, C.Index, true);

    SetClientViewport(Help);
    DrawButton(C.Window, C.Index);
    DrawTextField(C.Window, C.Index);
    DrawMenu(C.Window, C.Index, true);
    DrawMenu(C.Window, C.Index, false);
    DrawMenuItems(C.Window, C.Index, true);
    DrawMenuItems(C.Window, C.Index, false);
    SetScreenViewport();

    // The handlers, as if a click of each kind had hit: with a bad window the
    // index is the help window's matching control, so only the window is wrong.
    for (int16_t Kind : HandledKinds) {
      SCOPED_TRACE(Kind);
      int16_t Target = C.Index;
      if (!WindowOpen) {
        Target = Kind == DynamicMenu                                ? Dynamic
                 : Kind == ScrollUpArrow || Kind == ScrollDownArrow ? int16_t(Dynamic + 1)
                 : Kind == TextField || Kind == NumberField         ? Field
                 : Kind == ToggleButton                             ? Toggle
                                                                    : Fixed;
      }
      HitWindow = C.Window;
      HitControl = Target;
      HitControlKind = Kind;
      MenuClick();
      FieldClick();
      ArrowClick();
      ToggleClick();
      EXPECT_FALSE(ControlWasClicked(Help, Fixed));
    }
    HitWindow = 0;
    HitControl = 0;
    HitControlKind = 0;

    EXPECT_EQ(WindowCount, WindowCountBefore);
    EXPECT_EQ(Describe(Help), RecordBefore);
    EXPECT_TRUE(Changed(ScreenBefore, Snapshot()).empty());
  }
}

}  // namespace
}  // namespace dravo::testing
