// Images: GetImage packs screen pixels into four bit planes per row, PutImage
// unpacks them and combines them with the screen by a write mode.

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "dravo/graphics/graph.h"
#include "graphics/graph_internal.h"
#include "graphics/plane_pack_internal.h"

namespace dravo::platform {

using namespace graph_internal;

namespace {

// Write modes PutImage knows beyond CopyPut and XorPut.
constexpr int OrPut = 2;
constexpr int AndPut = 3;
constexpr int NotPut = 4;

// Merges a new colour into the old one; NotPut ignores the old pixel and writes the new colour
// inverted within four bits, while CopyPut or any unknown mode writes the new colour as is.
uint8_t Combine(uint8_t Old, uint8_t New, int Mode) {
  switch (Mode) {
    case XorPut:
      return Old ^ New;
    case OrPut:
      return Old | New;
    case AndPut:
      return Old & New;
    case NotPut:
      return uint8_t(~New & 15);
    default:
      return New;
  }
}

// Whole eighths, rounded down and up, of a signed count of pixels.
i64 FloorDiv8(i64 N) {
  // Integer division truncates toward zero, so negative counts are adjusted: -1 gives -1, -9 gives
  // -2, while 9 gives 1.
  return N >= 0 ? N / 8 : -((-N + 7) / 8);
}
i64 CeilDiv8(i64 N) {
  // Ceiling by symmetry: CeilDiv8(3) is -FloorDiv8(-3), which is 1.
  return -FloorDiv8(-N);
}

}  // namespace

// Bytes GetImage writes for these corners in any order: a four-byte header, four planes of (W + 7)
// / 8 bytes per row, and two trailing bytes; W = 10, H = 2 gives 6 + 4 * 2 * 2 = 22.
unsigned ImageSize(int X1, int Y1, int X2, int Y2) {
  const i64 W = std::llabs(i64(X2) - X1) + 1, H = std::llabs(i64(Y2) - Y1) + 1;
  // The header holds 16-bit sizes.
  if (W > 65536 || H > 65536) {
    SetResult(grError);
    return 0;
  }
  const uint64_t Size = 6 + 4 * uint64_t((W + 7) / 8) * uint64_t(H);
  if (Size > 0xFFFFFFFFu) {
    SetResult(grError);
    return 0;
  }
  return unsigned(Size);
}

void GetImage(int X1, int Y1, int X2, int Y2, void* Buffer) {
  if (!Ready() || !Buffer) return;
  // Corners may come in either order and are moved by the viewport origin; parts off the screen
  // are stored as colour 0.
  i64 L = std::min(AbsX(X1), AbsX(X2)), R = std::max(AbsX(X1), AbsX(X2));
  i64 T = std::min(AbsY(Y1), AbsY(Y2)), B = std::max(AbsY(Y1), AbsY(Y2));
  const i64 W = R - L + 1, H = B - T + 1;
  if (W > 65536 || H > 65536) {
    SetResult(grError);
    return;
  }
  uint8_t* Out = static_cast<uint8_t*>(Buffer);
  // Width and height minus one, low byte first, as PutImage reads them back.
  Out[0] = uint8_t((W - 1) & 0xFF);
  Out[1] = uint8_t((W - 1) >> 8);
  Out[2] = uint8_t((H - 1) & 0xFF);
  Out[3] = uint8_t((H - 1) >> 8);
  const size_t PlaneBytes = size_t((W + 7) / 8);
  uint8_t* Row = Out + 4;
  // Plane bytes whose eight pixels are all on the screen go in bulk.
  const i64 Whole = W / 8;
  // Only whole bytes count; BulkFrom is the first whose first pixel has X >= 0, BulkTo the first
  // reaching X >= Width. With L = -3, W = 40 and width 20, only byte 1 (pixels 5..12) goes in
  // bulk.
  const i64 BulkFrom = std::clamp<i64>(CeilDiv8(-L), 0, Whole);
  const i64 BulkTo = std::clamp<i64>(FloorDiv8(G.Width - L), BulkFrom, Whole);
  for (i64 Y = T; Y <= B; ++Y, Row += 4 * PlaneBytes) {
    const bool RowOnScreen = Y >= 0 && Y < G.Height;
    for (size_t Byte = 0; Byte < PlaneBytes; ++Byte) {
      // Taken once per on-screen row; Byte jumps to BulkTo - 1 so the loop's increment resumes
      // after the run.
      if (RowOnScreen && i64(Byte) == BulkFrom && BulkFrom < BulkTo) {
        PackPlanes(&At(L + BulkFrom * 8, Y), size_t(BulkTo - BulkFrom) * 8, Row + Byte, PlaneBytes);
        Byte = size_t(BulkTo) - 1;
        continue;
      }
      const i64 X = L + i64(Byte) * 8;
      const int Count = int(std::min<i64>(8, W - i64(Byte) * 8));
      // Pixel K goes in byte K; pixels off the screen stay 0.
      uint64_t Eight = 0;
      if (RowOnScreen) {
        for (int K = 0; K < Count; ++K)
          if (X + K >= 0 && X + K < G.Width) Eight |= uint64_t(At(X + K, Y)) << (8 * K);
      }
      for (int Plane = 0; Plane < 4; ++Plane)
        Row[size_t(Plane) * PlaneBytes + Byte] = PlaneByte(Eight, Plane);
    }
  }
  // The writes reach ImageSize - 1 bytes past Buffer's start, so Buffer must hold ImageSize bytes.
  const size_t Data = 4 + 4 * PlaneBytes * size_t(H);
  Out[Data] = 0;
  Out[Data + 1] = 0;
}

void PutImage(int X, int Y, const void* Buffer, int Mode) {
  if (!Ready() || !Buffer) return;
  const uint8_t* In = static_cast<const uint8_t*>(Buffer);
  const i64 W = i64(In[0] | (In[1] << 8)) + 1, H = i64(In[2] | (In[3] << 8)) + 1;
  const size_t PlaneBytes = size_t((W + 7) / 8);
  const i64 L = AbsX(X), T = AbsY(Y);
  const Rect& C = G.ClipRect;
  const uint8_t* Row = In + 4;
  // Plane bytes whose eight pixels all fall inside the clip rectangle are
  // copied in bulk.
  const i64 Whole = Mode == CopyPut ? W / 8 : 0;
  const i64 BulkFrom = std::clamp<i64>(CeilDiv8(C.X1 - L), 0, Whole);
  const i64 BulkTo = std::clamp<i64>(FloorDiv8(C.X2 + 1 - L), BulkFrom, Whole);
  for (i64 RowIndex = 0; RowIndex < H; ++RowIndex, Row += 4 * PlaneBytes) {
    const i64 PY = T + RowIndex;
    // Rows above the clip rectangle are skipped; rows only grow, so the first one below it ends
    // the loop.
    if (PY < C.Y1) continue;
    if (PY > C.Y2) break;
    for (size_t Byte = 0; Byte < PlaneBytes; ++Byte) {
      if (i64(Byte) == BulkFrom && BulkFrom < BulkTo) {
        UnpackPlanes(Row + Byte, PlaneBytes, size_t(BulkTo - BulkFrom) * 8, &At(L + BulkFrom * 8, PY));
        Byte = size_t(BulkTo) - 1;
        continue;
      }
      const i64 PX = L + i64(Byte) * 8;
      const int Count = int(std::min<i64>(8, W - i64(Byte) * 8));
      // Bytes start at increasing X, so the first past the clip's right edge ends the row; bytes
      // wholly left of it are skipped.
      if (PX > C.X2) break;
      if (PX + Count - 1 < C.X1) continue;
      const uint64_t Eight = PixelsFromPlanes(Row + Byte, PlaneBytes);
      for (int K = 0; K < Count; ++K) {
        if (PX + K < C.X1 || PX + K > C.X2) continue;
        uint8_t& Pixel = At(PX + K, PY);
        Pixel = Combine(Pixel, uint8_t((Eight >> (8 * K)) & 15), Mode);
      }
    }
  }
  Changed();
}

}  // namespace dravo::platform
