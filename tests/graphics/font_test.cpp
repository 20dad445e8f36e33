// The bitmap font's glyphs, text drawing and measuring in both fonts, and
// the stroked font's loading and its fallback.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "dravo/graphics/font_stroked.h"
#include "dravo/graphics/graph.h"
#include "dravo/machine/cp437.h"
#include "graphics/font_bitmap.h"
#include "support/scratch_dir.h"
#include "support/test_env.h"

namespace dravo::platform {
namespace {

// Left and Top start far beyond any screen coordinate and Right and Bottom at -1, so the first
// non-zero pixel sets all four sides; with Count 0 the sides stay at these starting values and
// describe no box.
struct Box {
  int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
  int Count = 0;
};

// The bounding box of every pixel that is not 0.
Box Drawn() {
  Box B;
  Framebuffer S = Screen();
  // It scans the whole screen, so any earlier drawing still there widens the box; the tests call
  // ClearScreen between draws for this reason.
  for (int Y = 0; Y < S.Height; ++Y)
    for (int X = 0; X < S.Width; ++X)
      if (S.Pixels[size_t(Y) * size_t(S.Width) + size_t(X)]) {
        B.Left = std::min(B.Left, X);
        B.Right = std::max(B.Right, X);
        B.Top = std::min(B.Top, Y);
        B.Bottom = std::max(B.Bottom, Y);
        ++B.Count;
      }
  return B;
}

// Reads the colour at an on-screen point, one byte per pixel in rows of Width; callers keep X and
// Y inside the screen.
int At(int X, int Y) {
  Framebuffer S = Screen();
  return S.Pixels[size_t(Y) * size_t(S.Width) + size_t(X)];
}

// Sets every pixel to colour 0, which is the value Drawn counts as empty.
void ClearScreen() {
  Framebuffer S = Screen();
  std::memset(S.Pixels, 0, size_t(S.Width) * size_t(S.Height));
}

TEST(FontBitmap, HoldsTheCodePage437Glyphs) {
  struct Case {
    unsigned char Code;
    uint8_t Rows[8];
  };
  const Case Cases[] = {
      {0, {0, 0, 0, 0, 0, 0, 0, 0}},
      {' ', {0, 0, 0, 0, 0, 0, 0, 0}},
      {'A', {0x38, 0x6C, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00}},
      {219, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},  // full block
      {220, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},              // lower half block
  };
  // Each glyph is eight row bytes with the leftmost pixel in the high bit, so the check compares
  // all 64 pixels at once.
  for (const Case& C : Cases)
    EXPECT_EQ(0, std::memcmp(FontBitmap8x8[C.Code], C.Rows, 8)) << int(C.Code);
}

TEST(FontBitmap, TheThreeCodesWhereCodePage865DiffersAreThe437Ones) {
  // Code page 865 has o-slash, O-slash and the currency sign at 155, 157, 175.
  const uint8_t OSlash[8] = {0x00, 0x02, 0x7C, 0xCE, 0xD6, 0xE6, 0x7C, 0x80};
  EXPECT_NE(0, std::memcmp(FontBitmap8x8[155], OSlash, 8));
  // Cent sign: a vertical stroke through the top and bottom rows, a C between.
  EXPECT_EQ(FontBitmap8x8[155][0], 0x18);
  EXPECT_EQ(FontBitmap8x8[155][7], 0x18);
  // Yen sign: two arms on top, a stem at the bottom.
  EXPECT_EQ(FontBitmap8x8[157][0], 0x66);
  EXPECT_EQ(FontBitmap8x8[157][7], 0x18);
  // Right guillemet: chevrons pointing right, widest in the middle row.
  EXPECT_EQ(FontBitmap8x8[175][3], 0x33);
  EXPECT_EQ(FontBitmap8x8[175][1], 0xCC);
}

class TextTest : public testing::ToolkitTest {
 protected:
  // Setting the path back here means a test that points at a missing or broken font cannot leave
  // later tests on the fallback.
  void TearDown() override {
    SetStrokedFontPath("");  // back to the installed font
    ToolkitTest::TearDown();
  }
};

TEST_F(TextTest, DefaultFontMeasuresEightPerCharacterTimesSize) {
  struct Case {
    int Size;
    std::string Text;
    int Width, Height;
  };
  // Width is 8 times the size times the number of characters, and height is 8 times the size
  // whatever the text: "ab" at size 3 gives 2 × 8 × 3 = 48 by 24, and "" gives 0 by 8.
  const Case Cases[] = {
      {1, "M", 8, 8}, {1, "Hello", 40, 8}, {2, "M", 16, 16}, {3, "ab", 48, 24}, {1, "", 0, 8}};
  for (const Case& C : Cases) {
    SetTextStyle(DefaultFont, HorizDir, C.Size);
    EXPECT_EQ(TextWidth(C.Text), C.Width) << C.Text << " size " << C.Size;
    EXPECT_EQ(TextHeight(C.Text), C.Height) << C.Text << " size " << C.Size;
  }
}

TEST_F(TextTest, EveryCharacterStaysInItsCellAndTheBlockFillsIt) {
  for (int Code = 0; Code < 256; ++Code) {
    const std::string Text(1, char(Code));
    OutTextXY(16, 24, Text);
    const Box B = Drawn();
    // Codes that draw nothing have no box, so only those that draw something are checked against
    // the cell from 16..23 across and 24..31 down.
    if (B.Count) {
      EXPECT_GE(B.Left, 16) << Code;
      EXPECT_LE(B.Right, 23) << Code;
      EXPECT_GE(B.Top, 24) << Code;
      EXPECT_LE(B.Bottom, 31) << Code;
    }
    if (Code == 219) {
      EXPECT_EQ(B.Count, 64);
    }
    if (Code == 0 || Code == ' ') {
      EXPECT_EQ(B.Count, 0);
    }
    ClearScreen();
  }
}

TEST_F(TextTest, GlyphsAreDrawnTransparentInTheCurrentColour) {
  SetFillStyle(SolidFill, 1);
  Bar(0, 0, 100, 100);
  // The pixels are expected in colour 14, which is the low four bits of 62.
  SetColor(62);  // colour 14
  OutTextXY(8, 8, "A");
  for (int Row = 0; Row < 8; ++Row)
    for (int Col = 0; Col < 8; ++Col) {
      const bool Set = FontBitmap8x8['A'][Row] & (0x80 >> Col);
      // Where a glyph bit is clear, the colour 1 background from Bar must remain, so only set bits
      // are painted.
      EXPECT_EQ(At(8 + Col, 8 + Row), Set ? 14 : 1) << Col << "," << Row;
    }
}

TEST_F(TextTest, SizeScalesEachFontPixelToASquare) {
  SetTextStyle(DefaultFont, HorizDir, 3);
  // At size 3 each font pixel becomes a 3 × 3 square: the full block covers 24 × 24 = 576 pixels,
  // from (0, 0) to (23, 23).
  OutTextXY(0, 0, std::string(1, FullBlock));
  const Box B = Drawn();
  EXPECT_EQ(B.Count, 24 * 24);
  EXPECT_EQ(B.Right, 23);
  EXPECT_EQ(B.Bottom, 23);
}

TEST_F(TextTest, JustificationPlacesTheTextAroundThePoint) {
  struct Case {
    int Horizontal, Vertical;
    int Left, Top;  // where "\xDB\xDB" drawn at (100, 50) starts
  };
  // The two blocks make the text 16 wide and 8 tall. Centred, it starts at 100 − 8 = 92;
  // right-justified, at 100 − 16 = 84; bottom-justified, at 50 − 8 = 42.
  const Case Cases[] = {{LeftText, TopText, 100, 50},
                        {CenterText, TopText, 92, 50},
                        {RightText, TopText, 84, 50},
                        {LeftText, BottomText, 100, 42}};
  for (const Case& C : Cases) {
    SetTextJustify(C.Horizontal, C.Vertical);
    OutTextXY(100, 50, "\xDB\xDB");
    const Box B = Drawn();
    EXPECT_EQ(B.Left, C.Left);
    EXPECT_EQ(B.Top, C.Top);
    // 128 is two full 64-pixel blocks, which shows that nothing was clipped at any placement.
    EXPECT_EQ(B.Count, 128);
    ClearScreen();
  }
}

TEST_F(TextTest, StrokedFontLoadsAndDrawsWithinItsMeasure) {
  ASSERT_TRUE(LoadStrokedFont()) << "is the Hershey font package installed?";
  const StrokedGlyph* Glyph = StrokedGlyphFor('A');
  ASSERT_NE(Glyph, nullptr);
  EXPECT_FALSE(Glyph->Strokes.empty());
  EXPECT_GT(Glyph->Advance, 0);
  // Code 200 has no stroked glyph, so the lookup gives null instead of a shape.
  EXPECT_EQ(StrokedGlyphFor(200), nullptr);

  SetTextStyle(ScriptFont, HorizDir, 3);
  const std::string Text = "DRAVO-ENVIROMENT";
  const int Width = TextWidth(Text), Height = TextHeight(Text);
  EXPECT_GT(Width, 16 * 10);
  EXPECT_GT(Height, 24);
  SetColor(14);
  OutTextXY(50, 100, Text);
  const Box B = Drawn();
  EXPECT_GT(B.Count, 300);
  EXPECT_GE(B.Left, 50 - 1);
  // Strokes may reach one pixel past the measured width on either side.
  EXPECT_LE(B.Right, 50 + Width + 1);
  EXPECT_GE(B.Top, 100);
  EXPECT_LE(B.Bottom, 100 + Height);
  // Capitals stand about 21 pixels tall at size 3.
  ClearScreen();
  OutTextXY(50, 100, "H");
  const Box H = Drawn();
  EXPECT_GE(H.Bottom - H.Top + 1, 20);
  EXPECT_LE(H.Bottom - H.Top + 1, 25);
}

TEST_F(TextTest, StrokedTextIsCentredByItsWidth) {
  SetTextStyle(ScriptFont, HorizDir, 3);
  SetTextJustify(CenterText, TopText);
  OutTextXY(400, 100, "Help");
  const Box B = Drawn();
  // The middle of the drawn extent must fall within 6 pixels of x 400, the point the text is
  // centred on.
  const int Middle = (B.Left + B.Right) / 2;
  EXPECT_NEAR(Middle, 400, 6);
}

TEST_F(TextTest, AMissingOrBrokenStrokedFontFallsBackToTheBitmapFontEnlarged) {
  const dravo::testing::TempDirectory Scratch("dravo-font");
  const std::string Broken = Scratch / "broken.jhf";
  {
    std::ofstream Out(Broken);
    Out << " 2749  1JZ\n 2764 17MXUFTGRS RUGRS\n";  // ends in the middle of a glyph
  }
  // Both a file that does not exist and one that ends partway through a glyph must make loading
  // fail.
  for (const std::string& Path : {std::string("/nonexistent/scriptc.jhf"), Broken}) {
    SCOPED_TRACE(Path);
    SetStrokedFontPath(Path);
    EXPECT_FALSE(LoadStrokedFont());
    SetTextStyle(ScriptFont, HorizDir, 3);
    // Choosing the script font after a failed load is not an error. It measures as the bitmap font
    // at twice the size: 8 × 2 = 16 tall, "ab" 2 × 16 = 32 wide, and the block 16 × 16 = 256
    // pixels.
    EXPECT_EQ(GraphResult(), grOk);
    EXPECT_EQ(TextHeight("M"), 16);
    EXPECT_EQ(TextWidth("ab"), 32);
    OutTextXY(0, 0, "\xDB");
    EXPECT_EQ(Drawn().Count, 16 * 16);
    ClearScreen();
  }
  std::remove(Broken.c_str());
}

}  // namespace
}  // namespace dravo::platform
