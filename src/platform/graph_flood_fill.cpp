// Flood fill: an iterative scanline fill bounded by a border colour and the
// clip rectangle.

#include <utility>
#include <vector>

#include "platform/graph.h"
#include "platform/graph_internal.h"

namespace dravo::platform {

using namespace graph_internal;

void FloodFill(int X, int Y, int Border) {
  if (!Ready()) return;
  const Rect C = G.ClipRect;
  const i64 SX = AbsX(X), SY = AbsY(Y);
  const uint8_t Edge = Low4(Border);
  if (!C.Contains(SX, SY) || At(SX, SY) == Edge) return;
  const uint8_t Fill = FillColourNow();
  const i64 W = C.X2 - C.X1 + 1, H = C.Y2 - C.Y1 + 1;
  // Visited marks make the fill end whatever the fill colour is.
  std::vector<uint8_t> Visited(size_t(W) * size_t(H), 0);
  uint8_t* const Marks = Visited.data();
  uint8_t* const Base = G.Pixels.data();
  const size_t Stride = size_t(G.Width);
  auto Seen = [&](i64 PX, i64 PY) -> uint8_t& {
    return Marks[size_t(PY - C.Y1) * size_t(W) + size_t(PX - C.X1)];
  };
  auto Pixel = [&](i64 PX, i64 PY) -> uint8_t& { return Base[size_t(PY) * Stride + size_t(PX)]; };
  auto Open = [&](i64 PX, i64 PY) { return !Seen(PX, PY) && Pixel(PX, PY) != Edge; };
  std::vector<std::pair<i64, i64>> Stack;
  Stack.push_back({SX, SY});
  while (!Stack.empty()) {
    auto [PX, PY] = Stack.back();
    Stack.pop_back();
    if (!Open(PX, PY)) continue;
    i64 L = PX, R = PX;
    while (L > C.X1 && Open(L - 1, PY)) --L;
    while (R < C.X2 && Open(R + 1, PY)) ++R;
    for (i64 I = L; I <= R; ++I) {
      Seen(I, PY) = 1;
      Pixel(I, PY) = Fill;
    }
    // One seed per run of open pixels in the rows above and below.
    for (i64 NY : {PY - 1, PY + 1}) {
      if (NY < C.Y1 || NY > C.Y2) continue;
      bool InRun = false;
      for (i64 I = L; I <= R; ++I) {
        bool IsOpen = Open(I, NY);
        if (IsOpen && !InRun) Stack.push_back({I, NY});
        InRun = IsOpen;
      }
    }
  }
  Changed();
}

}  // namespace dravo::platform
