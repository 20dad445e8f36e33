// Window geometry of a sample window, worked out by hand: X 100, Y 50, 20 x 10
// cells of 8 x 8 pixels, so the client width is 168 and the height 88.
#include <gtest/gtest.h>

#include "dravo/startup/startup.h"
#include "dravo/windows/windows.h"

namespace dravo {
namespace {

// Fixture with 8 x 8 cells and the sample window, so every expected rectangle below follows from
// these numbers.
class WindowGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // CharWidth and CharHeight are globals that all the geometry functions read, so they are saved
    // here and restored in TearDown for the tests that change them.
    SavedWidth = CharWidth;
    SavedHeight = CharHeight;
    CharWidth = 8;
    CharHeight = 8;
    W.X = 100;
    W.Y = 50;
    W.Cols = 20;
    W.Rows = 10;
  }
  void TearDown() override {
    CharWidth = SavedWidth;
    CharHeight = SavedHeight;
  }
  WindowRecord W;
  int16_t SavedWidth = 0, SavedHeight = 0;
};

TEST_F(WindowGeometryTest, RectanglesOfTheSampleWindow) {
  EXPECT_EQ(ClientWidth(W), 168);
  EXPECT_EQ(ClientHeight(W), 88);
  // The frame adds 6 pixels to the client width (100 + 168 + 6 = 274), and the title bar runs 17
  // pixels, from 50 to 67.
  EXPECT_EQ(TitleBarRect(W), (Rect{100, 50, 274, 67}));
  EXPECT_EQ(ClientBoxRect(W), (Rect{100, 67, 274, 161}));
  EXPECT_EQ(WholeWindowRect(W), (Rect{100, 50, 274, 161}));
  // The viewport is Cols x CharWidth by Rows x CharHeight (160 x 80), inset 7 from the left and 6
  // below the title bar.
  EXPECT_EQ(ClientViewport(W), (Rect{107, 73, 267, 153}));
  EXPECT_EQ(CloseBoxRect(W), (Rect{100, 50, 115, 67}));
}

TEST_F(WindowGeometryTest, DragAreaStopsShortOfTheBoxesTheWindowHas) {
  struct Case {
    bool CloseBox, TitleBoxes;
    Rect Expected;
  };
  // The drag area starts 3 pixels right of the close box (115 + 3 = 118), or 2 inside the frame
  // without one; title boxes take 27 pixels off its right end.
  static const Case Cases[] = {
      {true, false, {118, 52, 272, 64}},
      {false, false, {102, 52, 272, 64}},
      {true, true, {118, 52, 245, 64}},
      {false, true, {102, 52, 245, 64}},
  };
  for (const Case& C : Cases) {
    W.HasCloseBox = C.CloseBox;
    W.HasTitleBoxes = C.TitleBoxes;
    EXPECT_EQ(DragAreaRect(W), C.Expected) << C.CloseBox << C.TitleBoxes;
  }
}

TEST_F(WindowGeometryTest, CellSizeComesFromTheMeasuredFont) {
  CharWidth = 9;
  CharHeight = 14;
  // (20 + 1) x 9 = 189 and (10 + 1) x 14 = 154.
  EXPECT_EQ(ClientWidth(W), 189);
  EXPECT_EQ(ClientHeight(W), 154);
  EXPECT_EQ(ClientViewport(W), (Rect{107, 73, 107 + 180, 73 + 140}));
}

TEST_F(WindowGeometryTest, GridCellsReachOneCellBeyondTheWindow) {
  struct Case {
    int16_t X, Y;
    Rect Expected;
  };
  static const Case Cases[] = {
      {100, 50, {3, 1, 9, 6}},  // (100 + 168 + 38) / 32, (50 + 88 + 55) / 32
      {0, 0, {0, 0, 6, 4}},         {31, 31, {0, 0, 7, 5}},
      {-10, -10, {0, 0, 6, 4}},    // division truncates toward zero
      {-40, -40, {-1, -1, 5, 3}},  // cells below 0 are the caller's to skip
      {700, 550, {21, 17, 28, 21}},
  };
  for (const Case& C : Cases) {
    W.X = C.X;
    W.Y = C.Y;
    EXPECT_EQ(GridCellsCovered(W), C.Expected) << C.X << "," << C.Y;
  }
}

// The sample window spans 175 x 112 pixels; on an 800 x 600 screen it fits
// from (0, 0) to (625, 488).
TEST_F(WindowGeometryTest, WindowFitsOnlyWhenTheWholeWindowIsOnTheScreen) {
  const int16_t SavedX = ScreenMaxX, SavedY = ScreenMaxY;
  ScreenMaxX = 799;
  ScreenMaxY = 599;
  struct Case {
    int16_t X, Y, Cols, Rows;
    bool Fits;
  };
  // At (625, 488) the window is 175 x 112, so its last pixel is (799, 599); 90 x 69 cells make 735
  // x 584 and still fit, while 99 columns need 807.
  const Case Cases[] = {
      {100, 50, 20, 10, true},    {0, 0, 20, 10, true},       {625, 488, 20, 10, true},
      {626, 50, 20, 10, false},   {100, 489, 20, 10, false},  {-1, 50, 20, 10, false},
      {100, -1, 20, 10, false},   {0, 0, 90, 69, true},       {0, 0, 99, 10, false},
      {32000, 50, 20, 10, false}, {100, 50, 4000, 10, false}, {100, 50, -1, 10, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(::testing::Message() << C.X << "," << C.Y << " " << C.Cols << "x" << C.Rows);
    EXPECT_EQ(WindowFits(C.X, C.Y, C.Cols, C.Rows), C.Fits);
  }
  // The loop only uses EXPECT, so a failing case still reaches this restore of the screen bounds.
  ScreenMaxX = SavedX;
  ScreenMaxY = SavedY;
}

}  // namespace
}  // namespace dravo
