// The pointer's shape follows what lies under it, decided again only in steps
// in which the pointer moved: the I-beam over text and number fields, the
// move shape over a title bar that can be dragged, the arrow elsewhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_fixture.h"

namespace dravo::testing {
namespace {

// Row 0 of each shape, K black, W white, '.' transparent: enough to tell
// the three apart.
struct ShapeRow {
  int16_t State;
  const char* Row0;
};
const ShapeRow Shapes[] = {
    {ArrowPointer, "KKKKKKKKKK......"},
    {TextPointer, "...KKKKKKKKK...."},
    {MovePointer, ".......K........"},
};

// The shape PointerImage holds, 0 when it is none of the three.
int16_t LoadedShape() {
  for (const ShapeRow& S : Shapes) {
    bool Same = true;
    for (int C = 0; C < 16; ++C) {
      const char Cell = S.Row0[C];
      const uint8_t Want = Cell == 'K' ? 0 : Cell == 'W' ? 15 : PointerTransparent;
      Same = Same && PointerImage[C][0] == Want;
    }
    if (Same) return S.State;
  }
  return 0;
}

// The shape drawn at the pointer, told by where its top row is black; only
// meaningful where nothing black lies under the pointer.
int16_t ShapeOnScreen() {
  for (const ShapeRow& S : Shapes) {
    bool Same = true;
    for (int C = 0; C < 16; ++C)
      Same = Same && (WindowDrawingTest::Pixel(PointerDrawnX + C, PointerDrawnY) == 0) ==
                         (S.Row0[C] == 'K');
    if (Same) return S.State;
  }
  return 0;
}

// What one event-loop step left behind.
struct Step {
  bool Moved;
  WindowHandle Window;
  int16_t Kind;
  int16_t State;
  int16_t Loaded;  // the shape in PointerImage
  int16_t Shown;   // the shape on the screen
};

class PointerShapeTest : public ControlsTest {
 protected:
  // Runs the script one step at a time (none may dispatch a click) and
  // checks in every step that the shape image agrees with PointerState and
  // that PointerState changed only if the pointer moved.
  std::vector<Step> Steps(const std::string& Text) {
    Script(Text);
    std::vector<Step> Trace;
    int16_t Before = PointerState;
    for (int I = 0; I < 500 && !Host->ScriptUsedUp(); ++I) {
      EXPECT_TRUE(PollEvents());
      Trace.push_back(Step{PointerMoved, HitWindow, HitControlKind, PointerState, LoadedShape(),
                           ShapeOnScreen()});
      EXPECT_EQ(PointerState, LoadedShape()) << "step " << I;
      if (!PointerMoved) {
        EXPECT_EQ(PointerState, Before) << "step " << I;
      }
      Before = PointerState;
    }
    return Trace;
  }
  static std::vector<Step> Moving(const std::vector<Step>& Trace) {
    std::vector<Step> Result;
    for (const Step& S : Trace)
      if (S.Moved) Result.push_back(S);
    return Result;
  }
  // The pointer at (X, Y) with no movement; only while it is hidden and
  // frozen, as it is before the first step.
  static void PlacePointer(int X, int Y) {
    SetMousePosition(static_cast<int16_t>(X), static_cast<int16_t>(Y));
    MouseX = static_cast<int16_t>(X);
    MouseY = static_cast<int16_t>(Y);
  }

  // A window at (200, 100), 30 x 4 cells, no close box: its drag area runs
  // from (202, 102) to (452, 114). A text field of width 10 in cell (1, 1) is
  // hit from (206, 120) to (296, 132); a number field in cell (20, 1) from
  // (358, 120) to (408, 132).
  void OpenStripWindow() {
    Strip = CreateWindow(200, 100, 30, 4, 7, "Strip", true, false, false, false);
    ASSERT_GT(Strip, 0);
    AddControl(Strip, TextField, StripText, 1, 1, 10, 1, "abc", false);
    AddControl(Strip, NumberField, StripNumber, 20, 1, 0, 0, "12", false);
    DrawWindow(Strip);
  }

