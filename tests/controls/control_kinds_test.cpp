// The guide's "Control kinds" table held to the code: for each kind, what
// AddControl makes of Width, Height and Caption, the pixels drawing it
// changes, and where a click hits it. When a case fails, the drawing or the
// registration changed: fix docs/guide.md together with this table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control_pixels.h"
#include "dravo/controls/control_registry.h"
#include "dravo/controls/event_loop.h"
#include "dravo/machine/cp437.h"
#include "dravo/windows/window_close.h"
#include "draw/window_fixture.h"

namespace dravo::testing {
namespace {

constexpr int16_t Column = 4, Row = 4;  // every control's cell

// One row of the guide's table: the AddControl arguments, the cells the
// control takes (its stored width and height), the caption it shows, and the
// drawn box in pixels from the top-left pixel of cell (Column, Row), corners
// included. Drawn false: nothing is drawn (a hot area).
struct KindCase {
  const char* Name;
  int16_t Kind, Width, Height;
  std::string Caption;
  bool Selected;
  int Cols, Rows;
  std::string Shows;
  bool Drawn;
  int Left, Top, Right, Bottom;
};

const std::vector<KindCase> GuideTable = {
    // OK, CANCEL, HELP: 8 x 1 cells and their own caption, whatever is passed.
    {"OkButton", OkButton, 0, 0, "", false, 8, 1, "OK", true, -2, -4, 66, 10},
    {"OkButton sized", OkButton, 20, 3, "GO", false, 8, 1, "OK", true, -2, -4, 66, 10},
    {"CancelButton", CancelButton, 10, 4, "", false, 8, 1, "CANCEL", true, -2, -4, 66, 10},
    {"HelpButton", HelpButton, 0, 0, "?", false, 8, 1, "HELP", true, -2, -4, 66, 10},
    // Caption buttons and hot areas: Width x Height cells as given.
    {"CaptionButton", CaptionButton, 7, 1, "PRINT", false, 7, 1, "PRINT", true, -2, -4, 58, 10},
    {"CaptionButton 9x2", CaptionButton, 9, 2, "PRINT", false, 9, 2, "PRINT", true, -2, -4, 74, 18},
    {"CaptionButton 0x0", CaptionButton, 0, 0, "", false, 0, 0, "", true, -2, -4, 2, 2},
    {"HotArea", HotArea, 9, 2, "unseen", false, 9, 2, "unseen", false, -2, -4, 74, 18},
    // Text fields: Width characters and the cursor's cell, 2 to 60 cells,
    // one row; the caption is the starting text, cut to Width characters.
    {"TextField", TextField, 8, 1, "Paper", false, 9, 1, "Paper", true, -2, -4, 74, 10},
    {"TextField 0", TextField, 0, 5, "", false, 2, 1, "", true, -2, -4, 18, 10},
    {"TextField cut", TextField, 3, 1, "Too long", false, 4, 1, "Too", true, -2, -4, 34, 10},
    {"TextField 70", TextField, 70, 1, "", false, 60, 1, "", true, -2, -4, 482, 10},
    // Number fields: always 6 x 1; five characters, read as a number.
    {"NumberField", NumberField, 0, 0, "1234", false, 6, 1, "1234", true, -2, -4, 50, 10},
    {"NumberField cut", NumberField, 20, 3, "123456", false, 6, 1, "12345", true, -2, -4, 50, 10},
    {"NumberField bad", NumberField, 6, 1, "abc", false, 6, 1, "ERROR", true, -2, -4, 50, 10},
    // One-cell kinds: their own character in place of the caption.
    {"ToggleButton off", ToggleButton, 5, 5, "Caption", false, 1, 1, " ", true, -2, -4, 10, 10},
    {"ToggleButton on", ToggleButton, 1, 1, "", true, 1, 1, std::string(1, CheckMark), true, -2, -4,
     10, 10},
    {"ScrollUpArrow", ScrollUpArrow, 3, 3, "up", false, 1, 1, std::string(1, ArrowUp), true, -2, -4,
     10, 10},
    {"ScrollDownArrow", ScrollDownArrow, 0, 0, "", false, 1, 1, std::string(1, ArrowDown), true, -2,
     -4, 10, 10},
    // Fixed and multi-select menus: Width x (Height + 2), the title and its
    // rule above the Height item rows.
    {"FixedMenu", FixedMenu, 10, 3, "FIXED", false, 10, 5, "FIXED", true, -2, -4, 82, 42},
    {"FixedMenu 0 rows", FixedMenu, 10, 0, "FIXED", false, 10, 2, "FIXED", true, -2, -4, 82, 18},
    {"MultiSelectMenu", MultiSelectMenu, 10, 3, "MULTI", false, 10, 5, "MULTI", true, -2, -4, 82,
     42},
    // Dynamic menus: (Width + 2) x (Height + 2), at least 4 item rows; the
    // arrows stand in the last column, inside the box.
    {"DynamicMenu", DynamicMenu, 10, 4, "DYNAMIC", false, 12, 6, "DYNAMIC", true, -2, -4, 98, 50},
    {"DynamicMenu 14", DynamicMenu, 10, 14, "DYNAMIC", false, 12, 16, "DYNAMIC", true, -2, -4, 98,
     130},
    {"DynamicMenu 2", DynamicMenu, 10, 2, "DYNAMIC", false, 12, 6, "DYNAMIC", true, -2, -4, 98, 50},
};

class ControlKindsTest : public WindowDrawingTest {
 protected:
  // The smallest rectangle holding every pixel that differs; false when none does.
  static bool ChangedExtent(const std::vector<uint8_t>& Before, const std::vector<uint8_t>& After,
                            PixelBox& Extent) {
    const auto Pixels = Changed(Before, After);
    if (Pixels.empty()) return false;
    Extent = PixelBox{Pixels[0].first, Pixels[0].second, Pixels[0].first, Pixels[0].second};
    for (const auto& [X, Y] : Pixels) {
      Extent.Left = std::min(Extent.Left, X);
      Extent.Right = std::max(Extent.Right, X);
      Extent.Top = std::min(Extent.Top, Y);
      Extent.Bottom = std::max(Extent.Bottom, Y);
    }
    return true;
  }
};

TEST_F(ControlKindsTest, EachKindTakesAndDrawsTheGuidesBox) {
  for (const KindCase& K : GuideTable) {
    SCOPED_TRACE(K.Name);
    WindowHandle Window = CreateWindow(20, 20, 70, 30, 1, "Kinds", true, false, false, false);
    ASSERT_GT(Window, 0);
    DrawWindow(Window);
    const std::vector<uint8_t> Before = Snapshot();
    int16_t Id = 0;
    const int16_t Index =
        AddControl(Window, K.Kind, Id, Column, Row, K.Width, K.Height, K.Caption, K.Selected);
    ASSERT_GT(Index, 0);
    DrawControls(Window);

    const WindowRecord& W = *WindowAt(Window);
    const ControlRecord& C = W.Controls[Index];
    EXPECT_EQ(C.Right - C.Left, K.Cols);
    EXPECT_EQ(C.Bottom - C.Top, K.Rows);
    EXPECT_EQ(C.Caption, K.Shows);

    const int X0 = CellLeft(W, Column), Y0 = CellTop(W, Row);
    PixelBox Extent;
    const bool Drew = ChangedExtent(Before, Snapshot(), Extent);
    EXPECT_EQ(Drew, K.Drawn);
    if (Drew) {
      EXPECT_EQ(Extent.Left - X0, K.Left);
      EXPECT_EQ(Extent.Top - Y0, K.Top);
      EXPECT_EQ(Extent.Right - X0, K.Right);
      EXPECT_EQ(Extent.Bottom - Y0, K.Bottom);
    }
    // A click hits one pixel inside the box, drawn or not.
    const ControlBox Hit = ControlHitBox(W, C);
    EXPECT_EQ(Hit.Left - X0, K.Left + 1);
    EXPECT_EQ(Hit.Top - Y0, K.Top + 1);
    EXPECT_EQ(Hit.Right - X0, K.Right - 1);
    EXPECT_EQ(Hit.Bottom - Y0, K.Bottom - 1);
    CloseWindow(Window);
  }
}

// A dynamic menu registers its two arrows: in its last column, the up arrow on
// its first item row, the down arrow on its last; both inside the menu's box.
TEST_F(ControlKindsTest, DynamicMenuArrowsStandInItsLastColumn) {
  WindowHandle Window = CreateWindow(20, 20, 40, 30, 1, "Arrows", true, false, false, false);
  ASSERT_GT(Window, 0);
  int16_t Id = 0;
  const int16_t Menu = AddControl(Window, DynamicMenu, Id, Column, Row, 10, 14, "LIST", false);
  const WindowRecord& W = *WindowAt(Window);
  ASSERT_EQ(W.ControlCount, 3);
  const ControlRecord& Up = W.Controls[Menu + 1];
  const ControlRecord& Down = W.Controls[Menu + 2];
  EXPECT_EQ(Up.Kind, ScrollUpArrow);
  EXPECT_EQ(Down.Kind, ScrollDownArrow);
  EXPECT_EQ(Up.Id, Menu);
  EXPECT_EQ(Down.Id, Menu);
  // Column + Width + 1; rows Row + 2 and Row + Height + 1.
  EXPECT_EQ(Up.Left, Column + 11);
  EXPECT_EQ(Up.Top, Row + 2);
  EXPECT_EQ(Down.Left, Column + 11);
  EXPECT_EQ(Down.Top, Row + 15);
  CloseWindow(Window);
}

}  // namespace
}  // namespace dravo::testing
