// Reading the default font back from the framebuffer: text drawn in any
// colours on the cell grid is found, and a cell that is almost a glyph is not.
#include "script/text_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "dravo/graphics/graph.h"
#include "support/test_env.h"

namespace dravo::platform {
namespace {

class TextReaderTest : public testing::ToolkitTest {
 protected:
  // Text at (X, Y) in Fore on a Back box just around it.
  static void Write(int X, int Y, const std::string& Text, int Fore, int Back) {
    SetFillStyle(SolidFill, Back);
    Bar(X - 8, Y - 8, X + 8 * static_cast<int>(Text.size()) + 7, Y + 15);
    SetColor(Fore);
    OutTextXY(X, Y, Text);
  }
  // Looks for Text on the grid aligned to (Left, Top) over the whole screen.
  static bool Found(const std::string& Text, int Left = 0, int Top = 0) {
    int X = -1, Y = -1;
    return FindText(Screen(), Left, Top, GetMaxX(), GetMaxY(), Text, X, Y);
  }
};

struct ColourCase {
  int Fore, Back;
};
const ColourCase Colours[] = {{15, 1}, {0, 7}, {14, 4}, {1, 15}, {10, 0}, {8, 9}};

TEST_F(TextReaderTest, TextInAnyColoursOnTheGridIsFound) {
  for (const ColourCase& Case : Colours) {
    SCOPED_TRACE(std::to_string(Case.Fore) + " on " + std::to_string(Case.Back));
    SetFillStyle(SolidFill, 0);
    Bar(0, 0, GetMaxX(), GetMaxY());
    Write(96, 120, "Hello, World 42!", Case.Fore, Case.Back);
    int X = -1, Y = -1;
    ASSERT_TRUE(FindText(Screen(), 0, 0, GetMaxX(), GetMaxY(), "Hello, World 42!", X, Y));
    EXPECT_EQ(X, 96);
    EXPECT_EQ(Y, 120);
    EXPECT_TRUE(TextStandsAt(Screen(), 96, 120, "Hello"));
    EXPECT_TRUE(Found("World 42"));
    EXPECT_FALSE(Found("World 43"));
    EXPECT_FALSE(Found("hello"));  // case matters
  }
}

TEST_F(TextReaderTest, EachCellMayHaveItsOwnColours) {
  SetFillStyle(SolidFill, 1);
  Bar(200, 200, 207, 207);
  SetFillStyle(SolidFill, 14);
  Bar(208, 200, 215, 207);
  SetColor(15);
  OutTextXY(200, 200, "A");
  SetColor(4);
  OutTextXY(208, 200, "B");
  EXPECT_TRUE(Found("AB"));
}

TEST_F(TextReaderTest, TextOffTheGridIsNotFoundOnIt) {
  Write(101, 120, "Shifted", 15, 1);
  EXPECT_FALSE(Found("Shifted"));
  EXPECT_TRUE(Found("Shifted", 5, 0));  // a grid aligned to it
}

TEST_F(TextReaderTest, OnePixelWrongIsANearMiss) {
  Write(96, 120, "Near", 15, 1);
  ASSERT_TRUE(Found("Near"));
  // One more foreground pixel in 'e' makes it no glyph at all.
  const int EX = 96 + 8, EY = 120;
  int Flip = -1;
  for (int P = 0; P < 64 && Flip < 0; ++P)
    if (GetPixel(EX + P % 8, EY + P / 8) == 1) Flip = P;
  ASSERT_GE(Flip, 0);
  PutPixel(EX + Flip % 8, EY + Flip / 8, 15);
  EXPECT_FALSE(Found("Near"));
  // Back as it was, then a third colour in the cell.
  PutPixel(EX + Flip % 8, EY + Flip / 8, 1);
  EXPECT_TRUE(Found("Near"));
  PutPixel(EX + Flip % 8, EY + Flip / 8, 2);
  EXPECT_FALSE(Found("Near"));
}

TEST_F(TextReaderTest, InvisibleTextIsNotFound) {
  Write(96, 120, "Ghost", 1, 1);
  EXPECT_FALSE(Found("Ghost"));
  EXPECT_TRUE(Found("     "));  // blank cells read as blanks
}

TEST_F(TextReaderTest, TextCutByTheBoxIsNotFound) {
  Write(96, 120, "Edge", 15, 1);
  int X = 0, Y = 0;
  EXPECT_TRUE(FindText(Screen(), 96, 120, 96 + 31, 127, "Edge", X, Y));
  EXPECT_FALSE(FindText(Screen(), 96, 120, 96 + 30, 127, "Edge", X, Y));
  EXPECT_FALSE(FindText(Screen(), 96, 120, 200, 126, "Edge", X, Y));
  EXPECT_FALSE(FindText(Screen(), 0, 0, GetMaxX(), GetMaxY(), "", X, Y));
  EXPECT_FALSE(TextStandsAt(Screen(), GetMaxX() - 3, 0, "E"));  // leaves the screen
}

}  // namespace
}  // namespace dravo::platform
