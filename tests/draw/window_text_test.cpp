// Text in windows: opaque and transparent cells, clipping to the client
// viewport, the pointer and viewport around each write, and capture into
// the print page.
#include "dravo/draw/window_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dravo/dialogs/print_page.h"
#include "dravo/draw/window_shapes.h"
#include "dravo/machine/cp437.h"
#include "dravo/pointer/pointer.h"
#include "draw/window_fixture.h"

namespace dravo::testing {
namespace {

// Each test starts from a drawn window with 30 columns and 10 rows in colour 1; W gives direct
// access to the record's TextColour, BackColour and OpaqueText.
class WindowTextTest : public WindowDrawingTest {
 protected:
  void SetUp() override {
    WindowDrawingTest::SetUp();
    H = CreateWindow(100, 50, 30, 10, 1, "Text", true, true, false, false);
    ASSERT_GT(H, 0);
    // A raw pointer into the record WindowTable owns; it stays valid while that entry is not
    // reset.
    W = WindowTable[H].get();
    DrawWindow(H);
    Client = ClientViewport(*W);
  }
  // The 8x8 pixels of cell (Column, Row) of the window, row by row.
  std::vector<int> Cell(int Column, int Row) const {
    std::vector<int> Pixels;
    // Columns and rows are 1-based: with 8x8 cells, cell (3, 2) starts 16 pixels right of and 8
    // below the client origin.
    for (int Y = 0; Y < CharHeight; ++Y)
      for (int X = 0; X < CharWidth; ++X)
        Pixels.push_back(Pixel(Client.Left + (Column - 1) * CharWidth + X,
                               Client.Top + (Row - 1) * CharHeight + Y));
    return Pixels;
  }
  bool InsideClient(int X, int Y) const {
    return X >= Client.Left && X <= Client.Right && Y >= Client.Top && Y <= Client.Bottom;
  }

