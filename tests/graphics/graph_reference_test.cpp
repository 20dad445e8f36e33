// The drawing library's fast paths against plain pixel-by-pixel versions on
// seeded random input: flood fill, bitmap text, images and the conversion of the
// framebuffer to 32-bit pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "dravo/graphics/graph.h"
#include "graphics/cpu_features_internal.h"
#include "graphics/font_bitmap.h"
#include "graphics/graph_internal.h"
#include "support/test_env.h"

namespace dravo::platform {
namespace {

// Each case runs with the widest kernels the processor has and again with
// them turned off, so every path is compared on this machine.
class GraphReference : public testing::ToolkitTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    testing::ToolkitTest::SetUp();
    AllowWideKernels(GetParam());
  }
  void TearDown() override {
    AllowWideKernels(true);
    testing::ToolkitTest::TearDown();
  }
};
INSTANTIATE_TEST_SUITE_P(Kernels, GraphReference, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& Info) {
                           return Info.param ? "Widest" : "Narrower";
                         });

std::vector<uint8_t> Snapshot() {
  const Framebuffer S = Screen();
  return {S.Pixels, S.Pixels + size_t(S.Width) * size_t(S.Height)};
}

// Fills the screen with colours drawn from Colours, Border making up about
// BorderShare of the pixels.
void RandomScreen(std::mt19937& Random, uint8_t Border, double BorderShare) {
  const Framebuffer S = Screen();
  std::uniform_real_distribution<double> Share(0, 1);
  std::uniform_int_distribution<int> Colour(0, 15);
  for (size_t I = 0; I < size_t(S.Width) * size_t(S.Height); ++I) {
    int C = Colour(Random);
    if (C == Border) C = (C + 1) & 15;
    S.Pixels[I] = Share(Random) < BorderShare ? Border : uint8_t(C);
  }
}

struct Box {
  int X1, Y1, X2, Y2;  // inclusive, screen pixels
};

// Four-connected fill of the pixels that are not Border, from (X, Y), within
// Clip, one pixel at a time.
void ReferenceFill(std::vector<uint8_t>& Pixels, int Width, Box Clip, int X, int Y, uint8_t Border,
                   uint8_t Fill) {
  auto Index = [&](int PX, int PY) { return size_t(PY) * size_t(Width) + size_t(PX); };
  if (Pixels[Index(X, Y)] == Border) return;
  std::vector<bool> Seen(Pixels.size());
  std::vector<std::pair<int, int>> Todo{{X, Y}};
  Seen[Index(X, Y)] = true;
  while (!Todo.empty()) {
    auto [PX, PY] = Todo.back();
    Todo.pop_back();
    Pixels[Index(PX, PY)] = Fill;
    const std::pair<int, int> Next[] = {{PX - 1, PY}, {PX + 1, PY}, {PX, PY - 1}, {PX, PY + 1}};
    for (auto [NX, NY] : Next) {
      if (NX < Clip.X1 || NX > Clip.X2 || NY < Clip.Y1 || NY > Clip.Y2) continue;
      if (Seen[Index(NX, NY)] || Pixels[Index(NX, NY)] == Border) continue;
      Seen[Index(NX, NY)] = true;
      Todo.push_back({NX, NY});
    }
  }
}

// Random mazes of border pixels, random viewports, seeds and fill colours
// (the fill colour often occurs inside the region already).
TEST_P(GraphReference, FloodFillMatchesAPixelByPixelFill) {
  std::mt19937 Random(20261212);
  std::uniform_int_distribution<int> Colour(0, 15), X(0, 799), Y(0, 599);
  const double Shares[] = {0.0, 0.1, 0.3, 0.45};
  for (int Case = 0; Case < 24; ++Case) {
    SCOPED_TRACE(Case);
    const uint8_t Border = uint8_t(Colour(Random));
    RandomScreen(Random, Border, Shares[Case % 4]);
    int AX = X(Random), BX = X(Random), AY = Y(Random), BY = Y(Random);
    const Box Clip{std::min(AX, BX), std::min(AY, BY), std::max(AX, BX), std::max(AY, BY)};
    SetViewPort(Clip.X1, Clip.Y1, Clip.X2, Clip.Y2, true);
    const int SX = std::uniform_int_distribution<int>(Clip.X1, Clip.X2)(Random);
    const int SY = std::uniform_int_distribution<int>(Clip.Y1, Clip.Y2)(Random);
    const uint8_t Fill = uint8_t(Colour(Random));
    std::vector<uint8_t> Expected = Snapshot();
    ReferenceFill(Expected, 800, Clip, SX, SY, Border, Fill);
    SetFillStyle(SolidFill, Fill);
    FloodFill(SX - Clip.X1, SY - Clip.Y1, Border);
    ASSERT_EQ(Snapshot(), Expected);
  }
}