  WindowHandle Strip = 0;
  int16_t StripText = 0, StripNumber = 0;
};

// Arriving on the field switches to the I-beam in that step; the arrow drawn
// in it stays until the next moving step draws the I-beam.
TEST_F(PointerShapeTest, OntoTheHelpFieldAndOffAgain) {
  OpenHelpWindow();
  PlacePointer(500, 285);  // client area left of the field, hit from x 549
  const std::vector<Step> Trace =
      Moving(Steps(MoveTo(570, 285) + MoveTo(580, 285) + MoveTo(580, 330)));
  size_t On = 0;
  while (On < Trace.size() && Trace[On].Kind != TextField) ++On;
  ASSERT_LT(On + 1, Trace.size());
  for (size_t I = 0; I < On; ++I) EXPECT_EQ(Trace[I].State, ArrowPointer) << "step " << I;
  EXPECT_EQ(Trace[On].State, TextPointer);
  EXPECT_EQ(Trace[On].Shown, ArrowPointer);
  EXPECT_EQ(Trace[On + 1].Shown, TextPointer);

  size_t Off = On;
  while (Off < Trace.size() && Trace[Off].Kind == TextField) ++Off;
  ASSERT_LT(Off + 1, Trace.size());
  for (size_t I = On; I < Off; ++I) EXPECT_EQ(Trace[I].State, TextPointer) << "step " << I;
  EXPECT_EQ(Trace[Off].Window, Help);
  EXPECT_EQ(Trace[Off].State, ArrowPointer);
  EXPECT_EQ(Trace.back().State, ArrowPointer);
  EXPECT_EQ(Trace.back().Shown, ArrowPointer);
}

TEST_F(PointerShapeTest, BothFieldKindsShowTheIBeam) {
  OpenStripWindow();
  struct Case {
    int16_t Kind;
    int X;  // inside the field's columns
  };
  const Case Cases[] = {{TextField, 240}, {NumberField, 380}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Kind);
    Steps(MoveTo(C.X, 145));  // row 3, below the fields
    ASSERT_EQ(PointerState, ArrowPointer);
    const std::vector<Step> Up = Moving(Steps(MoveTo(C.X, 126)));
    ASSERT_FALSE(Up.empty());
    EXPECT_EQ(Up.back().Kind, C.Kind);
    EXPECT_EQ(Up.back().State, TextPointer);
    const std::vector<Step> Down = Moving(Steps(MoveTo(C.X, 145)));
    ASSERT_FALSE(Down.empty());
    EXPECT_EQ(Down.front().Kind, 0);
    EXPECT_EQ(Down.front().State, ArrowPointer);
  }
}

TEST_F(PointerShapeTest, DragAreaShowsTheMoveShapeOnlyWhenDraggingIsOn) {
  OpenStripWindow();
  for (bool Enabled : {true, false}) {
    SCOPED_TRACE(Enabled);
    SetDragEnabled(Enabled);
    Steps(MoveTo(300, 145));
    const std::vector<Step> Up = Moving(Steps(MoveTo(300, 108)));
    ASSERT_FALSE(Up.empty());
    EXPECT_EQ(Up.back().Window, Strip);
    EXPECT_EQ(Up.back().Kind, 0);
    EXPECT_EQ(Up.back().State, Enabled ? MovePointer : ArrowPointer);
    const std::vector<Step> Down = Moving(Steps(MoveTo(300, 145)));
    ASSERT_FALSE(Down.empty());
    EXPECT_EQ(Down.front().State, ArrowPointer);
  }
}

// From the move shape the I-beam takes two moving steps: the arrow first.
TEST_F(PointerShapeTest, FromTheDragAreaStraightOntoAFieldTakesTwoMovingSteps) {
  OpenStripWindow();
  SetDragEnabled(true);
  Steps(MoveTo(240, 145) + MoveTo(240, 108));
  ASSERT_EQ(PointerState, MovePointer);
  const std::vector<Step> Trace = Moving(Steps(MoveTo(240, 122) + MoveTo(250, 122)));
  ASSERT_EQ(Trace.size(), 2u);
  EXPECT_EQ(Trace[0].Kind, TextField);
  EXPECT_EQ(Trace[0].State, ArrowPointer);
  EXPECT_EQ(Trace[1].Kind, TextField);
  EXPECT_EQ(Trace[1].State, TextPointer);
}

// Over the desktop no control counts, though the last control results stay.
TEST_F(PointerShapeTest, FromAFieldStraightOntoTheDesktopShowsTheArrow) {
  OpenStripWindow();
  Steps(MoveTo(210, 126));
  ASSERT_EQ(PointerState, TextPointer);
  const std::vector<Step> Trace = Moving(Steps(MoveTo(197, 126)));
  ASSERT_EQ(Trace.size(), 1u);
  EXPECT_EQ(Trace[0].Window, 0);
  EXPECT_EQ(HitControl, StripText);
  EXPECT_EQ(Trace[0].Kind, TextField);
  EXPECT_EQ(Trace[0].State, ArrowPointer);
}

// A field that comes or goes under a resting pointer changes nothing until
// the pointer moves.
TEST_F(PointerShapeTest, ShapeChangesOnlyInStepsWherePointerMoved) {
  OpenHelpWindow();
  PlacePointer(570, 285);  // on the field
  std::vector<Step> Trace = Steps("wait 3\n");
  ASSERT_FALSE(Trace.empty());
  for (const Step& S : Trace) {
    EXPECT_FALSE(S.Moved);
    EXPECT_EQ(S.Kind, TextField);
    EXPECT_EQ(S.State, ArrowPointer);
  }
  Trace = Moving(Steps(MoveTo(573, 285)));
  ASSERT_EQ(Trace.size(), 1u);
  EXPECT_EQ(Trace[0].State, TextPointer);

  SetControlEnabled(Help, Field, false);
  Trace = Steps("wait 3\n");
  ASSERT_FALSE(Trace.empty());
  for (const Step& S : Trace) {
    EXPECT_EQ(S.Kind, 0);
    EXPECT_EQ(S.State, TextPointer);
  }
  Trace = Moving(Steps(MoveTo(576, 285)));
  ASSERT_EQ(Trace.size(), 1u);
  EXPECT_EQ(Trace[0].State, ArrowPointer);
}

}  // namespace
}  // namespace dravo::testing
