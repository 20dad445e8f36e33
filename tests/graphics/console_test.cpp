// Console lines: on standard output always, and on the graphics screen at
// the text cursor while graphics are open.

#include "dravo/graphics/console.h"

#include <gtest/gtest.h>

#include "graphics/font_bitmap.h"
#include "dravo/graphics/graph.h"
#include "support/test_env.h"

namespace dravo::platform {
namespace {

int At(int X, int Y) {
  Framebuffer S = Screen();
  return S.Pixels[size_t(Y) * size_t(S.Width) + size_t(X)];
}

// True when cell (Column, Row), from 1, shows Code in white on black.
bool CellShows(int Column, int Row, unsigned char Code) {
  for (int Y = 0; Y < 8; ++Y)
    for (int X = 0; X < 8; ++X) {
      const bool Set = FontBitmap8x8[Code][Y] & (0x80 >> X);
      if (At((Column - 1) * 8 + X, (Row - 1) * 8 + Y) != (Set ? 15 : 0)) return false;
    }
  return true;
}

class ConsoleTest : public testing::ToolkitTest {};

TEST_F(ConsoleTest, LinesGoToStandardOutputAndTheScreenAtTheCursor) {
  SetFillStyle(SolidFill, 1);
  Bar(0, 0, GetMaxX(), GetMaxY());
  SetViewPort(300, 300, 310, 310, true);  // the console ignores the viewport
  ConsoleGotoXY(3, 2);
  ::testing::internal::CaptureStdout();
  ConsoleWriteLine("Hi");
  ConsoleWriteLine("you");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Hi\nyou\n");
  EXPECT_TRUE(CellShows(3, 2, 'H'));
  EXPECT_TRUE(CellShows(4, 2, 'i'));
  EXPECT_TRUE(CellShows(1, 3, 'y'));  // the next line starts in column 1
  EXPECT_TRUE(CellShows(3, 3, 'u'));
  EXPECT_EQ(At(2 * 8 - 1, 8), 1);  // the cell before the text is untouched
  EXPECT_EQ(At(4 * 8, 8), 1);      // and the one after it
}

TEST_F(ConsoleTest, LongLinesContinueOnTheNextRowAndTheLastRowWrapsToTheFirst) {
  ConsoleGotoXY(99, 75);  // 800 x 600: 100 columns, 75 rows
  ::testing::internal::CaptureStdout();
  ConsoleWriteLine("ab");
  ConsoleWriteLine("c");
  ::testing::internal::GetCapturedStdout();
  EXPECT_TRUE(CellShows(99, 75, 'a'));
  EXPECT_TRUE(CellShows(100, 75, 'b'));
  EXPECT_TRUE(CellShows(1, 2, 'c'));  // "ab" ended the row; the next line is row 2 of the wrap
}

TEST(ConsoleWithoutGraphics, WritesStandardOutputOnly) {
  ASSERT_FALSE(GraphicsOpen());
  ConsoleReset();
  ::testing::internal::CaptureStdout();
  ConsoleWriteLine("Graphics error: no display");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Graphics error: no display\n");
  EXPECT_EQ(Screen().Pixels, nullptr);
}

}  // namespace
}  // namespace dravo::platform