// Shapes that make the fill turn back: a serpentine of walls from the top and
// the bottom, diagonal walls whose ends cross the scan words one pixel a row,
// rings whose gaps alternate sides, each on random colours; in viewports that
// clip, the whole screen (the fill reaching its edges) and with the empty
// pattern, which paints colour 0.
TEST_P(GraphReference, FloodFillShapesMatchAPixelByPixelFill) {
  const Framebuffer S = Screen();
  auto Wall = [&](int X1, int Y1, int X2, int Y2, uint8_t Colour) {
    for (int Y = std::max(Y1, 0); Y <= std::min(Y2, S.Height - 1); ++Y)
      for (int X = std::max(X1, 0); X <= std::min(X2, S.Width - 1); ++X)
        S.Pixels[size_t(Y) * size_t(S.Width) + size_t(X)] = Colour;
  };
  enum Shape { Serpentine, Diagonals, Rings, Scattered };
  struct Case {
    const char* Name;
    Shape Walls;
    Box Clip;
    int SX, SY;  // screen pixels
    int Pattern;
  };
  const Case Cases[] = {
      {"serpentine, whole screen", Serpentine, {0, 0, 799, 599}, 5, 5, SolidFill},
      {"serpentine, clipped", Serpentine, {40, 30, 700, 560}, 300, 300, SolidFill},
      {"diagonals, whole screen", Diagonals, {0, 0, 799, 599}, 400, 300, SolidFill},
      {"diagonals, clipped", Diagonals, {63, 1, 640, 598}, 100, 100, SolidFill},
      {"rings from the centre", Rings, {0, 0, 799, 599}, 400, 300, SolidFill},
      {"rings from outside", Rings, {0, 0, 799, 599}, 799, 599, SolidFill},
      {"rings, empty pattern", Rings, {0, 0, 799, 599}, 400, 300, EmptyFill},
      {"scattered, edges", Scattered, {0, 0, 799, 599}, 0, 599, SolidFill},
      {"scattered, one row", Scattered, {0, 300, 799, 300}, 400, 300, SolidFill},
      {"scattered, one column", Scattered, {64, 0, 64, 599}, 64, 300, EmptyFill},
  };
  std::mt19937 Random(77);
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const uint8_t Border = 9;
    RandomScreen(Random, Border, C.Walls == Scattered ? 0.05 : 0.0);
    switch (C.Walls) {
      case Serpentine:  // walls every 32 pixels, ending on word edges
        for (int K = 1; K * 32 - 1 < 800; ++K)
          Wall(K * 32 - 1, K % 2 ? 0 : 12, K * 32 - 1, K % 2 ? 587 : 599, Border);
        break;
      case Diagonals:  // x - y = 48 k, one pixel wide, each with a gap
        for (int Y = 0; Y < 600; ++Y)
          for (int K = -12; K < 17; ++K)
            if (Y != 100 + 7 * (K + 12)) Wall(Y + 48 * K, Y, Y + 48 * K, Y, Border);
        break;
      case Rings:  // outlines 6 pixels apart, the gap on the left, then the right
        for (int I = 0; 6 * I < 280; ++I) {
          const int X1 = 6 * I + 10, Y1 = 6 * I + 10, X2 = 789 - 6 * I, Y2 = 589 - 6 * I;
          Wall(X1, Y1, X2, Y1, Border);
          Wall(X1, Y2, X2, Y2, Border);
          Wall(X1, Y1, X1, Y2, Border);
          Wall(X2, Y1, X2, Y2, Border);
          const int GapY = (Y1 + Y2) / 2;
          if (I % 2)
            Wall(X2, GapY, X2, GapY, 3);
          else
            Wall(X1, GapY, X1, GapY, 3);
        }
        break;
      case Scattered:
        break;
    }
    Wall(C.SX, C.SY, C.SX, C.SY, 4);  // the seed is never on the border
    SetViewPort(C.Clip.X1, C.Clip.Y1, C.Clip.X2, C.Clip.Y2, true);
    const uint8_t Fill = 6;
    std::vector<uint8_t> Expected = Snapshot();
    ReferenceFill(Expected, 800, C.Clip, C.SX, C.SY, Border, C.Pattern == EmptyFill ? 0 : Fill);
    SetFillStyle(C.Pattern, Fill);
    FloodFill(C.SX - C.Clip.X1, C.SY - C.Clip.Y1, Border);
    const std::vector<uint8_t> Got = Snapshot();
    const auto Diff = std::mismatch(Got.begin(), Got.end(), Expected.begin());
    ASSERT_TRUE(Diff.first == Got.end())
        << "first wrong pixel at x " << (Diff.first - Got.begin()) % 800 << ", y "
        << (Diff.first - Got.begin()) / 800;
  }
}

