// Flood fill: an iterative scanline fill bounded by a border colour and the
// clip rectangle. Filled pixels carry a mark in bit 7 until the fill ends, so
// the fill ends whatever the fill colour is, without a separate visited map;
// runs are found 64 pixels at a time with AVX-512, else 16 (SSE2) or 8.

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "dravo/graphics/graph.h"
#include "graphics/cpu_features_internal.h"
#include "graphics/graph_internal.h"

namespace dravo::platform {

using namespace graph_internal;

namespace {

constexpr uint8_t FilledMark = 0x80;
constexpr uint64_t Ones = 0x0101010101010101ULL;
constexpr uint64_t Highs = 0x8080808080808080ULL;

// Bit 7 of each byte of Eight set where the pixel stops a fill: the border
// colour, or already filled.
inline uint64_t StopBits(uint64_t Eight, uint64_t Edges) {
  const uint64_t Diff = Eight ^ Edges;
  const uint64_t NonZero = ((Diff & ~Highs) + ~Highs) | Diff;  // bit 7 set where Diff != 0
  return (~NonZero & Highs) | (Eight & Highs);
}

#if defined(DRAVO_X86_KERNELS)
// Scan (below) 64 pixels a step; the last step loads only the pixels left,
// through a mask, so nothing past Last is read.
__attribute__((target("avx512f,avx512bw"))) inline i64 ScanWide(const uint8_t* Row, i64 X, i64 Last,
                                                        uint8_t Edge, bool WantStop) {
  const __m512i Edges = _mm512_set1_epi8(char(Edge));
  for (; X <= Last; X += 64) {
    const i64 Left = Last + 1 - X;
    const uint64_t Valid = Left >= 64 ? ~uint64_t(0) : (uint64_t(1) << Left) - 1;
    const __m512i V = _mm512_maskz_loadu_epi8(Valid, Row + X);
    const uint64_t Stops = _mm512_cmpeq_epi8_mask(V, Edges) | _mm512_movepi8_mask(V);
    const uint64_t Hits = (WantStop ? Stops : ~Stops) & Valid;
    if (Hits) return X + std::countr_zero(Hits);
  }
  return Last + 1;
}

// Clears the fill marks of Count pixels at Line, 64 a step.
__attribute__((target("avx512f,avx512bw"))) inline void UnmarkWide(uint8_t* Line, size_t Count) {
  const __m512i Keep = _mm512_set1_epi8(char(~FilledMark));
  for (size_t I = 0; I < Count; I += 64) {
    const uint64_t Valid = Count - I >= 64 ? ~uint64_t(0) : (uint64_t(1) << (Count - I)) - 1;
    const __m512i V = _mm512_maskz_loadu_epi8(Valid, Line + I);
    _mm512_mask_storeu_epi8(Line + I, Valid, _mm512_and_si512(V, Keep));
  }
}
#endif

// Scans Row from X to Last (inclusive) for the first pixel that stops a fill
// (WantStop) or lets it through (!WantStop); Last + 1 when there is none.
inline i64 ScanNarrow(const uint8_t* Row, i64 X, i64 Last, uint8_t Edge, bool WantStop) {
#if defined(__SSE2__)
  const i64 First = X;
  // Bit 7 of a byte is set where it equals Edge or is already filled.
  const __m128i Edges16 = _mm_set1_epi8(char(Edge));
  auto Stops = [&](i64 At) {
    const __m128i Sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Row + At));
    return _mm_or_si128(_mm_cmpeq_epi8(Sixteen, Edges16), Sixteen);
  };
  const __m128i Flip = WantStop ? _mm_setzero_si128() : _mm_set1_epi8(char(0x80));
  for (; X + 32 <= Last + 1; X += 32) {
    const __m128i A = _mm_xor_si128(Stops(X), Flip), B = _mm_xor_si128(Stops(X + 16), Flip);
    if (!_mm_movemask_epi8(_mm_or_si128(A, B))) continue;
    const unsigned Hits = unsigned(_mm_movemask_epi8(A)) | unsigned(_mm_movemask_epi8(B)) << 16;
    return X + std::countr_zero(Hits);
  }
  for (; X + 16 <= Last + 1; X += 16)
    if (const unsigned Hits = unsigned(_mm_movemask_epi8(_mm_xor_si128(Stops(X), Flip))))
      return X + std::countr_zero(Hits);
  // The last few pixels: sixteen ending at Last, less those already looked at.
  if (X <= Last && Last - 15 >= First) {
    const i64 At = Last - 15;
    const unsigned Hits = unsigned(_mm_movemask_epi8(_mm_xor_si128(Stops(At), Flip))) >> (X - At);
    return Hits ? X + std::countr_zero(Hits) : Last + 1;
  }
#endif
  const uint64_t Edges = Ones * Edge;
  for (; X + 8 <= Last + 1; X += 8) {
    uint64_t Eight;
    std::memcpy(&Eight, Row + X, 8);
    uint64_t Hits = StopBits(Eight, Edges);
    if (!WantStop) Hits ^= Highs;
    if (Hits) return X + std::countr_zero(Hits) / 8;
  }
  for (; X <= Last; ++X) {
    const bool Stop = Row[X] == Edge || (Row[X] & FilledMark);
    if (Stop == WantStop) return X;
  }
  return Last + 1;
}

