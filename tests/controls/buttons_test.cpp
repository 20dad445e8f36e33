// Drawing buttons, fields and menus, checked pixel by pixel on the help
// window: the framed box, the face, the caption's place, a disabled face.
#include "dravo/controls/buttons.h"

#include <gtest/gtest.h>

#include <string>

#include "control_pixels.h"
#include "controls_fixture.h"
#include "dravo/draw/window_text.h"
#include "dravo/machine/cp437.h"

namespace dravo::testing {
namespace {

// Each test starts with the help window open and W pointing at its record, so the checks read the
// same cells and colours the window was drawn with.
class ButtonsTest : public ControlsTest {
 protected:
  void SetUp() override {
    // The base set-up runs first; W is looked up only after the window is open, since WindowAt
    // gives nullptr for an empty slot.
    ControlsTest::SetUp();
    OpenHelpWindow();
    W = WindowAt(Help);
  }
  // Expects control Index drawn as a button: frame on the box, Face inside,
  // the caption written transparently at (Left + Right) div 2 - len div 2.
  void ExpectButton(int16_t Index, int Face) const {
    const ControlRecord& C = W->Controls[Index];
    const PixelBox Box = DrawnBox(Help, Index);
    // Integer division on both halves: for CLICK HERE, (65 + 77) / 2 - 10 / 2 = 71 - 5 = 66.
    const int Column = (C.Left + C.Right) / 2 - static_cast<int>(C.Caption.size()) / 2;
    const PixelBox Caption = CellsBox(Help, Column, C.Top, static_cast<int>(C.Caption.size()));
    EXPECT_EQ(OutlineMismatches(Box, W->ControlFrameColour), 0);
    // The caption's cells are handed over with the face colour; the next line checks the text in
    // them, with Face as its background.
    EXPECT_EQ(InteriorMismatches(Box, Face, Caption), 0);
    EXPECT_EQ(TextMismatches(Help, Column, C.Top, C.Caption, W->TextColour, Face), 0);
  }

