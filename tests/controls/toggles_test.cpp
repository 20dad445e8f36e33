// Toggle buttons: the first state from registration, a flip and a redraw
// on each click, the click reported to the screen.
#include "dravo/controls/toggles.h"

#include <gtest/gtest.h>

#include <string>

#include "control_pixels.h"
#include "controls_fixture.h"
#include "dravo/machine/cp437.h"
#include "dravo/windows/window_close.h"

namespace dravo::testing {
namespace {

class TogglesTest : public ControlsTest {
 protected:
  // The toggle's state as the screen reads it and as it is drawn: a check
  // mark in TextColour on the face, or the bare face.
  static void ExpectToggle(WindowHandle Window, int16_t Id, bool Selected) {
    // The sentinels -1 and "old" must both be overwritten, so the checks below prove that
    // GetControlData reports 0 or 1 and clears the text.
    int16_t Value = -1;
    std::string Text = "old";
    ASSERT_TRUE(GetControlData(Window, ToggleButton, Id, Value, Text));
    EXPECT_EQ(Value, Selected ? 1 : 0);
    EXPECT_EQ(Text, "");
    const WindowRecord& W = *WindowAt(Window);
    const ControlRecord& C = W.Controls[Id];
    // The caption is one character: the check mark when selected, a space otherwise. The caption
    // given at registration is not shown.
    EXPECT_EQ(C.Caption, std::string(1, Selected ? CheckMark : ' '));
    const PixelBox Box = DrawnBox(Window, Id);
    const PixelBox Cell = CellsBox(Window, C.Left, C.Top, 1);
    EXPECT_EQ(OutlineMismatches(Box, W.ControlFrameColour), 0);
    EXPECT_EQ(InteriorMismatches(Box, W.ControlFaceColour, Cell), 0);
    if (Selected)
      EXPECT_EQ(TextMismatches(Window, C.Left, C.Top, std::string(1, CheckMark), W.TextColour,
                               W.ControlFaceColour),
                0);
    else
      EXPECT_EQ(ColourInCells(Window, C.Left, C.Top, 1, W.ControlFaceColour),
                CharWidth * CharHeight);
  }
};

TEST_F(TogglesTest, EachClickFlipsTheToggleAndIsReported) {
  struct Case {
    bool Selected;
    const char* Caption;  // the caller's caption never shows
  };
  // The four cases cover both starting states, with an empty caption and with a non-empty one.
  for (const Case& C : {Case{false, ""}, Case{true, ""}, Case{true, "XY"}, Case{false, "Z"}}) {
    SCOPED_TRACE(::testing::Message() << C.Selected << " '" << C.Caption << "'");
    WindowHandle Window = CreateWindow(0, 0, 20, 6, 1, "Toggle", true, false, false, false);
    ASSERT_GT(Window, 0);
    int16_t Other = 0, Id = 0;
    AddControl(Window, CaptionButton, Other, 2, 2, 6, 1, "OTHER", false);
    AddControl(Window, ToggleButton, Id, 12, 3, 4, 4, C.Caption, C.Selected);
    CentreWindow(Window);
    DrawWindow(Window);
    ExpectToggle(Window, Id, C.Selected);

    bool Selected = C.Selected;
    // Each click flips the state, so after three clicks the toggle is the opposite of its starting
    // state.
    for (int Click = 1; Click <= 3; ++Click) {
      SCOPED_TRACE(Click);
      ClickThrough(ClickCell(Window, 12, 3));
      Selected = !Selected;
      EXPECT_TRUE(ControlWasClicked(Window, Id));
      // The pointer is moved away before the pixel checks, so they read the toggle and not the
      // pointer.
      TakePointerOff();
      ExpectToggle(Window, Id, Selected);
    }
    // A click elsewhere in the window leaves it alone.
    ClickThrough(ClickCell(Window, 3, 2));
    EXPECT_TRUE(ControlWasClicked(Window, Other));
    TakePointerOff();
    ExpectToggle(Window, Id, Selected);
    // Each case builds and closes its own window.
    CloseWindow(Window);
  }
}

TEST_F(TogglesTest, HelpWindowToggleStartsBlank) {
  OpenHelpWindow();
  ExpectToggle(Help, Toggle, false);
  // The click lands on the Help window's toggle, which is why the next check expects it selected.
  ClickThrough(ClickCell(Help, 83, 21));
  TakePointerOff();
  ExpectToggle(Help, Toggle, true);
}

TEST_F(TogglesTest, HandlerActsOnlyOnAToggleHit) {
  OpenHelpWindow();
  const std::vector<uint8_t> Before = Snapshot();
  HitWindow = Help;
  HitControl = Toggle;
  // The handler runs once for each non-toggle kind on the toggle's hit, then once with the right
  // kind but HitWindow 0. None of these calls may change Value or any pixel of the snapshot.
  for (int16_t Kind :
       std::initializer_list<int16_t>{0, CaptionButton, FixedMenu, ScrollUpArrow, HotArea}) {
    HitControlKind = Kind;
    ToggleClick();
  }
  HitControlKind = ToggleButton;
  HitWindow = 0;
  ToggleClick();
  EXPECT_EQ(WindowAt(Help)->Controls[Toggle].Value, 0);
  EXPECT_TRUE(Changed(Before, Snapshot()).empty());
}

}  // namespace
}  // namespace dravo::testing