// Random characters at random places, partly outside random viewports.
TEST_P(GraphReference, BitmapTextMatchesAPixelByPixelGlyph) {
  std::mt19937 Random(4711);
  std::uniform_int_distribution<int> Byte(0, 255), Colour(0, 15), X(-20, 819), Y(-20, 619);
  for (int Case = 0; Case < 40; ++Case) {
    SCOPED_TRACE(Case);
    RandomScreen(Random, 0, 0.0);
    int AX = std::clamp(X(Random), 0, 799), BX = std::clamp(X(Random), 0, 799);
    int AY = std::clamp(Y(Random), 0, 599), BY = std::clamp(Y(Random), 0, 599);
    const Box Clip{std::min(AX, BX), std::min(AY, BY), std::max(AX, BX), std::max(AY, BY)};
    SetViewPort(Clip.X1, Clip.Y1, Clip.X2, Clip.Y2, true);
    std::string Text(size_t(1 + Byte(Random) % 40), ' ');
    for (char& Ch : Text) Ch = char(Byte(Random));
    const int TX = X(Random), TY = Y(Random);  // screen pixels
    const uint8_t Ink = uint8_t(Colour(Random));

    std::vector<uint8_t> Expected = Snapshot();
    for (size_t I = 0; I < Text.size(); ++I)
      for (int Row = 0; Row < 8; ++Row)
        for (int Col = 0; Col < 8; ++Col) {
          const int PX = TX + int(I) * 8 + Col, PY = TY + Row;
          if (PX < Clip.X1 || PX > Clip.X2 || PY < Clip.Y1 || PY > Clip.Y2) continue;
          if (FontBitmap8x8[static_cast<unsigned char>(Text[I])][Row] & (0x80 >> Col))
            Expected[size_t(PY) * 800 + size_t(PX)] = Ink;
        }
    SetColor(Ink);
    OutTextXY(TX - Clip.X1, TY - Clip.Y1, Text);
    ASSERT_EQ(Snapshot(), Expected);
  }
}