  // Set in SetUp and valid while the help window stays open.
  WindowRecord* W = nullptr;
};

TEST_F(ButtonsTest, ButtonLikeControlsAreDrawnFromTheirCells) {
  struct Case {
    const char* Name;
    int16_t Index;
    // Kept apart from the code's own formula, so a changed control box fails on the column before
    // any pixel is read.
    int CaptionColumn;  // worked out by hand from the centring rule
  };
  const Case Cases[] = {
      {"OK", Ok, 82 + 3},                 // an 8-cell button: "OK" 3 cells in
      {"CLICK HERE", ClickHere, 71 - 5},  // (65 + 77) div 2 - 10 div 2
      {"toggle", Toggle, 83},             // a one-cell box: its own cell
      {"up arrow", int16_t(Dynamic + 1), 25 + 17 - 1},
      {"down arrow", int16_t(Dynamic + 2), 25 + 17 - 1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const ControlRecord& E = W->Controls[C.Index];
    // Checks the hand-worked column against the same rule ExpectButton applies.
    EXPECT_EQ((E.Left + E.Right) / 2 - static_cast<int>(E.Caption.size()) / 2, C.CaptionColumn);
    ExpectButton(C.Index, W->ControlFaceColour);
  }
  // The standard captions sit 3, 1 and 2 cells right of Left.
  int16_t Cancel = 0, HelpButtonId = 0;
  // Right and bottom are 0 and the caption empty; the id AddControl writes back is used below as
  // the control's index.
  AddControl(Help, CancelButton, Cancel, 2, 2, 0, 0, "", false);
  AddControl(Help, HelpButton, HelpButtonId, 12, 2, 0, 0, "", false);
  // Each control is drawn with the viewport set anew: writing its caption
  // leaves the whole screen as the viewport.
  for (int16_t Index : {Cancel, HelpButtonId}) {
    SetClientViewport(Help);
    DrawButton(Help, Index);
  }
  SetScreenViewport();
  // CANCEL starts at Left + 1 = 3 and HELP at Left + 2 = 14, as the comment above states.
  EXPECT_EQ(TextMismatches(Help, 2 + 1, 2, "CANCEL", W->TextColour, W->ControlFaceColour), 0);
  EXPECT_EQ(TextMismatches(Help, 12 + 2, 2, "HELP", W->TextColour, W->ControlFaceColour), 0);
}

TEST_F(ButtonsTest, DisabledButtonHasAnInactiveFaceAndIsNeverHit) {
  // A disabled button is expected with InactiveTitleBarColour as its face, not the window's
  // control face.
  SetControlEnabled(Help, ClickHere, false);
  EXPECT_FALSE(W->Controls[ClickHere].Enabled);
  SetClientViewport(Help);
  DrawButton(Help, ClickHere);
  SetScreenViewport();
  ExpectButton(ClickHere, InactiveTitleBarColour);
  // The click lands on a cell of the disabled button, and hit testing is expected to leave
  // HitControl at 0.
  ClickThrough(ClickCell(Help, 66, 11));
  EXPECT_FALSE(ControlWasClicked(Help, ClickHere));
  EXPECT_EQ(HitControl, 0);

  // Enabling again and redrawing brings the normal face back, and the same click then registers.
  SetControlEnabled(Help, ClickHere, true);
  TakePointerOff();
  SetClientViewport(Help);
  DrawButton(Help, ClickHere);
  SetScreenViewport();
  ExpectButton(ClickHere, W->ControlFaceColour);
  ClickThrough(ClickCell(Help, 66, 11));
  EXPECT_TRUE(ControlWasClicked(Help, ClickHere));
}

TEST_F(ButtonsTest, DrawButtonLeavesTextOpaque) {
  // The window is set to transparent text first, so the check shows that DrawButton leaves
  // OpaqueText true.
  SetWindowTextOpaque(Help, false);
  SetClientViewport(Help);
  DrawButton(Help, Ok);
  EXPECT_TRUE(W->OpaqueText);
}

TEST_F(ButtonsTest, TextFieldShowsItsCaptionOpaqueFromItsFirstCell) {
  // Both states draw the caption from the field's first cell, not centred, and on the window's
  // BackColour rather than the face.
  for (bool Enabled : {true, false}) {
    SCOPED_TRACE(Enabled);
    SetControlEnabled(Help, Field, Enabled);
    SetClientViewport(Help);
    DrawTextField(Help, Field);
    const int Face = Enabled ? W->ControlFaceColour : InactiveTitleBarColour;
    const ControlRecord& C = W->Controls[Field];
    const PixelBox Box = DrawnBox(Help, Field);
    const PixelBox Text = CellsBox(Help, C.Left, C.Top, static_cast<int>(C.Caption.size()));
    EXPECT_EQ(OutlineMismatches(Box, W->ControlFrameColour), 0);
    EXPECT_EQ(InteriorMismatches(Box, Face, Text), 0);
    EXPECT_EQ(TextMismatches(Help, C.Left, C.Top, "Type text here", W->TextColour, W->BackColour),
              0);
  }
}

TEST_F(ButtonsTest, MenuHasATitleBandARuleAndItemRows) {
  const ControlRecord& C = W->Controls[Fixed];
  const PixelBox Box = DrawnBox(Help, Fixed);
  // The rule lies 12 pixels below the top of the menu's first cell row: the title band is above
  // it, the item rows below.
  const int Rule = CellTop(*W, C.Top) + 12;
  const int TitleColumn = (C.Left + C.Right) / 2 - 10 / 2;  // "FIXED MENU"
  const PixelBox Title = CellsBox(Help, TitleColumn, C.Top, 10);
  const PixelBox Band{Box.Left, Box.Top, Box.Right, Rule};
  const PixelBox Items{Box.Left, Rule, Box.Right, Box.Bottom};
  const char* Texts[] = {"Option One", "Option Two", "Option Three", "Option Four"};

  auto ExpectMenu = [&](int Face, int PickedRow) {
    EXPECT_EQ(OutlineMismatches(Box, W->ControlFrameColour), 0);
    // Every pixel of the rule row is in the frame colour, so the rule runs from one edge of the
    // box to the other.
    EXPECT_EQ(CountColour(Box.Left, Rule, Box.Right, Rule, W->ControlFrameColour),
              Box.Right - Box.Left + 1);
    EXPECT_EQ(InteriorMismatches(Band, Face, Title), 0);
    EXPECT_EQ(TextMismatches(Help, TitleColumn, C.Top, "FIXED MENU", W->TextColour, Face), 0);
    // Item rows: only the characters of each item are painted, highlighted
    // (black on white) for the picked row.
    PixelBox Drawn[4];
    for (int Row = 1; Row <= 4; ++Row) {
      const std::string Text = Texts[Row - 1];
      const bool Picked = Row == PickedRow;
      // Row 1's text sits at cell row Top + 2, one column right of Left; a picked row swaps to
      // black text on white.
      EXPECT_EQ(TextMismatches(Help, C.Left + 1, C.Top + 1 + Row, Text,
                               Picked ? ActiveTitleTextColour : W->TextColour,
                               Picked ? ActiveTitleBarColour : W->BackColour),
                0)
          << Text;
      Drawn[Row - 1] = CellsBox(Help, C.Left + 1, C.Top + 1 + Row, static_cast<int>(Text.size()));
    }
    int Outside = 0;
    // Only pixels strictly inside the item area are scanned, so the frame and rule take no part.
    for (int Y = Items.Top + 1; Y < Items.Bottom; ++Y)
      for (int X = Items.Left + 1; X < Items.Right; ++X) {
        bool InText = false;
        for (const PixelBox& D : Drawn)
          InText |= X >= D.Left && X <= D.Right && Y >= D.Top && Y <= D.Bottom;
        Outside += !InText && Pixel(X, Y) != W->BackColour;
      }
    EXPECT_EQ(Outside, 0);
  };

  {
    SCOPED_TRACE("as drawn with the window");
    ExpectMenu(W->ControlFaceColour, 0);
  }
  {
    SCOPED_TRACE("third row picked");
    // Value and SelectedItem are set together by hand, picking the third of the four items.
    W->Controls[Fixed].Value = 3;
    W->Controls[Fixed].SelectedItem = W->Controls[Fixed].FirstItem->Next->Next;
    SetClientViewport(Help);
    DrawMenu(Help, Fixed, false);
    ExpectMenu(W->ControlFaceColour, 3);
  }
  {
    SCOPED_TRACE("disabled");
    SetControlEnabled(Help, Fixed, false);
    // With Value back to 0 no row is expected highlighted, although SelectedItem still points at
    // the third item.
    W->Controls[Fixed].Value = 0;
    SetClientViewport(Help);
    DrawMenu(Help, Fixed, false);
    ExpectMenu(InactiveTitleBarColour, 0);
  }
}

}  // namespace
}  // namespace dravo::testing
