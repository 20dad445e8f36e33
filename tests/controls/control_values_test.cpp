// Fields, toggles and captions set by a program: what the control holds and
// shows afterwards, the refusals, and the control index AddControl returns.
#include "dravo/controls/control_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_pixels.h"
#include "controls_fixture.h"
#include "dravo/machine/cp437.h"
#include "dravo/windows/window_close.h"

namespace dravo::testing {
namespace {

// SetUp gives the text field index 1, the number field 2, the toggle 3, the caption button 4 and
// OK 5. Id is shared and overwritten by each call. The window is centred and drawn so that the
// setters redraw on screen.
class ControlValuesTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Window = CreateWindow(0, 0, 40, 12, 5, "Values", true, false, false, false);
    ASSERT_GT(Window, 0);
    int16_t Id = 0;
    Text = AddControl(Window, TextField, Id, 2, 2, 10, 1, "start", false);
    // Width and height 0 are ignored here; a number field is stored as 6 x 1.
    Number = AddControl(Window, NumberField, Id, 2, 4, 0, 0, "7", false);
    Toggle = AddControl(Window, ToggleButton, Id, 2, 6, 1, 1, "", false);
    Button = AddControl(Window, CaptionButton, Id, 2, 8, 12, 1, "PRESS ME", false);
    Ok = AddControl(Window, OkButton, Id, 20, 8, 0, 0, "", false);
    CentreWindow(Window);
    DrawWindow(Window);
  }

  const ControlRecord& Control(int16_t Index) const { return WindowAt(Window)->Controls[Index]; }

  // The field's box shows Shown from its first cell, the rest of its face bare.
  void ExpectFieldShows(int16_t Index, const std::string& Shown) {
    TakePointerOff();
    const WindowRecord& W = *WindowAt(Window);
    const ControlRecord& C = Control(Index);
    const PixelBox Box = DrawnBox(Window, Index);
    EXPECT_EQ(OutlineMismatches(Box, W.ControlFrameColour), 0);
    EXPECT_EQ(TextMismatches(Window, C.Left, C.Top, Shown, W.TextColour, W.BackColour), 0);
    // A text field of width 10 has 11 cells, so showing "ab" leaves 9 cells that must hold no
    // text-coloured pixel, the cursor's cell among them.
    const int Rest = C.Right - C.Left - static_cast<int>(Shown.size());
    EXPECT_EQ(
        ColourInCells(Window, C.Left + static_cast<int>(Shown.size()), C.Top, Rest, W.TextColour),
        0);
  }

  WindowHandle Window = 0;
  int16_t Text = 0, Number = 0, Toggle = 0, Button = 0, Ok = 0;
};

// The dynamic menu's arrows take indices 7 and 8, so the next hot area gets 9. Filling to
// MaxControls and then adding one more returns 0 and leaves Id at 77. Handles 0, -3 and 11 also
// return 0.
TEST_F(ControlValuesTest, AddControlReturnsTheIndexOrZero) {
  EXPECT_EQ(Text, 1);
  EXPECT_EQ(Ok, 5);
  int16_t Id = 0;
  EXPECT_EQ(AddControl(Window, DynamicMenu, Id, 20, 2, 8, 4, "LIST", false), 6);
  EXPECT_EQ(Id, 6);  // its arrows are 7 and 8
  EXPECT_EQ(AddControl(Window, HotArea, Id, 30, 2, 2, 2, "", false), 9);
  while (WindowAt(Window)->ControlCount < MaxControls)
    ASSERT_GT(AddControl(Window, HotArea, Id, 1, 1, 1, 1, "", false), 0);
  Id = 77;
  EXPECT_EQ(AddControl(Window, HotArea, Id, 1, 1, 1, 1, "", false), 0);
  EXPECT_EQ(Id, 77);
  EXPECT_EQ(AddControl(0, HotArea, Id, 1, 1, 1, 1, "", false), 0);
  EXPECT_EQ(AddControl(-3, HotArea, Id, 1, 1, 1, 1, "", false), 0);
  EXPECT_EQ(AddControl(11, HotArea, Id, 1, 1, 1, 1, "", false), 0);
}

