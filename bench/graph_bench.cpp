// Speed of the drawing library's main operations. Each benchmark reports the
// bytes (pixels) it touches per second and, measured in the same run, how many
// times longer it takes than a memset or memcpy of the same bytes
// ("vs_memset" / "vs_memcpy", 1.0 = as fast as the machine can move memory).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_measure.h"
#include "dravo/graphics/graph.h"

namespace dravo::platform {
namespace {

using bench::Measure;

using bench::CloseScreen;
using bench::OpenScreen;

void BM_BarFullScreen(benchmark::State& State) {
  OpenScreen();
  int Colour = 0;
  Measure(State, 800 * 600, false, [&] {
    SetFillStyle(SolidFill, ++Colour);
    Bar(0, 0, 799, 599);
  });
  CloseScreen();
}
BENCHMARK(BM_BarFullScreen);

void BM_LineHorizontal(benchmark::State& State) {
  OpenScreen();
  Measure(State, 800, false, [] { Line(0, 300, 799, 300); });
  CloseScreen();
}
BENCHMARK(BM_LineHorizontal);

void BM_LineDiagonal(benchmark::State& State) {
  OpenScreen();
  Measure(State, 800, false, [] { Line(0, 0, 799, 599); });
  CloseScreen();
}
BENCHMARK(BM_LineDiagonal);

void BM_LineXorThick(benchmark::State& State) {
  OpenScreen();
  SetWriteMode(XorPut);
  SetLineStyle(SolidLn, 0, ThickWidth);
  Measure(State, 3 * 800, false, [] { Line(0, 0, 799, 599); });
  CloseScreen();
}
BENCHMARK(BM_LineXorThick);

// A white frame round the screen; the fill alternates its colour so every
// call repaints the whole inside.
void BM_FloodFillScreen(benchmark::State& State) {
  OpenScreen();
  Rectangle(0, 0, 799, 599);
  int Colour = 1;
  Measure(State, 798 * 598, false, [&] {
    Colour = Colour == 1 ? 2 : 1;
    SetFillStyle(SolidFill, Colour);
    FloodFill(400, 300, 15);
  });
  CloseScreen();
}
BENCHMARK(BM_FloodFillScreen);

void BM_FloodFillEllipse(benchmark::State& State) {
  OpenScreen();
  Ellipse(400, 300, 0, 360, 390, 290);
  int Colour = 1;
  Measure(State, size_t(3.14159 * 390 * 290), false, [&] {
    Colour = Colour == 1 ? 2 : 1;
    SetFillStyle(SolidFill, Colour);
    FloodFill(400, 300, 15);
  });
  CloseScreen();
}
BENCHMARK(BM_FloodFillEllipse);

// Images of W x H pixels at an odd x, so the rows are not byte-aligned.
void ImageBenchmarks(benchmark::State& State, bool Put) {
  const int W = int(State.range(0)), H = int(State.range(1));
  OpenScreen();
  for (int Y = 0; Y < 600; ++Y)
    for (int X = 0; X < 800; ++X) PutPixel(X, Y, (X ^ Y) & 15);
  std::vector<uint8_t> Buffer(ImageSize(0, 0, W - 1, H - 1));
  GetImage(101, 37, 101 + W - 1, 37 + H - 1, Buffer.data());
  const size_t Bytes = size_t(W) * size_t(H);
  if (Put)
    Measure(State, Bytes, true, [&] { PutImage(203, 77, Buffer.data(), CopyPut); });
  else
    Measure(State, Bytes, true, [&] { GetImage(101, 37, 101 + W - 1, 37 + H - 1, Buffer.data()); });
  CloseScreen();
}
void BM_GetImage(benchmark::State& State) {
  ImageBenchmarks(State, false);
}
void BM_PutImage(benchmark::State& State) {
  ImageBenchmarks(State, true);
}
BENCHMARK(BM_GetImage)->Args({17, 17})->Args({263, 19})->Args({800, 600});
BENCHMARK(BM_PutImage)->Args({17, 17})->Args({263, 19})->Args({800, 600});

void BM_OutTextXYBitmap(benchmark::State& State) {
  OpenScreen();
  const std::string Text(80, 'W');
  Measure(State, 80 * 64, false, [&] { OutTextXY(0, 100, Text); });
  CloseScreen();
}
BENCHMARK(BM_OutTextXYBitmap);

void BM_OutTextXYStroked(benchmark::State& State) {
  OpenScreen();
  SetTextStyle(ScriptFont, HorizDir, 3);
  const std::string Text = "DRAVO-ENVIROMENT";
  const size_t Bytes = size_t(TextWidth(Text)) * size_t(TextHeight(Text));
  Measure(State, Bytes, false, [&] { OutTextXY(10, 100, Text); });
  CloseScreen();
}
BENCHMARK(BM_OutTextXYStroked);

}  // namespace
}  // namespace dravo::platform
