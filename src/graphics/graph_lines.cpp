// Lines, rectangles and bars: the pixel spans and line tracing the other
// drawing operations reuse, and the exclusive-or pixel set.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "dravo/graphics/graph.h"
#include "graphics/graph_internal.h"

namespace dravo::platform {
namespace graph_internal {

// Rows outside the clip rectangle are ignored; the span is clamped to the clip columns and stored
// with one memset, so with X1 above X2 nothing is drawn.
void FillSpan(i64 X1, i64 X2, i64 Y, uint8_t Colour) {
  const Rect& C = G.ClipRect;
  if (Y < C.Y1 || Y > C.Y2) return;
  X1 = std::max(X1, C.X1);
  X2 = std::min(X2, C.X2);
  if (X1 > X2) return;
  std::memset(&At(X1, Y), Colour, size_t(X2 - X1 + 1));
}

// Corners may come in either order; rows are clamped to the clip first so off-screen ranges cost
// nothing.
void FillRect(i64 X1, i64 Y1, i64 X2, i64 Y2, uint8_t Colour) {
  if (X1 > X2) std::swap(X1, X2);
  if (Y1 > Y2) std::swap(Y1, Y2);
  Y1 = std::max(Y1, G.ClipRect.Y1);
  Y2 = std::min(Y2, G.ClipRect.Y2);
  for (i64 Y = Y1; Y <= Y2; ++Y) FillSpan(X1, X2, Y, Colour);
}

void PixelSink::Finish() {
  if (!Xor) return;
  // Sorting and dropping duplicates flips a pixel plotted by several edges exactly once; clearing
  // lets the sink be reused.
  std::sort(Collected.begin(), Collected.end());
  Collected.erase(std::unique(Collected.begin(), Collected.end()), Collected.end());
  for (uint32_t Index : Collected) Base[Index] ^= Colour;
  Collected.clear();
}

void TraceLine(i64 X1, i64 Y1, i64 X2, i64 Y2, unsigned Pattern, int Thickness, PixelSink& Sink) {
  // Ties count as x-major, so a diagonal line steps along X.
  const bool XMajor = std::llabs(X2 - X1) >= std::llabs(Y2 - Y1);
  // Work in (major, minor) coordinates with the major one increasing.
  i64 A0 = XMajor ? X1 : Y1, B0 = XMajor ? Y1 : X1;
  i64 A1 = XMajor ? X2 : Y2, B1 = XMajor ? Y2 : X2;
  // Swapping the ends gives the same pixels in either direction; PatternStep below still counts
  // from the original start.
  const bool Reversed = A0 > A1;
  if (Reversed) {
    std::swap(A0, A1);
    std::swap(B0, B1);
  }
  const i64 Major = A1 - A0;  // >= 0
  const i64 MinorSpan = std::llabs(B1 - B0);
  const i64 MinorSign = B1 >= B0 ? 1 : -1;
  const i64 ClipLo = XMajor ? G.ClipRect.X1 : G.ClipRect.Y1;
  const i64 ClipHi = XMajor ? G.ClipRect.X2 : G.ClipRect.Y2;
  // Steps are limited to the clip range along the major axis; the minor axis is left to the sink's
  // Contains check.
  const i64 First = std::max<i64>(0, ClipLo - A0);
  const i64 Last = std::min<i64>(Major, ClipHi - A0);
  if (First > Last) return;
  const int Spread = Thickness == ThickWidth ? 1 : 0;
  const bool Patterned = (Pattern & 0xFFFF) != 0xFFFF;

  // Minor offset at step i is floor((2 i m + M) / 2M): i m / M rounded half up.
  const i64 Denominator = 2 * std::max<i64>(Major, 1);
  // The quotient at First is computed directly, in 128 bits since 2 * First * MinorSpan can exceed
  // 64; a Major of 0 uses 1 so a single point divides. Major 4, MinorSpan 1 gives offsets 0, 0, 1,
  // 1, 1.
  const __int128 Start = __int128(2) * First * MinorSpan + std::max<i64>(Major, 1);
  i64 Quotient = i64(Start / Denominator);
  i64 Remainder = i64(Start % Denominator);
  for (i64 I = First; I <= Last; ++I) {
    const i64 PatternStep = Reversed ? Major - I : I;
    // Bit 15 minus the step mod 16 decides; with 0xCCCC steps 0 and 1 draw, 2 and 3 skip.
    if (!Patterned || (Pattern >> (15 - (PatternStep & 15))) & 1) {
      const i64 A = A0 + I, B = B0 + MinorSign * Quotient;
      for (int D = -Spread; D <= Spread; ++D) {
        if (XMajor)
          Sink.Plot(A, B + D);
        else
          Sink.Plot(B + D, A);
      }
    }
    // MinorSpan never exceeds Major, so one carry at most per step keeps Quotient equal to the
    // formula.
    Remainder += 2 * MinorSpan;
    if (Remainder >= Denominator) {
      Remainder -= Denominator;
      ++Quotient;
    }
  }
}

}  // namespace graph_internal

using namespace graph_internal;

void Line(int X1, int Y1, int X2, int Y2) {
  if (!Ready()) return;
  const i64 AX1 = AbsX(X1), AY1 = AbsY(Y1), AX2 = AbsX(X2), AY2 = AbsY(Y2);
  // Solid copy-mode lines with equal X or equal Y become one rectangle, thickened across the line.
  if (G.WriteMode == CopyPut && G.Pattern == SolidPattern && (AX1 == AX2 || AY1 == AY2)) {
    // Solid level or upright lines are plain rectangles of pixels.
    const i64 Spread = G.Thickness == ThickWidth ? 1 : 0;
    if (AY1 == AY2)
      FillRect(AX1, AY1 - Spread, AX2, AY2 + Spread, G.Colour);
    else
      FillRect(AX1 - Spread, AY1, AX2 + Spread, AY2, G.Colour);
    Changed();
    return;
  }
  // Every other line goes through the sink, which defers exclusive-or flips until Finish.
  PixelSink Sink(G.Colour, G.WriteMode == XorPut);
  TraceLine(AX1, AY1, AX2, AY2, G.Pattern, G.Thickness, Sink);
  Sink.Finish();
  Changed();
}

void Rectangle(int X1, int Y1, int X2, int Y2) {
  if (!Ready()) return;
  i64 L = std::min(AbsX(X1), AbsX(X2)), R = std::max(AbsX(X1), AbsX(X2));
  i64 T = std::min(AbsY(Y1), AbsY(Y2)), B = std::max(AbsY(Y1), AbsY(Y2));
  // Thick horizontal edges reach one pixel further so the corners are square.
  const i64 Reach = G.Thickness == ThickWidth ? 1 : 0;
  // One sink serves all four edges, so exclusive-or corners flip once.
  PixelSink Sink(G.Colour, G.WriteMode == XorPut);
  TraceLine(L - Reach, T, R + Reach, T, G.Pattern, G.Thickness, Sink);
  TraceLine(R, T, R, B, G.Pattern, G.Thickness, Sink);
  TraceLine(R + Reach, B, L - Reach, B, G.Pattern, G.Thickness, Sink);
  TraceLine(L, B, L, T, G.Pattern, G.Thickness, Sink);
  Sink.Finish();
  Changed();
}

void Bar(int X1, int Y1, int X2, int Y2) {
  if (!Ready()) return;
  // Filled with no outline; EmptyFill paints colour 0.
  FillRect(AbsX(X1), AbsY(Y1), AbsX(X2), AbsY(Y2), FillColourNow());
  Changed();
}

}  // namespace dravo::platform
