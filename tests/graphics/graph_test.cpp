// The drawing library: start-up and refusals, pixels of each operation,
// viewport clipping, exclusive-or drawing, arcs, flood fill and images.

#include "dravo/graphics/graph.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "dravo/machine/host.h"
#include "dravo/machine/machine.h"
#include "support/test_env.h"

namespace dravo::platform {
namespace {

using Pixel = std::pair<int, int>;

// Screen pixel (absolute coordinates), straight from the framebuffer.
int At(int X, int Y) {
  // Reads the framebuffer afresh on each call and indexes it row-major, one byte per pixel; the
  // index is not range-checked, so callers keep X and Y on the screen.
  Framebuffer S = Screen();
  return S.Pixels[size_t(Y) * size_t(S.Width) + size_t(X)];
}

// Copies every byte of the screen, zeros included, so two snapshots compare equal only if no pixel
// at all changed.
std::vector<uint8_t> Snapshot() {
  Framebuffer S = Screen();
  return {S.Pixels, S.Pixels + size_t(S.Width) * size_t(S.Height)};
}

// Every screen pixel whose colour is not 0.
std::set<Pixel> SetPixels() {
  // An ordered set, so tests can compare whole shapes with one equality and get the same order
  // regardless of drawing direction.
  std::set<Pixel> Result;
  Framebuffer S = Screen();
  for (int Y = 0; Y < S.Height; ++Y)
    for (int X = 0; X < S.Width; ++X)
      if (S.Pixels[size_t(Y) * size_t(S.Width) + size_t(X)]) Result.insert({X, Y});
  return Result;
}

// Blanks the screen and resets the viewport to the whole screen.
void ClearScreen() {
  // Colour, line style, fill style and write mode are left as they are; tests that change them put
  // them back themselves.
  Framebuffer S = Screen();
  std::memset(S.Pixels, 0, size_t(S.Width) * size_t(S.Height));
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
}

// A host whose display opens or fails as told, for the start-up refusals.
class FakeHost : public Host {
 public:
  // When set, OpenDisplay reports this text as its error; the refusal test checks that the text
  // reaches GraphErrorMsg.
  bool Fails = false;
  int OpenedWidth = 0, OpenedHeight = 0;
  bool Open = false;
  bool OpenDisplay(int Width, int Height, std::string& Error) override {
    if (Fails) {
      Error = "the fake display is broken";
      return false;
    }
    // Records the size asked for, so the tests can check which resolution each mode requested.
    OpenedWidth = Width;
    OpenedHeight = Height;
    Open = true;
    return true;
  }
  void CloseDisplay() override { Open = false; }
  // The clock stays at zero and every wait returns at once, so nothing in these tests blocks.
  int64_t NowMicros() override { return 0; }
  void WaitUntil(int64_t, WaitKind) override {}
  void WaitForKey() override {}
};

class GraphStartTest : public ::testing::Test {
 protected:
  // Reading GraphResult discards any code left from earlier, since reading resets it to grOk.
  void SetUp() override {
    SetHost(&Fake);
    Machine().ModeOverride = -1;
    GraphResult();
  }
  void TearDown() override {
    // CloseGraph is called only when open, because calling it while closed sets grNoInitGraph; the
    // GraphResult call then clears whatever code the test left.
    if (GraphicsOpen()) CloseGraph();
    GraphResult();
    Machine().ModeOverride = -1;
    // The host is detached here because Fake is a member and is destroyed once the fixture ends.
    SetHost(nullptr);
  }
  FakeHost Fake;
};

TEST_F(GraphStartTest, ModesOpenTheirSizesWithAClearScreenAndDefaults) {
  struct Case {
    int Mode, Width, Height;
  };
  // Modes 0, 1 and 2 open 640x480, 800x600 and 1024x768; the refusal test shows mode 3 is
  // rejected.
  const Case Cases[] = {{0, 640, 480}, {1, 800, 600}, {2, 1024, 768}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Mode);
    // Driver names match without regard to case, and installing a known name again returns the
    // same number.
    int Driver = InstallUserDriver("VESA16", nullptr);
    int Mode = C.Mode;
    InitGraph(Driver, Mode, "");
    ASSERT_EQ(GraphResult(), grOk);
    EXPECT_TRUE(Fake.Open);
    EXPECT_EQ(Fake.OpenedWidth, C.Width);
    EXPECT_EQ(GetMaxX(), C.Width - 1);
    EXPECT_EQ(GetMaxY(), C.Height - 1);
    EXPECT_TRUE(SetPixels().empty());
    EXPECT_EQ(GetColor(), 15);
    // Default fill is solid white, default viewport the whole screen.
    Bar(0, 0, GetMaxX(), GetMaxY());
    EXPECT_EQ(At(0, 0), 15);
    EXPECT_EQ(At(C.Width - 1, C.Height - 1), 15);
    CloseGraph();
    EXPECT_FALSE(Fake.Open);
    EXPECT_FALSE(GraphicsOpen());
    // After closing, the framebuffer pointer is null, which is why helpers like At must not run
    // between tests without graphics.
    EXPECT_EQ(Screen().Pixels, nullptr);
  }
}

TEST_F(GraphStartTest, RefusalsGiveTheirCodesAndMessages) {
  int Vesa = InstallUserDriver("vesa16", nullptr);
  EXPECT_EQ(InstallUserDriver("Vesa16", nullptr), Vesa);  // same driver, same number
  int Other = InstallUserDriver("svga256", nullptr);
  EXPECT_NE(Other, Vesa);

  int Mode = 1;
  // An installed but unsupported driver is refused with grFileNotFound before any display is
  // opened.
  InitGraph(Other, Mode, "");
  EXPECT_EQ(GraphResult(), grFileNotFound);
  EXPECT_EQ(GraphResult(), grOk);  // reading resets it
  EXPECT_FALSE(GraphicsOpen());

  // Mode 3 is past the last mode, so the display is never opened.
  Mode = 3;
  InitGraph(Vesa, Mode, "");
  EXPECT_EQ(GraphResult(), grInvalidMode);
  EXPECT_FALSE(Fake.Open);

  // The host fails to open: the result is grNotDetected and the host's error text is kept for
  // GraphErrorMsg.
  Fake.Fails = true;
  Mode = 1;
  InitGraph(Vesa, Mode, "");
  EXPECT_EQ(GraphResult(), grNotDetected);
  EXPECT_FALSE(GraphicsOpen());
  EXPECT_NE(GraphErrorMsg(grNotDetected).find("the fake display is broken"), std::string::npos);

  // Every code has its own text.
  std::set<std::string> Texts;
  // Eight codes produce eight distinct texts, so no two codes share a message.
  for (int Code : {grOk, grNoInitGraph, grNotDetected, grFileNotFound, grInvalidDriver,
                   grInvalidMode, grError, grFontNotFound})
    Texts.insert(GraphErrorMsg(Code));
  EXPECT_EQ(Texts.size(), 8u);
}

TEST_F(GraphStartTest, ModeOverrideWinsOverTheRequestedMode) {
  // A non-negative override replaces the requested mode and is written back into Mode, which
  // InitGraph takes by reference.
  Machine().ModeOverride = 2;
  int Driver = InstallUserDriver("vesa16", nullptr);
  int Mode = 1;
  InitGraph(Driver, Mode, "");
  ASSERT_EQ(GraphResult(), grOk);
  EXPECT_EQ(Mode, 2);
  EXPECT_EQ(GetMaxX(), 1023);
}

// Detect callbacks return a mode number, or grError when no display is found.
int DetectMode0() {
  return 0;
}
int DetectNothing() {
  return grError;
}

TEST_F(GraphStartTest, AutodetectAsksTheInstalledDriver) {
  InstallUserDriver("vesa16", DetectMode0);
  // Driver = Detect makes InitGraph ask the callback; its answer 0 replaces the requested 2,
  // giving a 640-wide screen.
  int Driver = Detect, Mode = 2;
  InitGraph(Driver, Mode, "");
  ASSERT_EQ(GraphResult(), grOk);
  EXPECT_EQ(Mode, 0);
  EXPECT_EQ(GetMaxX(), 639);
  CloseGraph();

  // Installing the same name again replaces its callback; a callback returning grError leads to
  // grNotDetected.
  InstallUserDriver("vesa16", DetectNothing);
  Driver = Detect;
  InitGraph(Driver, Mode, "");
  EXPECT_EQ(GraphResult(), grNotDetected);
  // Leaves vesa16 without a detect callback again, as the other tests install it.
  InstallUserDriver("vesa16", nullptr);
}

TEST_F(GraphStartTest, DetectGraphReportsVga) {
  int Driver = 0, Mode = 0;
  // DetectGraph answers without opening graphics: driver VGA, mode 2.
  DetectGraph(Driver, Mode);
  EXPECT_EQ(Driver, VGA);
  EXPECT_EQ(Mode, 2);
}

TEST_F(GraphStartTest, OperationsBeforeInitGraphDoNothing) {
  ASSERT_FALSE(GraphicsOpen());
  // While closed, each operation must refuse with grNoInitGraph; reading the result after each one
  // stops a code from carrying into the next check.
  const std::function<void()> Operations[] = {
      [] { SetViewPort(0, 0, 10, 10, true); },
      [] { PutPixel(1, 1, 3); },
      [] { Line(0, 0, 100, 100); },
      [] { Rectangle(0, 0, 10, 10); },
      [] { Bar(0, 0, 10, 10); },
      [] { Ellipse(50, 50, 0, 360, 20, 20); },
      [] { FloodFill(1, 1, 15); },
      [] { OutTextXY(0, 0, "text"); },
      [] {
        // 64 bytes is more than a 4x4 image needs: 6 + 4 planes x 1 byte x 4 rows = 22.
        uint8_t Buffer[64] = {};
        GetImage(0, 0, 3, 3, Buffer);
        PutImage(0, 0, Buffer, CopyPut);
      },
      [] { CloseGraph(); },
  };
  for (const auto& Operation : Operations) {
    Operation();
    EXPECT_EQ(GraphResult(), grNoInitGraph);
  }
  // GetPixel reads 0 while graphics are closed.
  EXPECT_EQ(GetPixel(1, 1), 0);
}

// Drawing tests run on the headless host in mode 1 (800x600).
class GraphTest : public testing::ToolkitTest {};

TEST_F(GraphTest, ColoursUseTheirLowFourBits) {
  // Only the low four bits count: 62 & 15 = 14, 56 & 15 = 8 and 17 & 15 = 1.
  PutPixel(5, 5, 62);
  EXPECT_EQ(At(5, 5), 14);
  SetColor(56);
  EXPECT_EQ(GetColor(), 8);
  Line(0, 10, 9, 10);
  EXPECT_EQ(At(9, 10), 8);
  SetFillStyle(SolidFill, 17);
  Bar(20, 20, 21, 21);
  EXPECT_EQ(At(21, 21), 1);
}

TEST_F(GraphTest, PixelsCountFromTheViewport) {
  // The viewport spans screen 100..199 by 50..149, so relative (0,0) lands at (100,50) and (99,99)
  // at (199,149); relative (100,50) would be screen (200,100), past the right edge, and is
  // dropped.
  SetViewPort(100, 50, 199, 149, true);
  PutPixel(0, 0, 4);
  PutPixel(99, 99, 5);
  PutPixel(100, 50, 6);  // outside the viewport: clipped
  EXPECT_EQ(At(100, 50), 4);
  EXPECT_EQ(At(199, 149), 5);
  EXPECT_EQ(At(200, 100), 0);
  EXPECT_EQ(GetPixel(0, 0), 4);
  // Reads off the screen give 0 and must not overflow even at INT_MAX.
  EXPECT_EQ(GetPixel(-1000, 0), 0);  // off the screen
  EXPECT_EQ(GetPixel(INT_MAX, INT_MAX), 0);
}

TEST_F(GraphTest, LineIncludesBothEndsAndIsTheSameBothWays) {
  struct Case {
    int X1, Y1, X2, Y2;
  };
  // A single point, horizontal, vertical, shallow and steep slopes in both directions, and a line
  // touching the screen edge at x = 0.
  const Case Cases[] = {
      {10, 10, 10, 10}, {10, 10, 50, 10}, {10, 10, 10, 50}, {10, 10, 50, 23},
      {50, 23, 10, 10}, {10, 50, 23, 10}, {0, 0, 30, 30},   {30, 0, 0, 13},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(::testing::Message() << C.X1 << "," << C.Y1 << " " << C.X2 << "," << C.Y2);
    Line(C.X1, C.Y1, C.X2, C.Y2);
    std::set<Pixel> Forward = SetPixels();
    EXPECT_TRUE(Forward.count({C.X1, C.Y1}));
    EXPECT_TRUE(Forward.count({C.X2, C.Y2}));
    // One pixel per step of the longer axis, each step moving by one.
    const size_t Steps = size_t(std::max(std::abs(C.X2 - C.X1), std::abs(C.Y2 - C.Y1))) + 1;
    EXPECT_EQ(Forward.size(), Steps);
    ClearScreen();
    Line(C.X2, C.Y2, C.X1, C.Y1);
    // Drawing the same line the other way must choose exactly the same pixels.
    EXPECT_EQ(SetPixels(), Forward);
    ClearScreen();
  }
}

TEST_F(GraphTest, DottedLineIsTwoOnTwoOffFromItsStart) {
  // The pattern argument 0 is not used for DottedLn; the dots are two on, two off.
  SetLineStyle(DottedLn, 0, NormWidth);
  Line(0, 0, 15, 0);
  // Drawn right to left, so x = 15 and 14 are on and 13 and 12 are off.
  Line(15, 2, 0, 2);  // the pattern starts at the first point given
  for (int X = 0; X < 16; ++X) {
    EXPECT_EQ(At(X, 0) != 0, X % 4 < 2) << X;
    EXPECT_EQ(At(15 - X, 2) != 0, X % 4 < 2) << X;
  }
}

TEST_F(GraphTest, ThickLinesAreThreePixelsAcrossTheirDirection) {
  SetLineStyle(SolidLn, 0, ThickWidth);
  // 11 columns by 3 rows gives the 33 pixels counted below.
  Line(10, 10, 20, 10);  // horizontal: rows 9..11
  EXPECT_EQ(SetPixels().size(), 33u);
  for (int X = 10; X <= 20; ++X)
    for (int Y = 9; Y <= 11; ++Y) EXPECT_EQ(At(X, Y), 15);
  ClearScreen();
  // Steep line, dx 2 over dy 20: the thickness is added sideways, so each row holds exactly three
  // pixels within the scanned columns 45..60.
  Line(50, 10, 52, 30);  // mostly vertical: three columns per row
  for (int Y = 10; Y <= 30; ++Y) {
    int Count = 0;
    for (int X = 45; X <= 60; ++X) Count += At(X, Y) != 0;
    EXPECT_EQ(Count, 3) << Y;
  }
}

// Draws with exclusive-or twice; the screen must come back exactly, and the
// first drawing must show every pixel the copy-mode drawing shows.
TEST_F(GraphTest, ExclusiveOrTwiceRestoresTheScreen) {
  struct Case {
    const char* Name;
    int Style, Thickness;
    bool IsRectangle;
    int X1, Y1, X2, Y2;
  };
  // The thick and flat cases make the bands of opposite edges overlap, as rows 29..31 and 31..33
  // do for the flat one; a pixel written twice in one drawing would cancel itself and fail the
  // check below.
  const Case Cases[] = {
      {"thin line", SolidLn, NormWidth, false, 10, 10, 200, 77},
      {"thick line", SolidLn, ThickWidth, false, 10, 10, 77, 200},
      {"dotted line", DottedLn, NormWidth, false, 300, 10, 10, 100},
      {"thin rectangle", SolidLn, NormWidth, true, 20, 30, 120, 90},
      {"thick rectangle", SolidLn, ThickWidth, true, 120, 90, 20, 30},
      {"flat thick rectangle", SolidLn, ThickWidth, true, 20, 30, 120, 32},
      {"dotted thick rectangle", DottedLn, ThickWidth, true, 20, 30, 121, 91},
  };
  auto Draw = [](const Case& C) {
    if (C.IsRectangle)
      Rectangle(C.X1, C.Y1, C.X2, C.Y2);
    else
      Line(C.X1, C.Y1, C.X2, C.Y2);
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    SetLineStyle(C.Style, 0, C.Thickness);
    SetColor(14);
    SetWriteMode(CopyPut);
    Draw(C);
    // Drawn in colour 14 on a blank screen, so every pixel of the shape is nonzero and lands in
    // the set.
    const std::set<Pixel> Copied = SetPixels();
    ClearScreen();

    // A background with some colour under part of the shape.
    SetFillStyle(SolidFill, 9);
    // Colour 9 under part of each shape, so the check sees 9 ^ 14 = 7 there and 14 elsewhere.
    Bar(0, 0, 60, 60);
    const std::vector<uint8_t> Before = Snapshot();
    SetWriteMode(XorPut);
    Draw(C);
    for (const Pixel& P : Copied) {
      // 800 is the screen width in mode 1, matching the row-major layout of the snapshot.
      uint8_t Old = Before[size_t(P.second) * 800 + size_t(P.first)];
      EXPECT_EQ(At(P.first, P.second), Old ^ 14) << P.first << "," << P.second;
    }
    Draw(C);
    // The second exclusive-or drawing must restore every byte, not only those of the shape.
    EXPECT_EQ(Snapshot(), Before);
    SetWriteMode(CopyPut);
    ClearScreen();
  }
}

TEST_F(GraphTest, RectangleOutlineIncludesBothCorners) {
  SetColor(12);
  // Corners are given reversed; the outline spans 31 columns and 11 rows, so 2 x (31 + 11) - 4 =
  // 80 pixels, the four corners counted once.
  Rectangle(40, 30, 10, 20);  // corners in any order
  const std::set<Pixel> Pixels = SetPixels();
  EXPECT_EQ(Pixels.size(), size_t(2 * (31 + 11) - 4));
  for (Pixel P : {Pixel{10, 20}, Pixel{40, 20}, Pixel{10, 30}, Pixel{40, 30}})
    EXPECT_TRUE(Pixels.count(P));
  for (const Pixel& P : Pixels)
    EXPECT_TRUE(P.first == 10 || P.first == 40 || P.second == 20 || P.second == 30);
}

TEST_F(GraphTest, ThickRectangleIsABandCentredOnTheOutline) {
  SetLineStyle(SolidLn, 0, ThickWidth);
  // Each edge becomes a band three pixels wide centred on it: outer box 9..41 by 19..31 with the
  // hole 12..38 by 22..28.
  Rectangle(10, 20, 40, 30);
  std::set<Pixel> Expected;
  for (int Y = 19; Y <= 31; ++Y)
    for (int X = 9; X <= 41; ++X)
      if (!(X >= 12 && X <= 38 && Y >= 22 && Y <= 28)) Expected.insert({X, Y});
  EXPECT_EQ(SetPixels(), Expected);
}

TEST_F(GraphTest, BarFillsCornersInAnyOrderWithoutOutline) {
  SetColor(4);
  SetFillStyle(SolidFill, 2);
  // Only the fill colour 2 appears; the current colour 4 draws no outline. Corners are reversed,
  // still covering 10..30 by 5..25.
  Bar(30, 25, 10, 5);
  std::set<Pixel> Expected;
  for (int Y = 5; Y <= 25; ++Y)
    for (int X = 10; X <= 30; ++X) Expected.insert({X, Y});
  EXPECT_EQ(SetPixels(), Expected);
  EXPECT_EQ(At(10, 5), 2);
  // An empty fill paints colour 0 over 10..20, leaving column 21 from the first bar.
  SetFillStyle(EmptyFill, 2);  // empty fill paints the background colour
  Bar(10, 5, 20, 25);
  EXPECT_EQ(At(10, 5), 0);
  EXPECT_EQ(At(21, 5), 2);
}

// Each operation drawn far too large in a small viewport touches exactly the
// viewport, both corners included, and nothing else.
TEST_F(GraphTest, EverythingClipsToTheViewportBothCornersIncluded) {
  struct Case {
    const char* Name;
    std::function<void()> Draw;
    std::vector<Pixel> MustBeSet;  // relative to the screen
  };
  // The viewport is screen 100..140 by 50..80. Relative (0,0) is (100,50); the diagonal reaches
  // the bottom row at relative (30,30), screen (130,80). The ellipse of radius 100 lies wholly
  // outside the viewport, so it must leave nothing, and the huge cases only check that extreme
  // coordinates stay in bounds.
  const Case Cases[] = {
      {"bar", [] { Bar(-1000, -1000, 5000, 5000); }, {{100, 50}, {140, 80}}},
      {"line", [] { Line(-1000, 0, 5000, 0); }, {{100, 50}, {140, 50}}},
      {"diagonal line", [] { Line(-100, -100, 100000, 100000); }, {{100, 50}, {130, 80}}},
      {"huge line", [] { Line(INT_MIN, INT_MIN / 2, INT_MAX, INT_MAX / 2); }, {}},
      {"rectangle", [] { Rectangle(0, 0, 40, 30); }, {{100, 50}, {140, 80}, {140, 50}}},
      {"thick rectangle",
       [] {
         SetLineStyle(SolidLn, 0, ThickWidth);
         Rectangle(0, 0, 40, 30);
       },
       {{100, 50}, {140, 80}}},
      {"ellipse", [] { Ellipse(20, 15, 0, 360, 100, 100); }, {}},
      {"huge ellipse", [] { Ellipse(0, 0, 0, 360, INT_MAX, INT_MAX); }, {}},
      {"flood fill", [] { FloodFill(5, 5, 15); }, {{100, 50}, {140, 80}}},
      {"text", [] { OutTextXY(-4, -4, "\xDB\xDB\xDB\xDB\xDB\xDB\xDB"); }, {{100, 50}}},
      {"pixel", [] { PutPixel(40, 30, 7); }, {{140, 80}}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    SetViewPort(100, 50, 140, 80, true);
    C.Draw();
    // Put back because the thick rectangle case changes the line style and ClearScreen does not
    // reset it.
    SetLineStyle(SolidLn, 0, NormWidth);
    for (const Pixel& P : SetPixels())
      EXPECT_TRUE(P.first >= 100 && P.first <= 140 && P.second >= 50 && P.second <= 80)
          << P.first << "," << P.second;
    for (const Pixel& P : C.MustBeSet) EXPECT_NE(At(P.first, P.second), 0);
    ClearScreen();
  }
}

TEST_F(GraphTest, ViewportsPartlyOffTheScreenAndClipOffAreSafe) {
  // Relative (60,60) is screen (10,10); the bar is cut by the screen at 799,599 rather than by the
  // viewport.
  SetViewPort(-50, -50, 100000, 100000, true);
  Bar(60, 60, INT_MAX, INT_MAX);  // from screen (10, 10) on
  EXPECT_EQ(At(9, 9), 0);
  EXPECT_EQ(At(10, 10), 15);
  EXPECT_EQ(At(799, 599), 15);
  ClearScreen();

  // Clip off: only the screen bounds clip; coordinates still count from the viewport.
  SetViewPort(10, 10, 20, 20, false);
  Line(0, 0, 100, 0);
  EXPECT_EQ(At(110, 10), 15);
  // Relative columns -100..-5 are screen -90..5; only the on-screen columns 0..5 are painted, on
  // every row.
  Bar(-100, -100, -5, 2000);  // screen columns 0..5, every row
  EXPECT_EQ(At(0, 599), 15);
  EXPECT_EQ(At(5, 0), 15);
  EXPECT_EQ(At(6, 0), 0);
  SetFillStyle(SolidFill, 3);
  // Seed at screen (510,510); the fill spreads over everything not colour 15, but not into the
  // white line and bar.
  FloodFill(500, 500, 15);  // spreads over the whole screen but the white
  EXPECT_EQ(At(799, 599), 3);
  EXPECT_EQ(At(6, 0), 3);
  EXPECT_EQ(At(5, 0), 15);
  EXPECT_EQ(At(110, 10), 15);
}

TEST_F(GraphTest, QuarterArcRunsFromThreeToTwelveOClock) {
  // Angles run counter-clockwise from three o'clock with y growing downward: 0 degrees is
  // (260,200) and 90 degrees is (200,160).
  Ellipse(200, 200, 0, 90, 60, 40);
  const std::set<Pixel> Pixels = SetPixels();
  EXPECT_TRUE(Pixels.count({260, 200}));
  EXPECT_TRUE(Pixels.count({200, 160}));
  for (const Pixel& P : Pixels) {
    EXPECT_LE(P.second, 200) << "below the centre";
    EXPECT_GE(P.first, 200) << "left of the centre";
  }
}

TEST_F(GraphTest, ArcsCoverTheirAnglesOnly) {
  struct Case {
    int Start, End;
    bool Right, Top, Left, Bottom;  // which extreme points are drawn
  };
  // The 270..90 case wraps through 0; for 45..45 no extreme point may be drawn, yet the
  // empty-screen check below shows at least one pixel is.
  const Case Cases[] = {
      {0, 360, true, true, true, true},     {90, 180, false, true, true, false},
      {180, 270, false, false, true, true}, {270, 90, true, true, false, true},
      {0, 180, true, true, true, false},    {45, 45, false, false, false, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(::testing::Message() << C.Start << ".." << C.End);
    Ellipse(300, 300, C.Start, C.End, 100, 50);
    EXPECT_EQ(At(400, 300) != 0, C.Right);
    EXPECT_EQ(At(300, 250) != 0, C.Top);
    EXPECT_EQ(At(200, 300) != 0, C.Left);
    EXPECT_EQ(At(300, 350) != 0, C.Bottom);
    EXPECT_FALSE(SetPixels().empty());
    ClearScreen();
  }
}

// A closed ellipse has no gap a fill could leak through, even when large.
TEST_F(GraphTest, ClosedEllipsesHoldAFloodFill) {
  struct Case {
    int XRadius, YRadius;
  };
  // The largest case almost fills the screen, from 10..790 by 10..590.
  const Case Cases[] = {{1, 1}, {3, 2}, {50, 50}, {150, 20}, {20, 250}, {390, 290}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(::testing::Message() << C.XRadius << "x" << C.YRadius);
    SetColor(5);
    Ellipse(400, 300, 0, 360, C.XRadius, C.YRadius);
    // The 1x1 ellipse gets no fill check; only its four extreme points are checked below.
    if (C.XRadius > 1) {
      SetFillStyle(SolidFill, 3);
      // Seeded outside with border 5: the fill must reach the far corner, and any gap in the
      // outline would let it reach the centre.
      FloodFill(0, 0, 5);  // outside
      EXPECT_EQ(At(400, 300), 0) << "fill leaked into the ellipse";
      EXPECT_EQ(At(799, 599), 3);
    }
    EXPECT_EQ(At(400 + C.XRadius, 300), 5);
    EXPECT_EQ(At(400, 300 - C.YRadius), 5);
    EXPECT_EQ(At(400 - C.XRadius, 300), 5);
    EXPECT_EQ(At(400, 300 + C.YRadius), 5);
    ClearScreen();
  }
}

TEST_F(GraphTest, FloodFillStopsAtTheBorderColour) {
  SetColor(8);
  Rectangle(10, 10, 50, 40);
  Line(10, 25, 50, 25);  // splits the box in two
  SetFillStyle(SolidFill, 2);
  // The border colour is masked too: 56 & 15 = 8.
  FloodFill(20, 15, 56);  // 56 is colour 8
  for (int Y = 11; Y <= 24; ++Y)
    for (int X = 11; X <= 49; ++X) ASSERT_EQ(At(X, Y), 2) << X << "," << Y;
  for (int Y = 26; Y <= 39; ++Y)
    for (int X = 11; X <= 49; ++X) ASSERT_EQ(At(X, Y), 0) << X << "," << Y;
  EXPECT_EQ(At(10, 10), 8);  // the border stays
  EXPECT_EQ(At(30, 25), 8);
  EXPECT_EQ(At(9, 9), 0);  // outside untouched
  EXPECT_EQ(At(51, 41), 0);
}

TEST_F(GraphTest, FloodFillRepaintsEveryNonBorderPixel) {
  SetColor(8);
  Rectangle(10, 10, 50, 40);
  // A colour-4 pixel inside is not the border colour, so the fill repaints it as well.
  PutPixel(30, 30, 4);
  SetFillStyle(SolidFill, 2);
  FloodFill(20, 15, 8);
  // The inside, the odd pixel included, is the fill colour now.
  for (int Y = 11; Y <= 39; ++Y)
    for (int X = 11; X <= 49; ++X) ASSERT_EQ(At(X, Y), 2) << X << "," << Y;
}

TEST_F(GraphTest, FloodFillWithTheInteriorColourEnds) {
  SetColor(8);
  Rectangle(10, 10, 50, 40);
  SetFillStyle(SolidFill, 0);
  // Fill colour equals the interior: the call must still return, and the pixel stays 0.
  FloodFill(20, 20, 8);  // fill colour = interior colour
  EXPECT_EQ(At(20, 20), 0);
  SetFillStyle(SolidFill, 8);
  // Fill colour equals the border: the inside turns 8 but nothing outside the box changes.
  FloodFill(20, 20, 8);  // fill colour = border colour
  EXPECT_EQ(At(20, 20), 8);
  EXPECT_EQ(At(5, 5), 0);
}

TEST_F(GraphTest, FloodFillSeededOnTheBorderOrOutsideTheViewportDoesNothing) {
  SetColor(8);
  Rectangle(10, 10, 50, 40);
  const std::vector<uint8_t> Before = Snapshot();
  SetFillStyle(SolidFill, 2);
  // (10,20) lies on the left edge of the box, which is border colour, so nothing is painted.
  FloodFill(10, 20, 8);
  EXPECT_EQ(Snapshot(), Before);
  SetViewPort(100, 100, 200, 200, true);
  FloodFill(-50, -50, 8);
  // Relative (-50,-50) and (101,0), screen (201,100), both lie outside the viewport 100..200 by
  // 100..200.
  FloodFill(101, 0, 8);
  EXPECT_EQ(Snapshot(), Before);
}

TEST_F(GraphTest, FloodFillStaysInTheViewport) {
  // The whole screen is blank, so only the viewport bounds the fill: 101 by 51 pixels.
  SetViewPort(100, 100, 200, 150, true);
  SetFillStyle(SolidFill, 6);
  FloodFill(10, 10, 15);
  std::set<Pixel> Expected;
  for (int Y = 100; Y <= 150; ++Y)
    for (int X = 100; X <= 200; ++X) Expected.insert({X, Y});
  EXPECT_EQ(SetPixels(), Expected);
}

TEST_F(GraphTest, FloodFillInsideAnEllipseAndInTheRingBetweenTwo) {
  SetColor(11);
  Ellipse(300, 200, 0, 360, 100, 60);
  Ellipse(300, 200, 0, 360, 50, 30);
  SetFillStyle(SolidFill, 4);
  // x 375 lies between the inner radius 50 and the outer 100; (300,155) is likewise between the
  // inner top at 170 and the outer top at 140.
  FloodFill(300 + 75, 200, 11);  // the ring
  EXPECT_EQ(At(300 + 75, 200), 4);
  EXPECT_EQ(At(300 - 75, 200), 4);
  EXPECT_EQ(At(300, 200 - 45), 4);
  EXPECT_EQ(At(300, 200), 0);  // inner ellipse untouched
  EXPECT_EQ(At(300, 300), 0);  // outside untouched
  SetFillStyle(SolidFill, 13);
  FloodFill(300, 200, 11);  // the inner ellipse
  EXPECT_EQ(At(300, 200), 13);
  EXPECT_EQ(At(300 + 75, 200), 4);
}

// Size = 6 + 4 planes x bytes per row x rows, where a row is the width rounded up to 8 pixels:
// 17x17 gives 3 x 17 x 4 + 6 = 210, 8 pixels use one byte and 9 use two.
TEST_F(GraphTest, ImageSizeFollowsThePlaneLayout) {
  struct Case {
    int X1, Y1, X2, Y2;
    unsigned Size;
  };
  const Case Cases[] = {
      {0, 0, 0, 0, 6 + 4 * 1 * 1},
      {0, 0, 16, 16, 210},                 // 17 x 17
      {10, 10, 272, 28, 6 + 4 * 33 * 19},  // a 263 x 19 strip
      {272, 28, 10, 10, 6 + 4 * 33 * 19},  // corners in any order
      {0, 0, 7, 0, 6 + 4 * 1},
      {0, 0, 8, 0, 6 + 4 * 2},
  };
  for (const Case& C : Cases) EXPECT_EQ(ImageSize(C.X1, C.Y1, C.X2, C.Y2), C.Size);
}

TEST_F(GraphTest, GetImageWritesHeaderPlanesAndSpareBytes) {
  // Row 0: colours 5, 0, 10, 15, then 6 more pixels of 0; row 1: colour 8 at x = 9.
  PutPixel(100, 100, 5);
  PutPixel(102, 100, 10);
  PutPixel(103, 100, 15);
  PutPixel(109, 101, 8);
  // ImageSize here is 6 + 4 x 2 x 2 = 22; four extra guard bytes of 0xEE show whether anything is
  // written past it.
  std::vector<uint8_t> Image(ImageSize(100, 100, 109, 101) + 4, 0xEE);
  GetImage(100, 100, 109, 101, Image.data());
  // The header holds width - 1 and height - 1 in two bytes each.
  EXPECT_EQ(Image[0], 9);  // width - 1
  EXPECT_EQ(Image[1], 0);
  EXPECT_EQ(Image[2], 1);  // height - 1
  EXPECT_EQ(Image[3], 0);
  // Row 0 planes, 2 bytes each: bit 7 of the first byte is x = 0.
  const uint8_t Row0[8] = {0x90, 0x00, 0x30, 0x00, 0x90, 0x00, 0x30, 0x00};
  const uint8_t Row1[8] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40};
  EXPECT_EQ(0, std::memcmp(&Image[4], Row0, 8));
  EXPECT_EQ(0, std::memcmp(&Image[12], Row1, 8));
  EXPECT_EQ(Image[20], 0);  // spare bytes
  EXPECT_EQ(Image[21], 0);
  EXPECT_EQ(Image[22], 0xEE);  // nothing written past ImageSize
}

TEST_F(GraphTest, ImagesRoundTripAndXorTwiceRestores) {
  struct Case {
    int X, Y, Width, Height;
  };
  // A width that is not a multiple of 8, a wide strip, a single pixel, and a block in the screen's
  // bottom-right corner.
  const Case Cases[] = {{3, 7, 17, 17}, {101, 37, 263, 19}, {0, 0, 1, 1}, {790, 590, 10, 10}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(::testing::Message() << C.Width << "x" << C.Height);
    for (int Y = 0; Y < C.Height; ++Y)
      for (int X = 0; X < C.Width; ++X) PutPixel(C.X + X, C.Y + Y, (X * 7 + Y * 3 + X * Y) & 15);
    const std::vector<uint8_t> Drawn = Snapshot();
    std::vector<uint8_t> Image(ImageSize(C.X, C.Y, C.X + C.Width - 1, C.Y + C.Height - 1));
    GetImage(C.X, C.Y, C.X + C.Width - 1, C.Y + C.Height - 1, Image.data());
    ClearScreen();
    PutImage(C.X, C.Y, Image.data(), CopyPut);
    EXPECT_EQ(Snapshot(), Drawn);
    // Exclusive-or onto the identical picture clears every pixel to 0.
    PutImage(C.X, C.Y, Image.data(), XorPut);
    EXPECT_TRUE(SetPixels().empty());
    PutImage(C.X, C.Y, Image.data(), XorPut);
    EXPECT_EQ(Snapshot(), Drawn);
    ClearScreen();
  }
}

TEST_F(GraphTest, ImagesOffTheScreenReadZeroAndPutClipsToTheViewport) {
  SetFillStyle(SolidFill, 9);
  Bar(0, 0, 799, 599);
  // The source rectangle is half off the screen: off-screen pixels are read as 0, and screen
  // pixels 0..3 as colour 9.
  std::vector<uint8_t> Image(ImageSize(-4, -4, 3, 3));
  GetImage(-4, -4, 3, 3, Image.data());
  ClearScreen();
  PutImage(10, 10, Image.data(), CopyPut);
  for (int Y = 0; Y < 8; ++Y)
    for (int X = 0; X < 8; ++X) EXPECT_EQ(At(10 + X, 10 + Y), X >= 4 && Y >= 4 ? 9 : 0);
  ClearScreen();

  // Put relative to the viewport and cut at both of its corners.
  Bar(0, 0, 799, 599);
  std::vector<uint8_t> Block(ImageSize(0, 0, 19, 19));
  GetImage(0, 0, 19, 19, Block.data());
  ClearScreen();
  SetViewPort(200, 200, 209, 209, true);
  // A 20x20 block put at relative (-5,-5) covers -5..14 and is cut to the viewport's 0..9, which
  // is screen 200..209.
  PutImage(-5, -5, Block.data(), CopyPut);
  std::set<Pixel> Expected;
  for (int Y = 200; Y <= 209; ++Y)
    for (int X = 200; X <= 209; ++X) Expected.insert({X, Y});
  EXPECT_EQ(SetPixels(), Expected);
  PutImage(INT_MAX / 2, INT_MIN / 2, Block.data(), CopyPut);  // far away: nothing, no crash
  EXPECT_EQ(SetPixels(), Expected);
}

TEST_F(GraphTest, ScreenGenerationMovesWithEveryDrawing) {
  const std::function<void()> Operations[] = {
      [] { PutPixel(1, 1, 3); },
      [] { Line(0, 0, 10, 10); },
      [] { Rectangle(0, 0, 10, 10); },
      [] { Bar(0, 0, 10, 10); },
      [] { Ellipse(50, 50, 0, 360, 20, 20); },
      [] { FloodFill(100, 100, 15); },
      [] { OutTextXY(0, 0, "A"); },
      [] {
        uint8_t Buffer[64] = {};
        GetImage(0, 0, 3, 3, Buffer);
        PutImage(20, 20, Buffer, CopyPut);
      },
  };
  for (const auto& Operation : Operations) {
    // Each drawing operation must raise the generation counter, including the get-and-put image
    // pair.
    const uint64_t Before = ScreenGeneration();
    Operation();
    EXPECT_GT(ScreenGeneration(), Before);
  }
}

TEST(GraphPalette, IsTheStandardSixteenColours) {
  // Only six of the sixteen entries are checked, each as a 24-bit colour value.
  EXPECT_EQ(Palette[0], 0x000000u);
  EXPECT_EQ(Palette[1], 0x0000AAu);
  EXPECT_EQ(Palette[6], 0xAA5500u);
  EXPECT_EQ(Palette[8], 0x555555u);
  EXPECT_EQ(Palette[14], 0xFFFF55u);
  EXPECT_EQ(Palette[15], 0xFFFFFFu);
}

}  // namespace
}  // namespace dravo::platform
