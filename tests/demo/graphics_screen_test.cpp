// The graphics screen: the chart and legend in a centred window, the wait for
// one whole key with the event loop not running, and what it leaves behind.
#include "demo/graphics_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "demo/graphics_data_fixture.h"
#include "dravo/draw/window_shapes.h"
#include "dravo/machine/keyboard.h"

namespace dravo::testing {
namespace {

using GraphicsScreenTest = GraphicsAndDataTest;

// Client origin of the centred 38 x 28 window at (239, 179).
constexpr int OriginX = 246, OriginY = 202;

TEST_F(GraphicsScreenTest, DrawsTheChartInACentredWindowAndWaitsForAKey) {
  // Clicks on the title bar, the chart and the legend, and a drag, while it waits.
  Script("wait 2\n" + ClickAt(300, 185) + ClickAt(437, 311) + ClickAt(346, 404) + "press left\n" +
         MoveTo(500, 300) + "release left\n");
  ASSERT_TRUE(WaitsAtScriptEnd(RunGraphicsScreen));

  ASSERT_EQ(WindowCount, 1);
  const WindowRecord& W = *WindowAt(1);
  EXPECT_EQ(W.X, 239);
  EXPECT_EQ(W.Y, 179);
  EXPECT_EQ(W.Title, "Graphics in a Window");
  EXPECT_FALSE(W.HasCloseBox);
  // The legend's white on black was given back.
  EXPECT_EQ(W.TextColour, WindowTemplate.TextColour);
  EXPECT_EQ(W.BackColour, WindowTemplate.BackColour);

  static const struct {
    const char* What;
    int X, Y, Colour;
  } Pixels[] = {
      {"inner ellipse", 437, 311, 2},
      {"ring", 498, 352, 10},
      {"client area outside the chart", 536, 222, 1},
      {"centre mark", OriginX + 146, OriginY + 93, 10},
      {"inner ellipse outline", OriginX + 235, OriginY + 99, 8},
      {"outer ellipse outline", OriginX + 300, OriginY + 99, 8},
      {"legend strip", 400, 408, 0},
      {"legend strip frame", OriginX, OriginY + 210, 12},
      {"legend strip frame, bottom", OriginX + 54, OriginY + 224, 12},
      {"below the strip", OriginX + 54, OriginY + 228, 1},
      {"swatch ONE", 346, 404, 15},
      {"swatch THREE", 346, 412, 12},
      {"swatch FIVE", 346, 420, 8},
      {"swatch TWO", 496, 404, 1},
      {"swatch FOUR", 496, 412, 13},
      {"swatch SIX", 496, 420, 4},
  };
  for (const auto& P : Pixels) EXPECT_EQ(Pixel(P.X, P.Y), P.Colour) << P.What;

  // The dotted axes cross the fills: both colours show along them.
  static const struct {
    const char* What;
    int X1, Y1, X2, Y2, Under;
  } Crossings[] = {
      {"vertical axis over the inner ellipse", 151, 60, 151, 85, 2},
      {"vertical axis over the centre mark", 151, 89, 151, 109, 10},
      {"horizontal axis over the ring", 10, 104, 60, 104, 10},
  };
  for (const auto& C : Crossings) {
    SCOPED_TRACE(C.What);
    const int L = OriginX + C.X1, T = OriginY + C.Y1, R = OriginX + C.X2, B = OriginY + C.Y2;
    EXPECT_GT(CountColour(L, T, R, B, 8), 0);
    EXPECT_GT(CountColour(L, T, R, B, C.Under), 0);
    EXPECT_EQ(CountColour(L, T, R, B, 8) + CountColour(L, T, R, B, C.Under),
              (R - L + 1) * (B - T + 1));
  }

  // Sample texts: a label in the window's colours on cleared cells, one the
  // outer ellipse (drawn after the labels) runs through, legend words white
  // on black in both columns, and the prompt.
  static const struct {
    const char* Text;
    int Column, Row;
    bool Legend;
    int CrossedBy;  // a colour drawn over the cell afterwards, -1 none
  } Texts[] = {
      {"1", 28, 2, false, -1},
      {"7", 2, 8, false, 8},
      {"ONE", 2, 26, true, -1},
      {"SIX", 21, 28, true, -1},
      {"PRESS A KEY TO CONTINUE", 1, 1, false, -1},
  };
  for (const auto& T : Texts) {
    const std::string Text = T.Text;
    for (size_t I = 0; I < Text.size(); ++I)
      EXPECT_TRUE(CellShows(1, T.Column + static_cast<int>(I), T.Row, Text[I],
                            T.Legend ? 15 : W.TextColour, T.Legend ? 0 : W.BackColour, T.CrossedBy))
          << Text << " at (" << T.Column << ", " << T.Row << "), character " << I;
  }
}

TEST_F(GraphicsScreenTest, OneKeyClosesItWholeAndClicksBeforeItChangeNothing) {
  static const char* const Keys[] = {"LEFT", "F1", "DEL", "ENTER", "ESC", "97"};
  const std::vector<uint8_t> Before = Snapshot();
  for (const char* Key : Keys) {
    SCOPED_TRACE(Key);
    Script("wait 2\nshot drawn\n" + ClickAt(300, 185) + ClickAt(437, 311) + "press left\n" +
           MoveTo(500, 300) + "release left\nwait 2\nshot clicked\nkey " + Key + "\n");
    ASSERT_FALSE(WaitsAtScriptEnd(RunGraphicsScreen));
    EXPECT_EQ(Shot("clicked"), Shot("drawn"));
    EXPECT_EQ(WindowCount, 0);
    EXPECT_EQ(Snapshot(), Before);
    // Nothing of the key is left for the next screen.
    EXPECT_FALSE(platform::KeyPressed());
  }
}

TEST_F(GraphicsScreenTest, LeavesTheLineStyleSolid) {
  // A window drawn before the screen; nothing redraws it afterwards, so its
  // next line shows the style the screen left behind.
  WindowHandle W = CreateWindow(0, 0, 20, 5, 1, "", true, false, false, false);
  DrawWindow(W);
  Script("key ENTER\n");
  ASSERT_FALSE(WaitsAtScriptEnd(RunGraphicsScreen));
  WindowLine(W, 0, 20, 99, 20, 14);
  EXPECT_EQ(CountColour(CellX(W, 1), CellY(W, 1) + 20, CellX(W, 1) + 99, CellY(W, 1) + 20, 14),
            100);
}

}  // namespace
}  // namespace dravo::testing