  WindowHandle H = 0;
  WindowRecord* W = nullptr;
  Rect Client;
};

TEST_F(WindowTextTest, OpaqueTextClearsOnlyTheCellsItCovers) {
  // Letters in the default colours first, recorded cell by cell in Old.
  WindowWriteText(H, 1, 1, "ABCDEFGHIJKLMNOPQRST");
  std::vector<std::vector<int>> Old;
  for (int C = 1; C <= 20; ++C) Old.push_back(Cell(C, 1));
  SetWindowTextColours(H, 14, 1);
  WindowWriteText(H, 1, 1, "0123456789");
  // Row 5 has never been written, so it shows what the digits alone look like in the new colours.
  WindowWriteText(H, 1, 5, "0123456789");  // the same text on a clean row
  // Equal cells prove the opaque write repainted each covered cell entirely; cells 11..20 equal
  // Old, so nothing past the text was cleared.
  for (int C = 1; C <= 10; ++C) EXPECT_EQ(Cell(C, 1), Cell(C, 5)) << "cell " << C;
  for (int C = 11; C <= 20; ++C) EXPECT_EQ(Cell(C, 1), Old[C - 1]) << "cell " << C;
}

TEST_F(WindowTextTest, TransparentTextChangesOnlyGlyphPixels) {
  WindowWriteText(H, 1, 1, "ABCDEFGHIJ");
  std::vector<std::vector<int>> Old;
  for (int C = 1; C <= 10; ++C) Old.push_back(Cell(C, 1));
  SetWindowTextColours(H, 14, 1);
  WindowWriteText(H, 1, 5, "0123456789");  // the glyphs alone, for reference
  SetWindowTextOpaque(H, false);
  WindowWriteText(H, 1, 1, "0123456789");
  int OldInkShowing = 0;
  for (int C = 1; C <= 10; ++C) {
    const std::vector<int> Now = Cell(C, 1), Glyph = Cell(C, 5);
    for (size_t i = 0; i < Now.size(); ++i) {
      // Where the reference glyph has ink, the new colour must show; elsewhere the pixel must be
      // exactly what the letters left.
      if (Glyph[i] == 14)
        EXPECT_EQ(Now[i], 14);
      else
        EXPECT_EQ(Now[i], Old[C - 1][i]);
      // Counts old letter ink, colour 15 by default, showing through beside the digits; a count
      // above zero proves the write did not paint cell backgrounds.
      OldInkShowing += Glyph[i] != 14 && Now[i] == 15;
    }
  }
  EXPECT_GT(OldInkShowing, 0);
}

TEST_F(WindowTextTest, ColourNumbersGoToTheLibraryUnchanged) {
  SetWindowTextColours(H, 62, 1);
  EXPECT_EQ(W->TextColour, 62);
  WindowWriteText(H, 1, 1, std::string(1, FullBlock));
  // The record keeps 62, while every pixel of the full block reads 62 & 15 = 14.
  EXPECT_EQ(Cell(1, 1), std::vector<int>(CharWidth * CharHeight, 62 & 15));
}

TEST_F(WindowTextTest, ClipsToTheClientViewport) {
  struct Case {
    const char* What;
    int16_t Column, Row, Blocks;
    int Pixels;  // block pixels expected on the screen
  };
  // The viewport includes its right and bottom corners: one pixel column
  // right of column Cols and one pixel row below row Rows.
  static const Case Cases[] = {
      {"column 0 loses its first cell", 0, 2, 2, 64},
      {"past the right edge", 30, 2, 3, 64 + 8},
      {"just below the last row", 3, 11, 1, 8},
      {"two rows below the last", 3, 12, 4, 0},
      {"left of the client", -5, 3, 3, 0},
  };
  // Transparent, colour 14 on 1: only block ink changes pixels, so each case's count is exact.
  SetWindowTextOpaque(H, false);
  SetWindowTextColours(H, 14, 1);
  // Each block covers 64 pixels. Column 0 loses its first block and keeps the second: 64. Column
  // 30, the last, keeps 64 plus an 8-pixel-tall sliver of the next block in the viewport's extra
  // right column. Row 11 keeps an 8-pixel-wide sliver in the extra bottom row; row 12 and columns
  // -5..-3 keep nothing.
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    const std::vector<uint8_t> Before = Snapshot();
    WindowWriteText(H, C.Column, C.Row, std::string(C.Blocks, FullBlock));
    const auto Diff = Changed(Before, Snapshot());
    EXPECT_EQ(static_cast<int>(Diff.size()), C.Pixels);
    for (auto [X, Y] : Diff) EXPECT_TRUE(InsideClient(X, Y)) << X << "," << Y;
    // Undo for the next case.
    WindowBar(H, 0, 0, Client.Right - Client.Left, Client.Bottom - Client.Top, 1);
  }
}

TEST_F(WindowTextTest, ColumnZeroDrawsTheRestFromTheLeftEdge) {
  // X falls in column 0 and is clipped, so A and B land in columns 1 and 2 exactly as "AB" written
  // from column 1.
  WindowWriteText(H, 0, 1, "XAB");
  WindowWriteText(H, 1, 3, "AB");
  EXPECT_EQ(Cell(1, 1), Cell(1, 3));
  EXPECT_EQ(Cell(2, 1), Cell(2, 3));
}

TEST_F(WindowTextTest, EachWriteHidesAndShowsThePointerAndResetsTheViewport) {
  const std::vector<uint8_t> Before = Snapshot();
  HidePointer();  // CreateWindow left it shown
  ASSERT_FALSE(PointerVisible);
  // Empty text draws nothing yet still shows the pointer at the end.
  WindowWriteText(H, 3, 3, "");
  EXPECT_TRUE(PointerVisible);  // shown at the end whatever it was before
  EXPECT_EQ(Snapshot(), Before);
  WindowWriteText(H, 3, 3, "x");
  // The write reset the viewport, so (5, 5) is a screen pixel.
  platform::PutPixel(5, 5, 12);  // lands on the screen, not in the client
  EXPECT_EQ(Pixel(5, 5), 12);
}

TEST_F(WindowTextTest, HandleZeroOrNegativeDoesNothing) {
  HidePointer();  // CreateWindow left it shown
  const std::vector<uint8_t> Before = Snapshot();
  // Sentinels: a bad handle must leave both outputs unchanged.
  int16_t Fore = 99, Back = 98;
  for (WindowHandle Bad : {0, -1}) {
    WindowWriteText(Bad, 1, 1, "nothing");
    SetWindowTextColours(Bad, 3, 4);
    SetWindowTextOpaque(Bad, false);
    GetWindowTextColours(Bad, Fore, Back);
  }
  EXPECT_EQ(Snapshot(), Before);
  EXPECT_FALSE(PointerVisible);
  EXPECT_EQ(Fore, 99);
  EXPECT_EQ(Back, 98);
  // The real window keeps its defaults: 15 on 1, opaque.
  EXPECT_EQ(W->TextColour, 15);
  EXPECT_EQ(W->BackColour, 1);
  EXPECT_TRUE(W->OpaqueText);

  // With capture on, a bad handle writes nothing into the print page either.
  PrintCapture = true;
  PrintColumns = 10;
  PrintPage[1] = "0123456789";
  WindowWriteText(0, 1, 1, "abc");
  EXPECT_EQ(PrintPage[1], "0123456789");
}

TEST_F(WindowTextTest, ColourAccessorsReadAndWriteTheRecord) {
  int16_t Fore = 0, Back = 0;
  // New windows default to 15 on 1.
  GetWindowTextColours(H, Fore, Back);
  EXPECT_EQ(Fore, 15);
  EXPECT_EQ(Back, 1);
  SetWindowTextColours(H, Fore, Back);
  EXPECT_EQ(W->TextColour, 15);
  EXPECT_EQ(W->BackColour, 1);
  SetWindowTextColours(H, 62, 4);
  GetWindowTextColours(H, Fore, Back);
  EXPECT_EQ(Fore, 62);
  EXPECT_EQ(Back, 4);
  SetWindowTextOpaque(H, false);
  EXPECT_FALSE(W->OpaqueText);
  SetWindowTextOpaque(H, true);
  EXPECT_TRUE(W->OpaqueText);
}

TEST_F(WindowTextTest, CaptureWritesIntoThePrintPage) {
  const std::string Spaces80(80, ' ');
  const std::string Digits80 = [] {
    std::string S;
    for (int i = 0; i < 80; ++i) S += static_cast<char>('0' + i % 10);
    return S;
  }();
  struct Case {
    const char* What;
    int16_t Columns;
    std::string Line;
    int16_t Column;
    std::string Text;
    std::string Expected;
  };
  // From column 72 of 80, only columns 72..80 fit, so 9 of the 12 letters follow 71 spaces. An
  // empty line takes the text alone, ignoring the column, cut to PrintColumns. Columns 0 and below
  // start in column 1; column 81 writes nothing. A line shorter than the column gets the text
  // appended right after it: "abc" plus "XY" gives "abcXY".
  const Case Cases[] = {
      {"prepared line, text runs past the last column", 80, Spaces80, 72, "ABCDEFGHIJKL",
       std::string(71, ' ') + "ABCDEFGHI"},
      {"prepared line keeps what is around the text", 80, Digits80, 5, "xyz",
       Digits80.substr(0, 4) + "xyz" + Digits80.substr(7)},
      {"unprepared line: the text alone from column 1", 80, "", 10, "Hello", "Hello"},
      {"unprepared line: cut to PrintColumns", 5, "", 10, "abcdefgh", "abcde"},
      {"column 1", 80, Digits80, 1, "ab", "ab" + Digits80.substr(2)},
      {"column 0 starts in column 1", 80, Digits80, 0, "ab", "ab" + Digits80.substr(2)},
      {"negative column starts in column 1", 80, Digits80, -4, "ab", "ab" + Digits80.substr(2)},
      {"empty text leaves the line", 80, Digits80, 30, "", Digits80},
      {"column just past the end", 80, Digits80, 81, "zz", Digits80},
      {"short line is padded from nothing", 20, "abc", 6, "XY", "abcXY"},
  };
  HidePointer();  // CreateWindow left it shown
  const std::vector<uint8_t> Screen = Snapshot();
  PrintCapture = true;
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    PrintColumns = C.Columns;
    PrintPage[3] = C.Line;
    // Row 4 guards against a write spilling onto the next line.
    PrintPage[4] = "untouched";
    WindowWriteText(H, C.Column, 3, C.Text);
    EXPECT_EQ(PrintPage[3], C.Expected);
    EXPECT_EQ(PrintPage[4], "untouched");
  }
  // Captured writes draw nothing and, unlike normal writes, leave the pointer hidden.
  EXPECT_EQ(Snapshot(), Screen);
  EXPECT_FALSE(PointerVisible);
}

TEST_F(WindowTextTest, CaptureOutsideThePageIsDropped) {
  PrintCapture = true;
  PrintColumns = 10;
  for (int16_t Row : {0, -1, 81, 300}) WindowWriteText(H, 1, Row, "abc");
  // Every line from 1 to PrintPageLines is checked, so an out-of-range row neither clamps nor
  // wraps onto a real line.
  for (int16_t Line = 1; Line <= PrintPageLines; ++Line) EXPECT_EQ(PrintPage[Line], "");
}

}  // namespace
}  // namespace dravo::testing
