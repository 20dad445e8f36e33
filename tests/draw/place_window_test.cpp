// Automatic placement on the occupancy grid: first free block, rows first,
// refusals that leave the window where it was, the limits of small screens.
#include "dravo/draw/place_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/test_env.h"
#include "dravo/windows/windows.h"

namespace dravo::testing {
namespace {

void Occupy(int FirstColumn, int LastColumn, int FirstRow, int LastRow) {
  for (int C = FirstColumn; C <= LastColumn; ++C)
    for (int R = FirstRow; R <= LastRow; ++R) OccupancyGrid[C][R] = true;
}

class PlaceWindowTest : public ToolkitTest {
 protected:
  int GraphicsMode() const override { return 2; }  // 1024x768: the whole grid is screen
  WindowHandle Make(int16_t Cols, int16_t Rows) {
    WindowHandle H = CreateWindow(10, 20, Cols, Rows, 1, "", true, true, false, false);
    EXPECT_GT(H, 0);
    return H;
  }
};

TEST_F(PlaceWindowTest, FindsTheFirstFreeBlockRowsFirst) {
  struct Case {
    const char* What;
    int16_t Cols, Rows;
    std::vector<Rect> Occupied;  // grid blocks occupied beforehand
    bool Placed;
    int16_t X, Y;
  };
  const Case Cases[] = {
      {"empty screen", 60, 14, {}, true, 0, 0},
      {"every block in rows 0..4 overlaps", 80, 25, {{0, 0, 15, 4}}, true, 0, 160},
      {"right of a corner cell in the same row", 10, 5, {{0, 0, 0, 0}}, true, 32, 0},
      {"widest that fits: 32 columns", 126, 10, {}, true, 0, 0},
      {"tallest that fits: 24 rows", 10, 92, {}, true, 0, 0},
      {"one column too wide", 127, 10, {}, false, 10, 20},
      {"one row too tall", 10, 93, {}, false, 10, 20},
      {"no free block", 10, 5, {{0, 0, 31, 23}}, false, 10, 20},
      {"only the bottom right corner free",
       10,
       5,
       {{0, 0, 31, 20}, {0, 21, 28, 23}},
       true,
       32 * 29,
       32 * 21},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    ResetWindowManager();
    for (const Rect& R : C.Occupied) Occupy(R.Left, R.Right, R.Top, R.Bottom);
    const auto Grid = OccupancyGrid;
    WindowHandle H = Make(C.Cols, C.Rows);
    EXPECT_EQ(PlaceWindow(H), C.Placed);
    EXPECT_EQ(WindowTable[H]->X, C.X);
    EXPECT_EQ(WindowTable[H]->Y, C.Y);
    EXPECT_EQ(OccupancyGrid, Grid);  // marking is left to drawing
    WindowTable[H].reset();
  }
}

TEST_F(PlaceWindowTest, HandleZeroOrNegativeIsRefused) {
  EXPECT_FALSE(PlaceWindow(0));
  EXPECT_FALSE(PlaceWindow(-1));
}

class PlaceWindowSmallScreenTest : public ToolkitTest {
 protected:
  int GraphicsMode() const override { return 0; }  // 640x480
};

TEST_F(PlaceWindowSmallScreenTest, BlocksStayWithinTheScreensCells) {
  // Place windows until none fits, marking each block as drawing would.
  WindowHandle H = CreateWindow(10, 20, 30, 10, 1, "", true, true, false, false);
  const int SpanCols = (31 * 8 + 6) / 32, SpanRows = (11 * 8 + 23) / 32;
  int Placed = 0;
  while (PlaceWindow(H)) {
    const int Column = WindowTable[H]->X / 32, Row = WindowTable[H]->Y / 32;
    EXPECT_LE(Column + SpanCols, 19);
    EXPECT_LE(Row + SpanRows, 14);
    Occupy(Column, Column + SpanCols, Row, Row + SpanRows);
    ASSERT_LT(++Placed, 100);
  }
  EXPECT_EQ(Placed, 2 * 3);  // 20 columns hold two blocks of 8, 15 rows three of 4
}

TEST_F(PlaceWindowSmallScreenTest, WindowWiderThanTheScreenIsRefused) {
  WindowHandle H = CreateWindow(10, 20, 78, 5, 1, "", true, true, false, false);
  EXPECT_TRUE(PlaceWindow(H));  // 20 grid columns: exactly the screen
  WindowTable[H]->Cols = 79;    // 21 grid columns
  WindowTable[H]->X = 5;
  EXPECT_FALSE(PlaceWindow(H));
  EXPECT_EQ(WindowTable[H]->X, 5);
}

}  // namespace
}  // namespace dravo::testing