// Random rectangles, some partly off the screen, at random offsets; then
// the image put back at random places in random viewports, in copy mode and
// exclusive-or mode.
TEST_P(GraphReference, ImagesMatchAPixelByPixelPlaneLayout) {
  std::mt19937 Random(1234);
  std::uniform_int_distribution<int> X(-40, 839), Y(-40, 639), Size(1, 90);
  for (int Case = 0; Case < 40; ++Case) {
    SCOPED_TRACE(Case);
    SetViewPort(0, 0, 799, 599, true);
    RandomScreen(Random, 0, 0.0);
    const int L = X(Random), T = Y(Random), W = Size(Random) * (Case % 4 == 0 ? 5 : 1),
              H = Size(Random);
    const size_t PlaneBytes = size_t(W + 7) / 8;
    std::vector<uint8_t> Expected(6 + 4 * PlaneBytes * size_t(H), 0);
    Expected[0] = uint8_t((W - 1) & 0xFF);
    Expected[1] = uint8_t((W - 1) >> 8);
    Expected[2] = uint8_t((H - 1) & 0xFF);
    const std::vector<uint8_t> Before = Snapshot();
    for (int R = 0; R < H; ++R)
      for (int C = 0; C < W; ++C) {
        const int PX = L + C, PY = T + R;
        const bool On = PX >= 0 && PX < 800 && PY >= 0 && PY < 600;
        const uint8_t Colour = On ? Before[size_t(PY) * 800 + size_t(PX)] : 0;
        for (int Plane = 0; Plane < 4; ++Plane)
          if (Colour & (1 << Plane))
            Expected[4 + (size_t(R) * 4 + size_t(Plane)) * PlaneBytes + size_t(C) / 8] |=
                uint8_t(0x80 >> (C % 8));
      }
    std::vector<uint8_t> Image(ImageSize(L, T, L + W - 1, T + H - 1), 0xAA);
    ASSERT_EQ(Image.size(), Expected.size());
    GetImage(L, T, L + W - 1, T + H - 1, Image.data());
    ASSERT_EQ(Image, Expected);

    int AX = std::clamp(X(Random), 0, 799), BX = std::clamp(X(Random), 0, 799);
    int AY = std::clamp(Y(Random), 0, 599), BY = std::clamp(Y(Random), 0, 599);
    const Box Clip{std::min(AX, BX), std::min(AY, BY), std::max(AX, BX), std::max(AY, BY)};
    SetViewPort(Clip.X1, Clip.Y1, Clip.X2, Clip.Y2, true);
    const int PutX = X(Random), PutY = Y(Random);  // screen pixels
    const int Mode = Case % 2 ? XorPut : CopyPut;
    RandomScreen(Random, 0, 0.0);
    std::vector<uint8_t> After = Snapshot();
    for (int R = 0; R < H; ++R)
      for (int C = 0; C < W; ++C) {
        const int PX = PutX + C, PY = PutY + R;
        if (PX < Clip.X1 || PX > Clip.X2 || PY < Clip.Y1 || PY > Clip.Y2) continue;
        const int SX = L + C, SY = T + R;
        const bool On = SX >= 0 && SX < 800 && SY >= 0 && SY < 600;
        const uint8_t Colour = On ? Before[size_t(SY) * 800 + size_t(SX)] : 0;
        uint8_t& Pixel = After[size_t(PY) * 800 + size_t(PX)];
        Pixel = Mode == XorPut ? uint8_t(Pixel ^ Colour) : Colour;
      }
    PutImage(PutX - Clip.X1, PutY - Clip.Y1, Image.data(), Mode);
    ASSERT_EQ(Snapshot(), After);
  }
}

// Odd widths, rows wider than the picture, colour numbers with high bits set.
class GraphReferenceConvert : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { AllowWideKernels(GetParam()); }
  void TearDown() override { AllowWideKernels(true); }
};
INSTANTIATE_TEST_SUITE_P(Kernels, GraphReferenceConvert, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& Info) {
                           return Info.param ? "Widest" : "Narrower";
                         });

TEST_P(GraphReferenceConvert, ConvertFrameMatchesAPerPixelLookup) {
  std::mt19937 Random(99);
  std::uniform_int_distribution<int> Byte(0, 255), Size(1, 61);
  uint32_t Colours[16];
  for (uint32_t& C : Colours) C = uint32_t(Random());
  for (int Case = 0; Case < 30; ++Case) {
    SCOPED_TRACE(Case);
    const int W = Size(Random), H = Size(Random), PitchPixels = W + Case % 3;
    std::vector<uint8_t> Pixels(size_t(W) * size_t(H));
    for (uint8_t& P : Pixels) P = uint8_t(Byte(Random));
    std::vector<uint32_t> Out(size_t(PitchPixels) * size_t(H), 0xDEADBEEF), Expected = Out;
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X)
        Expected[size_t(Y) * size_t(PitchPixels) + size_t(X)] =
            Colours[Pixels[size_t(Y) * size_t(W) + size_t(X)] & 15];
    ConvertFrame(Framebuffer{W, H, Pixels.data()}, Colours, Out.data(), size_t(PitchPixels) * 4);
    ASSERT_EQ(Out, Expected);
  }
}

}  // namespace
}  // namespace dravo::platform
