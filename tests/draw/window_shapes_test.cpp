// Shapes in windows: client-relative coordinates, clipping to the client
// viewport, the colour and style each shape leaves behind, and handle 0.
#include "dravo/draw/window_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

#include "draw/window_fixture.h"
#include "dravo/draw/window_text.h"
#include "dravo/pointer/pointer.h"

namespace dravo::testing {
namespace {

// Each test starts from a drawn window at (100, 50) with 30 columns, 30 rows and colour 1, the
// colour the tests later read back as untouched client background.
class WindowShapesTest : public WindowDrawingTest {
 protected:
  void SetUp() override {
    WindowDrawingTest::SetUp();
    H = CreateWindow(100, 50, 30, 30, 1, "Shapes", true, true, false, false);
    ASSERT_GT(H, 0);
    DrawWindow(H);
    // Taken after DrawWindow; Left and Top are the origin every client-relative check subtracts,
    // and Right and Bottom are inclusive, as the widths of Right - Left + 1 in the tests assume.
    Client = ClientViewport(*WindowTable[H]);
  }
  int ClientPixel(int X, int Y) const { return Pixel(Client.Left + X, Client.Top + Y); }
  bool InsideClient(int X, int Y) const {
    return X >= Client.Left && X <= Client.Right && Y >= Client.Top && Y <= Client.Bottom;
  }
  // Changed pixels of Draw, relative to the client origin; fails on any
  // pixel outside the client viewport.
  std::vector<std::pair<int, int>> DrawnBy(const std::function<void()>& Draw) {
    // Only pixels whose value changes are reported, so ink drawn over a pixel already of that
    // colour does not count.
    const std::vector<uint8_t> Before = Snapshot();
    Draw();
    std::vector<std::pair<int, int>> Result;
    for (auto [X, Y] : Changed(Before, Snapshot())) {
      // EXPECT rather than ASSERT, so every stray pixel is reported and the list is still returned
      // to the caller.
      EXPECT_TRUE(InsideClient(X, Y)) << "outside the client: " << X << "," << Y;
      Result.emplace_back(X - Client.Left, Y - Client.Top);
    }
    return Result;
  }