// A place to start a run, where the run ends on the right (found when it was
// seeded; -1 when not yet known), and the span of the row it was found from,
// which needs no second look.
struct Seed {
  i64 X, Y, R;
  i64 FromY, FromL, FromR;
};

// One fill under way: the screen, its bounds, and what the marks cover.
struct Fill {
  uint8_t* Base;
  size_t Stride;
  Rect C;
  uint8_t Edge, Colour;  // Colour carries the mark
  std::vector<Seed> Stack;
  i64 MinX, MaxX, MinY, MaxY;

  uint8_t* Row(i64 Y) const { return Base + size_t(Y) * Stride; }
  bool Open(uint8_t Pixel) const { return Pixel != Edge && !(Pixel & FilledMark); }
};

using ScanFunction = i64 (*)(const uint8_t*, i64, i64, uint8_t, bool);

// One seed for each run of open pixels of row NY that starts in From..To;
// the run being filled (row Y, L..R) is where they come from.
template <ScanFunction Scan>
[[gnu::always_inline]] inline void SeedRuns(Fill& F, i64 NY, i64 From, i64 To, i64 Y, i64 L,
                                            i64 R) {
  const uint8_t* Next = F.Row(NY);
  for (i64 I = Scan(Next, From, To, F.Edge, false); I <= To; I = Scan(Next, I, To, F.Edge, false)) {
    const i64 End = Scan(Next, I, F.C.X2, F.Edge, true);
    F.Stack.push_back({I, NY, End - 1, Y, L, R});
    I = End;
  }
}

// The fill itself, inlined into one function per vector width so that its
// scans are inlined too.
template <ScanFunction Scan>
[[gnu::always_inline]] inline void FillRuns(Fill& F) {
  while (!F.Stack.empty()) {
    const Seed S = F.Stack.back();
    F.Stack.pop_back();
    uint8_t* Line = F.Row(S.Y);
    if (!F.Open(Line[S.X])) continue;
    i64 L = S.X;
    while (L > F.C.X1 && F.Open(Line[L - 1])) --L;
    // Pixels of a known run filled meanwhile are filled again, which does no
    // harm: the run's end is still a border or a filled pixel.
    const i64 R = S.R >= 0 ? S.R : Scan(Line, S.X, F.C.X2, F.Edge, true) - 1;
    std::memset(Line + L, F.Colour, size_t(R - L + 1));
    F.MinX = std::min(F.MinX, L);
    F.MaxX = std::max(F.MaxX, R);
    F.MinY = std::min(F.MinY, S.Y);
    F.MaxY = std::max(F.MaxY, S.Y);
    // One seed per run of open pixels in the rows above and below.
    for (const i64 NY : {S.Y - 1, S.Y + 1}) {
      if (NY < F.C.Y1 || NY > F.C.Y2) continue;
      if (NY == S.FromY && S.FromL <= S.FromR) {
        // The row this run was seeded from is filled over FromL..FromR.
        SeedRuns<Scan>(F, NY, L, std::min(R, S.FromL - 1), S.Y, L, R);
        SeedRuns<Scan>(F, NY, std::max(L, S.FromR + 1), R, S.Y, L, R);
      } else {
        SeedRuns<Scan>(F, NY, L, R, S.Y, L, R);
      }
    }
  }
}

void FillNarrow(Fill& F) {
  FillRuns<ScanNarrow>(F);
  for (i64 PY = F.MinY; PY <= F.MaxY; ++PY) {
    uint8_t* Line = F.Row(PY);
    for (i64 PX = F.MinX; PX <= F.MaxX; ++PX) Line[PX] &= uint8_t(~FilledMark);
  }
}

#if defined(DRAVO_X86_KERNELS)
__attribute__((target("avx512f,avx512bw"))) void FillWide(Fill& F) {
  FillRuns<ScanWide>(F);
  for (i64 PY = F.MinY; PY <= F.MaxY; ++PY)
    UnmarkWide(F.Row(PY) + F.MinX, size_t(F.MaxX - F.MinX + 1));
}
#endif

}  // namespace

void FloodFill(int X, int Y, int Border) {
  if (!Ready()) return;
  const Rect C = G.ClipRect;
  const i64 SX = AbsX(X), SY = AbsY(Y);
  const uint8_t Edge = Low4(Border);
  if (!C.Contains(SX, SY) || At(SX, SY) == Edge) return;
  Fill F{G.Pixels.data(), size_t(G.Width), C, Edge, uint8_t(FillColourNow() | FilledMark), {},
         SX, SX, SY, SY};
  F.Stack.push_back({SX, SY, -1, SY, 0, -1});
  // Filled pixels keep their mark until the fill ends, then lose it.
#if defined(DRAVO_X86_KERNELS)
  if (UseWideKernels())
    FillWide(F);
  else
#endif
    FillNarrow(F);
  Changed();
}

}  // namespace dravo::platform
