// The figures scripts/bench prints as "ratio NAME VALUE": each operation's
// time over the machine's limit for the same bytes (memset or memcpy),
// both measured in this run. Counter "ratio" carries the value; the
// benchmark's name after "Ratio_" is NAME.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_measure.h"
#include "dravo/graphics/graph.h"
#include "graphics/graph_internal.h"

namespace dravo::platform {
namespace {

using bench::CloseScreen;
using bench::MeasureRatio;
using bench::OpenScreen;
using bench::ReferenceNanos;

// A screen full of all colours, so images and conversions see real data.
void PaintScreen() {
  const Framebuffer F = Screen();
  for (int Y = 0; Y < F.Height; ++Y)
    for (int X = 0; X < F.Width; ++X)
      F.Pixels[Y * F.Width + X] = uint8_t((X * 7 + Y * 3 + X / 5) & 15);
}

void Ratio_bar_fullscreen(benchmark::State& State) {
  OpenScreen();
  const size_t Bytes = 800 * 600;
  int Colour = 0;
  MeasureRatio(State, Bytes, "ratio", ReferenceNanos(Bytes, false), [&] {
    SetFillStyle(SolidFill, ++Colour);
    Bar(0, 0, 799, 599);
  });
  CloseScreen();
}
BENCHMARK(Ratio_bar_fullscreen);

// 400 x 300 at an odd x, so rows are not byte-aligned.
void Ratio_image_roundtrip(benchmark::State& State) {
  OpenScreen();
  PaintScreen();
  const size_t Bytes = 400 * 300;
  std::vector<uint8_t> Buffer(ImageSize(0, 0, 399, 299));
  MeasureRatio(State, Bytes, "ratio", 2 * ReferenceNanos(Bytes, true), [&] {
    GetImage(101, 37, 500, 336, Buffer.data());
    PutImage(203, 77, Buffer.data(), CopyPut);
  });
  CloseScreen();
}
BENCHMARK(Ratio_image_roundtrip);

// The inside of a white 302 x 202 frame, in alternating colours.
void Ratio_flood_fill(benchmark::State& State) {
  OpenScreen();
  SetColor(15);
  Rectangle(249, 199, 550, 400);
  const size_t Bytes = 300 * 200;
  int Colour = 1;
  MeasureRatio(State, Bytes, "ratio", ReferenceNanos(Bytes, false), [&] {
    Colour = Colour == 1 ? 2 : 1;
    SetFillStyle(SolidFill, Colour);
    FloodFill(400, 300, 15);
  });
  CloseScreen();
}
BENCHMARK(Ratio_flood_fill);

void Ratio_text_80(benchmark::State& State) {
  OpenScreen();
  std::string Text;
  for (int I = 0; I < 80; ++I) Text += char(33 + I);
  MeasureRatio(State, 640 * 8, "ratio", ReferenceNanos(640 * 8, false),
               [&] { OutTextXY(80, 100, Text); });
  CloseScreen();
}
BENCHMARK(Ratio_text_80);

void Ratio_present_frame(benchmark::State& State) {
  OpenScreen();
  PaintScreen();
  const size_t Bytes = 800 * 600 * 4;
  uint32_t Colours[16];
  for (int I = 0; I < 16; ++I) Colours[I] = 0xFF000000u | Palette[I];
  std::vector<uint32_t> Out(800 * 600);
  MeasureRatio(State, Bytes, "ratio", ReferenceNanos(Bytes, true), [&] {
    ConvertFrame(Screen(), Colours, Out.data(), 800 * 4);
    benchmark::DoNotOptimize(Out.data());
  });
  CloseScreen();
}
BENCHMARK(Ratio_present_frame);

}  // namespace
}  // namespace dravo::platform
