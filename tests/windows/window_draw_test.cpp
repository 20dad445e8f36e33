// Drawing windows: the elements of a drawn window, title centring, the swap
// file written on the first drawing only, activation, grid marking, centring.
#include "dravo/windows/window_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>

#include "draw/window_fixture.h"
#include "dravo/draw/window_text.h"
#include "dravo/machine/cp437.h"
#include "dravo/pointer/pointer.h"
#include "dravo/windows/swap_files.h"

namespace dravo::testing {
namespace {

using DrawWindowTest = WindowDrawingTest;

// Horizontal extent of the title text's pixels (colour Colour) in the title bar.
std::pair<int, int> TitleInk(const WindowRecord& W, int Colour) {
  const Rect Bar = TitleBarRect(W);
  int Left = INT_MAX, Right = INT_MIN;
  for (int Y = Bar.Top + 2; Y <= Bar.Bottom - 2; ++Y)
    for (int X = Bar.Left + 2; X <= Bar.Right - 2; ++X)
      if (WindowDrawingTest::Pixel(X, Y) == Colour) {
        Left = std::min(Left, X);
        Right = std::max(Right, X);
      }
  return {Left, Right};
}

TEST_F(DrawWindowTest, TitleIsCentredOnTheBarMovedByTheBoxes) {
  struct Case {
    bool CloseBox, TitleBoxes;
    int Shift;  // from X + (W + 6) div 2
  };
  static const Case Cases[] = {
      {false, false, 0}, {true, false, 9}, {false, true, -12}, {true, true, -3}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(::testing::Message() << "close box " << C.CloseBox << ", boxes " << C.TitleBoxes);
    // Full blocks have ink in every pixel of their cells, so the ink's
    // extent is the text's extent: four cells, 32 pixels.
    const std::string Title(4, FullBlock);
    WindowHandle H = CreateWindow(100, 50, 30, 10, 1, Title, true, C.CloseBox, C.TitleBoxes, false);
    ASSERT_GT(H, 0);
    DrawWindow(H);
    const WindowRecord& W = *WindowTable[H];
    const int Centre = W.X + (ClientWidth(W) + 6) / 2 + C.Shift;
    auto [Left, Right] = TitleInk(W, ActiveTitleTextColour);
    EXPECT_EQ(Left, Centre - 16);
    EXPECT_EQ(Right, Centre + 15);
    // The ink is top-aligned at Y + 6.
    EXPECT_EQ(Pixel(Centre, W.Y + 6), ActiveTitleTextColour);
    EXPECT_EQ(Pixel(Centre, W.Y + 5), ActiveTitleBarColour);
    WindowTable[H].reset();
    --WindowCount;
  }
}

TEST_F(DrawWindowTest, DrawsEveryElementInItsColours) {
  WindowHandle H = CreateWindow(100, 50, 30, 10, 1, "", true, true, true, false);
  ASSERT_GT(H, 0);
  DrawWindow(H);
  const WindowRecord& W = *WindowTable[H];
  const int X = W.X, Y = W.Y, Wd = ClientWidth(W), Ht = ClientHeight(W);

  // Title bar fill, client fill.
  EXPECT_EQ(Pixel(X + 40, Y + 4), 15);
  EXPECT_EQ(Pixel(X + 40, Y + 40), 1);
  // Thick outlines: three pixels centred on each edge.
  for (int Dx : {-1, 0, 1}) {
    EXPECT_EQ(Pixel(X + Dx, Y + 40), 8) << Dx;            // client box, left
    EXPECT_EQ(Pixel(X + Wd + 6 + Dx, Y + 40), 8) << Dx;   // client box, right
    EXPECT_EQ(Pixel(X + 40, Y + Ht + 23 + Dx), 8) << Dx;  // client box, bottom
    EXPECT_EQ(Pixel(X + 40, Y + 17 + Dx), 8) << Dx;       // between bar and client
    EXPECT_EQ(Pixel(X + 40, Y + Dx), 8) << Dx;            // title bar, top
    EXPECT_EQ(Pixel(X + 15 + Dx, Y + 9), 8) << Dx;        // close box, right
  }
  EXPECT_EQ(Pixel(X + 2, Y + 40), 1);
  EXPECT_EQ(Pixel(X - 2, Y + 40), 0);
  EXPECT_EQ(Pixel(X + Wd + 8, Y + 40), 0);

  // The cross in the close box reaches all four corners of its 9x8 area.
  for (int Dx : {4, 10})
    for (int Dy : {5, 9}) EXPECT_GT(CountColour(X + Dx, Y + Dy, X + Dx + 3, Y + Dy + 3, 8), 0);
  EXPECT_EQ(Pixel(X + 3, Y + 9), 15);

  // Title-bar boxes: a full block fills its cell, a small square sits inside
  // its cell; their outlines run at X + W - 9 and X + W - 24.
  EXPECT_EQ(CountColour(X + Wd - 5, Y + 5, X + Wd + 2, Y + 12, 8), 64);
  EXPECT_EQ(Pixel(X + Wd - 20 + 3, Y + 5 + 3), 8);
  EXPECT_EQ(Pixel(X + Wd - 20, Y + 5), 15);
  EXPECT_EQ(Pixel(X + Wd - 9, Y + 9), 8);
  EXPECT_EQ(Pixel(X + Wd - 24, Y + 9), 8);
  EXPECT_EQ(Pixel(X + Wd - 27, Y + 9), 15);
}

TEST_F(DrawWindowTest, DrawingTwiceWritesTheSwapFileOnce) {
  WindowHandle H = CreateWindow(100, 50, 30, 6, 1, "T", true, true, false, false);
  ASSERT_EQ(H, 1);
  DrawWindow(H);
  EXPECT_TRUE(WindowTable[H]->Swapped);
  ASSERT_TRUE(std::filesystem::exists(HostFile("dvwindow.1")));
  std::filesystem::remove(HostFile("dvwindow.1"));
  DrawWindow(H);
  EXPECT_TRUE(WindowTable[H]->Swapped);
  EXPECT_FALSE(std::filesystem::exists(HostFile("dvwindow.1")));
}

TEST_F(DrawWindowTest, TheSwapFileHoldsTheScreenWithoutTheWindow) {
  // Paint something under the window first; closing must bring it back, so
  // the file was written before the window covered it.
  platform::SetFillStyle(platform::SolidFill, 5);
  platform::Bar(0, 0, 799, 599);
  WindowHandle H = CreateWindow(100, 50, 30, 6, 1, "T", true, true, false, false);
  const Rect Whole = WholeWindowRect(*WindowTable[H]);
  DrawWindow(H);
  ASSERT_TRUE(WindowTable[H]->Swapped);
  ASSERT_TRUE(RestoreWindowBackground(H, SwapFileName(H)));
  const int Width = Whole.Right - Whole.Left + 1, Height = Whole.Bottom - Whole.Top + 1;
  EXPECT_EQ(CountColour(Whole, 5), Width * Height);
}

TEST_F(DrawWindowTest, SetWindowActiveRepaintsTheFrameAndKeepsTheClient) {
  WindowHandle H = CreateWindow(100, 50, 30, 10, 1, "Title", true, true, false, false);
  DrawWindow(H);
  SetWindowTextOpaque(H, false);
  WindowWriteText(H, 2, 3, "client text stays");
  const Rect Client = ClientViewport(*WindowTable[H]);
  const std::vector<uint8_t> Before = Snapshot();

  SetWindowActive(H, false);
  const WindowRecord& W = *WindowTable[H];
  EXPECT_FALSE(W.Active);
  EXPECT_FALSE(FrameOnlyRedraw);
  EXPECT_EQ(Pixel(W.X + 40, W.Y + 4), InactiveTitleBarColour);
  auto [Left, Right] = TitleInk(W, InactiveTitleTextColour);
  EXPECT_LT(Left, Right);
  EXPECT_EQ(TitleInk(W, ActiveTitleTextColour).first, INT_MAX);
  const std::vector<uint8_t> After = Snapshot();
  for (auto [X, Y] : Changed(Before, After)) {
    ASSERT_FALSE(X >= Client.Left && X <= Client.Right && Y >= Client.Top && Y <= Client.Bottom)
        << "client pixel (" << X << ", " << Y << ") changed";
  }

  SetWindowActive(H, true);
  EXPECT_EQ(Snapshot(), Before);
}

TEST_F(DrawWindowTest, MarksTheGridOneCellBeyondTheWindow) {
  WindowHandle H = CreateWindow(10, 10, 60, 30, 1, "", true, true, false, false);
  DrawWindow(H);
  for (int Column = 0; Column <= 24; ++Column)
    for (int Row = 0; Row <= 18; ++Row)
      EXPECT_EQ(OccupancyGrid[Column][Row], Column <= 16 && Row <= 9) << Column << "," << Row;
}

TEST_F(DrawWindowTest, GridMarkingStopsAtTheGridsEdges) {
  // A window reaching past cell 50 and left of the screen: only cells 0..50.
  WindowHandle H = CreateWindow(-20, 1500, 250, 10, 1, "", true, true, false, false);
  DrawWindow(H);
  EXPECT_TRUE(OccupancyGrid[0][46]);
  EXPECT_TRUE(OccupancyGrid[50][50]);
}

TEST_F(DrawWindowTest, HotAreaIsNeverDrawn) {
  WindowHandle H = CreateWindow(100, 50, 30, 10, 1, "", true, true, false, false);
  WindowRecord& W = *WindowTable[H];
  W.ControlCount = 1;
  W.Controls[1].Kind = HotArea;
  W.Controls[1].Id = 1;
  W.Controls[1].Left = 2;
  W.Controls[1].Top = 2;
  W.Controls[1].Right = 10;
  W.Controls[1].Bottom = 5;
  W.Controls[1].Enabled = true;
  DrawWindow(H);
  const Rect Client = ClientViewport(W);
  const int Area = (Client.Right - Client.Left + 1) * (Client.Bottom - Client.Top + 1);
  EXPECT_EQ(CountColour(Client, W.BackColour), Area);
}

TEST_F(DrawWindowTest, HandleZeroDoesNothing) {
  WindowHandle H = CreateWindow(100, 50, 30, 10, 1, "", true, true, false, false);
  ASSERT_GT(H, 0);
  const std::vector<uint8_t> Before = Snapshot();
  HidePointer();  // CreateWindow left it shown
  ASSERT_FALSE(PointerVisible);
  DrawWindow(0);
  DrawWindow(-1);
  DrawControls(0);
  SetWindowActive(0, true);
  SetWindowActive(-3, false);
  EXPECT_EQ(Snapshot(), Before);
  EXPECT_FALSE(PointerVisible);  // not even hidden and shown
  EXPECT_FALSE(WindowTable[H]->Swapped);
}

TEST_F(DrawWindowTest, CentreWindowUsesTwoCellsMoreThanTheClient) {
  struct Case {
    int16_t Cols, Rows, X, Y;
  };
  static const Case Cases[] = {
      {90, 40, 31, 131}, {60, 21, 151, 207}, {120, 100, -89, -109}, {0, 0, 391, 291}};
  for (const Case& C : Cases) {
    WindowHandle H = CreateWindow(10, 10, C.Cols, C.Rows, 1, "", true, true, false, false);
    const std::vector<uint8_t> Before = Snapshot();
    CentreWindow(H);
    EXPECT_EQ(WindowTable[H]->X, C.X) << C.Cols << "x" << C.Rows;
    EXPECT_EQ(WindowTable[H]->Y, C.Y) << C.Cols << "x" << C.Rows;
    EXPECT_EQ(Snapshot(), Before);
    WindowTable[H].reset();
    --WindowCount;
  }
}

}  // namespace
}  // namespace dravo::testing