  WindowHandle H = 0;
  Rect Client;
};

TEST_F(WindowShapesTest, LineStopsAtTheClientEdge) {
  // A line from x 0 to 400 on client row 0 changes exactly one pixel per client column, so
  // everything past Client.Right is clipped.
  const auto Drawn = DrawnBy([&] { WindowLine(H, 0, 0, 400, 0, 14); });
  EXPECT_EQ(static_cast<int>(Drawn.size()), Client.Right - Client.Left + 1);
  for (auto [X, Y] : Drawn) EXPECT_EQ(Y, 0);
  // WindowLine leaves the drawing colour set to its own colour.
  EXPECT_EQ(platform::GetColor(), 14);
}

TEST_F(WindowShapesTest, LineUsesTheCallersLineStyle) {
  platform::SetLineStyle(platform::DottedLn, 0, platform::NormWidth);
  const auto Dotted = DrawnBy([&] { WindowLine(H, 0, 10, 100, 10, 14); });
  platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);
  // Solid, x 0 to 100 would be 101 pixels; dotted gives some but fewer.
  EXPECT_GT(Dotted.size(), 0u);
  EXPECT_LT(Dotted.size(), 101u);
}

TEST_F(WindowShapesTest, RectangleOutlinesBothCorners) {
  const auto Drawn = DrawnBy([&] { WindowRectangle(H, 10, 10, 20, 15, 14); });
  // Top and bottom edges span x 10..20, 11 pixels each; the sides add rows 11..14, 4 pixels each:
  // 2*11 + 2*4 = 30, each corner counted once.
  EXPECT_EQ(Drawn.size(), 2u * 11 + 2u * 4);
  for (auto [X, Y] : {std::pair{10, 10}, {20, 10}, {10, 15}, {20, 15}})
    EXPECT_EQ(ClientPixel(X, Y), 14) << X << "," << Y;
  // The centre keeps background 1: an outline, not a fill.
  EXPECT_EQ(ClientPixel(15, 12), 1);
  EXPECT_EQ(platform::GetColor(), 14);
}

TEST_F(WindowShapesTest, CellFrameRunsThroughTheMiddleOfTheCells) {
  const auto Drawn = DrawnBy([&] { WindowCellFrame(H, 8, 26, 19, 26, 14); });
  ASSERT_FALSE(Drawn.empty());
  int Left = INT_MAX, Right = INT_MIN, Top = INT_MAX, Bottom = INT_MIN;
  for (auto [X, Y] : Drawn) {
    Left = std::min(Left, X), Right = std::max(Right, X);
    Top = std::min(Top, Y), Bottom = std::max(Bottom, Y);
  }
  // With 8-pixel cells, columns 8 and 19 have their middles at (8-1)*8+4 = 60 and (19-1)*8+4 =
  // 148; a frame on a single row is only three pixels tall.
  EXPECT_EQ(Left, 60);
  EXPECT_EQ(Right, 148);
  EXPECT_EQ(Top, 202);
  EXPECT_EQ(Bottom, 204);
  EXPECT_EQ(ClientPixel(60, 204), 14);
  EXPECT_EQ(ClientPixel(148, 202), 14);
}

TEST_F(WindowShapesTest, WholeEllipseIsClosedAndQuarterArcRunsFromThreeToTwelve) {
  const int Cx = 100, Cy = 100, Rx = 40, Ry = 30;
  // Drawn outside DrawnBy, since the checks below read single pixels directly.
  WindowEllipse(H, Cx, Cy, 0, 360, Rx, Ry, 14);
  for (auto [X, Y] : {std::pair{Cx + Rx, Cy}, {Cx - Rx, Cy}, {Cx, Cy - Ry}, {Cx, Cy + Ry}})
    EXPECT_EQ(ClientPixel(X, Y), 14) << X << "," << Y;
  // Closed: a fill inside stays inside.
  const auto Filled = DrawnBy([&] { WindowFloodFill(H, Cx, Cy, 12, 14); });
  // The ellipse's area is about pi*40*30 = 3770 pixels; 2000 is a floor, and the bounds loop below
  // shows no fill escaped the outline.
  EXPECT_GT(Filled.size(), 2000u);
  for (auto [X, Y] : Filled) {
    EXPECT_LE(std::abs(X - Cx), Rx);
    EXPECT_LE(std::abs(Y - Cy), Ry);
  }

  // Angles run anticlockwise from three o'clock with screen y growing downward, so a 0..90 arc
  // keeps X >= 60 and Y <= 200 and ends at (100, 200) and (60, 170).
  const auto Quarter = DrawnBy([&] { WindowEllipse(H, 60, 200, 0, 90, 40, 30, 13); });
  ASSERT_FALSE(Quarter.empty());
  for (auto [X, Y] : Quarter) {
    EXPECT_GE(X, 60);
    EXPECT_LE(Y, 200);
  }
  EXPECT_EQ(ClientPixel(100, 200), 13);
  EXPECT_EQ(ClientPixel(60, 170), 13);
  EXPECT_EQ(platform::GetColor(), 13);
}

TEST_F(WindowShapesTest, FloodFillBetweenNestedEllipsesFillsTheRing) {
  const int Cx = 120, Cy = 100;
  WindowEllipse(H, Cx, Cy, 0, 360, 60, 40, 14);
  WindowEllipse(H, Cx, Cy, 0, 360, 30, 20, 14);
  platform::SetColor(3);
  // The seed at Cx + 45 lies between the inner x radius 30 and the outer 60; border colour 14
  // stops the fill at both outlines.
  WindowFloodFill(H, Cx + 45, Cy, 12, 14);
  EXPECT_EQ(ClientPixel(Cx + 45, Cy), 12);
  // Below the centre, between the inner y radius 20 and the outer 40.
  EXPECT_EQ(ClientPixel(Cx, Cy + 30), 12);
  EXPECT_EQ(ClientPixel(Cx, Cy), 1);       // the inner ellipse stays empty
  EXPECT_EQ(ClientPixel(Cx + 70, Cy), 1);  // outside the ring too
  EXPECT_EQ(platform::GetColor(), 3);      // the drawing colour is left alone
}

TEST_F(WindowShapesTest, OpenFloodFillStopsAtTheClientViewport) {
  const auto Filled = DrawnBy([&] { WindowFloodFill(H, 5, 5, 12, 14); });
  // The client holds no colour-14 border, so the fill covers it all: the count equals the
  // inclusive client area, and DrawnBy shows nothing outside it.
  const int Area = (Client.Right - Client.Left + 1) * (Client.Bottom - Client.Top + 1);
  EXPECT_EQ(static_cast<int>(Filled.size()), Area);
}

TEST_F(WindowShapesTest, BarFillsSolidAndIsClipped) {
  platform::SetColor(3);
  const auto Drawn = DrawnBy([&] { WindowBar(H, -10, -10, 9, 4, 12); });
  // (-10, -10)..(9, 4) clipped to the client keeps x 0..9 and y 0..4: 10 * 5 = 50 pixels.
  EXPECT_EQ(Drawn.size(), 10u * 5u);
  EXPECT_EQ(ClientPixel(9, 4), 12);
  EXPECT_EQ(platform::GetColor(), 3);
  // The fill style stays solid in the bar's colour.
  platform::Bar(0, 0, 0, 0);
  // Screen pixel (0, 0) being 12 also shows the viewport no longer starts at the client origin.
  EXPECT_EQ(Pixel(0, 0), 12);
}

TEST_F(WindowShapesTest, ViewportIsTheWholeScreenAfterEachShape) {
  HidePointer();
  WindowLine(H, 1, 1, 2, 2, 14);
  // PutPixel lands at screen (3, 3) only if WindowLine reset the viewport to the whole screen.
  platform::PutPixel(3, 3, 12);
  EXPECT_EQ(Pixel(3, 3), 12);
  EXPECT_TRUE(PointerVisible);  // shown at the end
}

TEST_F(WindowShapesTest, HandleZeroOrNegativeDrawsNothingAndLeavesThePointer) {
  const std::function<void(WindowHandle)> Shapes[] = {
      [](WindowHandle W) { WindowLine(W, 0, 0, 50, 50, 14); },
      [](WindowHandle W) { WindowRectangle(W, 0, 0, 50, 50, 14); },
      [](WindowHandle W) { WindowCellFrame(W, 1, 1, 5, 5, 14); },
      [](WindowHandle W) { WindowEllipse(W, 50, 50, 0, 360, 20, 20, 14); },
      [](WindowHandle W) { WindowFloodFill(W, 5, 5, 12, 14); },
      [](WindowHandle W) { WindowBar(W, 0, 0, 50, 50, 14); },
  };
  const std::vector<uint8_t> Before = Snapshot();
  HidePointer();  // CreateWindow left it shown
  ASSERT_FALSE(PointerVisible);
  for (size_t i = 0; i < std::size(Shapes); ++i)
    for (WindowHandle Bad : {0, -2}) {
      Shapes[i](Bad);
      EXPECT_EQ(Snapshot(), Before) << "shape " << i;
      EXPECT_FALSE(PointerVisible) << "shape " << i;
    }
}

// A window of negative size has an inverted client area: nothing may be
// drawn, neither inside it nor at screen coordinates outside any window.
TEST_F(WindowShapesTest, WindowOfNegativeSizeDrawsNothing) {
  // CreateWindow accepts negative columns and rows and returns a valid handle.
  WindowHandle Inverted = CreateWindow(100, 100, -6, -3, 1, "Inverted", true, true, false, false);
  ASSERT_GT(Inverted, 0);
  const std::function<void()> Draws[] = {
      [&] { WindowLine(Inverted, 0, 0, 50, 50, 14); },
      [&] { WindowRectangle(Inverted, 0, 0, 50, 50, 14); },
      [&] { WindowEllipse(Inverted, 50, 50, 0, 360, 20, 20, 14); },
      [&] { WindowFloodFill(Inverted, 5, 5, 12, 14); },
      [&] { WindowBar(Inverted, 0, 0, 50, 50, 14); },
      [&] { WindowWriteText(Inverted, 1, 1, "text"); },
  };
  // Hidden before the snapshot, so only drawing could change the screen.
  HidePointer();
  const std::vector<uint8_t> Before = Snapshot();
  for (size_t i = 0; i < std::size(Draws); ++i) {
    Draws[i]();
    EXPECT_EQ(Snapshot(), Before) << "drawing " << i;
  }
}

}  // namespace
}  // namespace dravo::testing