TEST_F(ControlValuesTest, SetFieldTextHoldsAndShowsTheText) {
  struct Case {
    const char* Name;
    bool NumberKind;
    std::string Set;
    std::string Shown;  // and held as its text
    int16_t Value;      // a number field's number
  };
  // The cases run in order on the same two controls, so each redraw must clear the longer text
  // left before it, starting with "start". The text field keeps 10 characters of its 11 cells. The
  // number field keeps 5 characters and reads "$1F" as hexadecimal 31.
  const Case Cases[] = {
      {"shorter text clears the rest", false, "ab", "ab", 0},
      {"cut to the cells before the last", false, "0123456789ABCDEF", "0123456789", 0},
      {"empty", false, "", "", 0},
      {"a number", true, "123", "123", 123},
      {"hexadecimal", true, "$1F", "$1F", 31},
      {"cut to five characters", true, "1234567", "12345", 12345},
      {"not a number shows ERROR", true, "abc", "ERROR", 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // In this window a control's index and its id are equal, so Index serves as the id for
    // GetControlData.
    const int16_t Index = C.NumberKind ? Number : Text;
    ASSERT_TRUE(SetFieldText(Window, Index, C.Set));
    EXPECT_EQ(Control(Index).Caption, C.Shown);
    int16_t Value = -1;
    std::string Held;
    ASSERT_TRUE(GetControlData(Window, C.NumberKind ? NumberField : TextField, Index, Value, Held));
    EXPECT_EQ(Held, C.Shown);
    EXPECT_EQ(Value, C.Value);
    ExpectFieldShows(Index, C.Shown);
  }
}

// After the loop the number holds 32767. The refused -1 must leave it there, and the refusal on
// the text field must leave its caption at "start".
TEST_F(ControlValuesTest, SetFieldValueShowsTheNumberAndRefusesNegatives) {
  for (int16_t Value : {int16_t{0}, int16_t{42}, int16_t{32767}}) {
    SCOPED_TRACE(Value);
    ASSERT_TRUE(SetFieldValue(Window, Number, Value));
    EXPECT_EQ(Control(Number).Value, Value);
    ExpectFieldShows(Number, std::to_string(Value));
  }
  EXPECT_FALSE(SetFieldValue(Window, Number, -1));
  EXPECT_EQ(Control(Number).Value, 32767);
  EXPECT_FALSE(SetFieldValue(Window, Text, 5));  // a text field holds no number
  EXPECT_EQ(Control(Text).Caption, "start");
}

// The sequence sets the same state twice and goes both ways. On, the check mark is drawn in the
// text colour on the face colour; off, the whole cell (CharWidth x CharHeight pixels) is face
// colour.
TEST_F(ControlValuesTest, SetToggleSetsTheStateAndDrawsTheMark) {
  const WindowRecord& W = *WindowAt(Window);
  for (bool On : {true, true, false, true}) {
    SCOPED_TRACE(On);
    ASSERT_TRUE(SetToggle(Window, Toggle, On));
    int16_t Value = -1;
    std::string Unused;
    ASSERT_TRUE(GetControlData(Window, ToggleButton, Toggle, Value, Unused));
    EXPECT_EQ(Value, On ? 1 : 0);
    TakePointerOff();
    const ControlRecord& C = Control(Toggle);
    if (On)
      EXPECT_EQ(TextMismatches(Window, C.Left, C.Top, std::string(1, CheckMark), W.TextColour,
                               W.ControlFaceColour),
                0);
    else
      EXPECT_EQ(ColourInCells(Window, C.Left, C.Top, 1, W.ControlFaceColour),
                CharWidth * CharHeight);
  }
}

TEST_F(ControlValuesTest, SetButtonCaptionRedrawsItCentred) {
  const WindowRecord& W = *WindowAt(Window);
  ASSERT_TRUE(SetButtonCaption(Window, Button, "GO"));
  TakePointerOff();
  const ControlRecord& C = Control(Button);
  // The button spans cells 2 to 14 (width 12), so (2 + 14) / 2 - 1 = 7, and "GO" sits in cells 7
  // and 8.
  const int Column = (C.Left + C.Right) / 2 - 1;
  EXPECT_EQ(TextMismatches(Window, Column, C.Top, "GO", W.TextColour, W.ControlFaceColour), 0);
  // The longer caption it had is gone from the face.
  EXPECT_EQ(ColourInCells(Window, C.Left, C.Top, Column - C.Left, W.TextColour), 0);
  // The 70 x's are stored as 60.
  ASSERT_TRUE(SetButtonCaption(Window, Button, std::string(70, 'x')));
  EXPECT_EQ(Control(Button).Caption, std::string(60, 'x'));
}

// The cases cover missing windows, control indices 0, -1 and 20 that hold no control, and the OK
// button, which none of the four setters accepts. None of these calls changes a pixel.
TEST_F(ControlValuesTest, OperationsRefuseOtherKindsAndMissingControls) {
  struct Case {
    const char* Name;
    WindowHandle Window;
    int16_t Control;
  };
  const Case Cases[] = {
      {"no window", 0, 1},       {"negative window", -2, 1},       {"empty slot", 9, 1},
      {"control 0", Window, 0},  {"negative control", Window, -1}, {"unused entry", Window, 20},
      {"OK button", Window, Ok},
  };
  TakePointerOff();
  const std::vector<uint8_t> Before = Snapshot();
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_FALSE(SetFieldText(C.Window, C.Control, "x"));
    EXPECT_FALSE(SetFieldValue(C.Window, C.Control, 1));
    EXPECT_FALSE(SetToggle(C.Window, C.Control, true));
    EXPECT_FALSE(SetButtonCaption(C.Window, C.Control, "x"));
  }
  // Each operation takes its own kind only.
  EXPECT_FALSE(SetFieldText(Window, Toggle, "x"));
  EXPECT_FALSE(SetToggle(Window, Text, true));
  EXPECT_FALSE(SetButtonCaption(Window, Text, "x"));
  EXPECT_FALSE(SetButtonCaption(Window, Toggle, "x"));
  EXPECT_EQ(Control(Ok).Caption, "OK");
  EXPECT_EQ(Control(Text).Caption, "start");
  EXPECT_EQ(Control(Toggle).Value, 0);
  EXPECT_TRUE(Changed(Before, Snapshot()).empty());
}

// With the window erased, every setter still succeeds and stores its value but draws nothing;
// DrawWindow then shows the stored values.
TEST_F(ControlValuesTest, NothingIsDrawnWhileTheWindowIsOffTheScreen) {
  EraseWindow(Window);
  TakePointerOff();
  const std::vector<uint8_t> Before = Snapshot();
  ASSERT_TRUE(SetFieldText(Window, Text, "hidden"));
  ASSERT_TRUE(SetFieldValue(Window, Number, 99));
  ASSERT_TRUE(SetToggle(Window, Toggle, true));
  ASSERT_TRUE(SetButtonCaption(Window, Button, "NEW"));
  EXPECT_TRUE(Changed(Before, Snapshot()).empty());
  // Drawn again, the window shows what was set meanwhile.
  DrawWindow(Window);
  ExpectFieldShows(Text, "hidden");
  ExpectFieldShows(Number, "99");
}

}  // namespace
}  // namespace dravo::testing
