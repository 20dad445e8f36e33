// Flood fill: an iterative scanline fill bounded by a border colour and the
// clip rectangle. A bitmap over the clip rectangle, one bit a pixel, holds the
// pixels filled and the border pixels already seen, so the fill ends whatever
// the fill colour is and each pixel is written once, with no pass to take
// marks off. Pixels are compared with the border 64 at a time (AVX-512, else
// SSE2 or eight at a time), one bitmap word's worth; runs are found with bit
// operations on those words, and words already set are passed over without
// reading the screen.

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

constexpr uint64_t AllBits = ~uint64_t(0);

// Bits From..63 of a word, and bits 0..To.
inline uint64_t BitsFrom(i64 From) {
  return AllBits << (From & 63);
}
inline uint64_t BitsTo(i64 To) {
  return AllBits >> (63 - (To & 63));
}

// Of the bits of Want, those whose pixel Row[I] is not Edge. Row[0..Count-1]
// may be read (Count 1..64); Want has no bits from Count up.
using OpenFunction = uint64_t (*)(const uint8_t* Row, uint64_t Want, unsigned Count, uint8_t Edge);

inline uint64_t OpenNarrow(const uint8_t* Row, uint64_t Want, unsigned Count, uint8_t Edge) {
  if (Count < 64) {
    uint8_t Copy[64] = {};
    std::memcpy(Copy, Row, Count);
    return OpenNarrow(Copy, Want, 64, Edge);
  }
#if defined(__SSE2__)
  const __m128i Edges = _mm_set1_epi8(char(Edge));
  uint64_t Same = 0;
  for (int I = 0; I < 4; ++I) {
    const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Row + 16 * I));
    Same |= uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(V, Edges)))) << (16 * I);
  }
  return Want & ~Same;
#else
  constexpr uint64_t Highs = 0x8080808080808080ULL;
  const uint64_t Edges = 0x0101010101010101ULL * Edge;
  uint64_t Open = 0;
  for (int I = 0; I < 8; ++I) {
    uint64_t Eight;
    std::memcpy(&Eight, Row + 8 * I, 8);
    const uint64_t Diff = Eight ^ Edges;
    const uint64_t NonZero = ((Diff & ~Highs) + ~Highs) | Diff;  // bit 7 set where Diff != 0
    // Gathers bit 7 of each byte into eight adjacent bits.
    Open |= ((((NonZero & Highs) >> 7) * 0x0102040810204080ULL) >> 56) << (8 * I);
  }
  return Want & Open;
#endif
}

#if defined(DRAVO_X86_KERNELS)
// The same in one masked load and compare: only the pixels of Want are read.
__attribute__((target("avx512f,avx512bw"))) inline uint64_t OpenWide(const uint8_t* Row,
                                                                     uint64_t Want, unsigned,
                                                                     uint8_t Edge) {
  const __m512i V = _mm512_maskz_loadu_epi8(Want, Row);
  return _mm512_mask_cmpneq_epi8_mask(Want, V, _mm512_set1_epi8(char(Edge)));
}
#endif

// A pixel to fill from, in clip coordinates, with the ends of its run where
// they are known when it is seeded (else -1), and a neighbouring row that
// needs no look because it is filled all along the run (else -1).
struct Seed {
  int32_t X, Y, L, R, Skip;
};

// What a fill keeps between calls so that it does not allocate: the bitmap,
// all clear between fills, and room for seeds.
struct Scratch {
  std::vector<uint64_t> Filled;
  std::vector<Seed> Seeds;
};

// One fill under way. Coordinates are relative to the clip rectangle; bit X
// of row Y of the bitmap is pixel (X, Y).
struct Fill {
  uint8_t* Origin;  // the clip rectangle's top-left pixel
  size_t Stride;
  i64 Width, Height;
  size_t Words;  // bitmap words a row
  uint8_t Edge, Colour;
  uint64_t* Filled;
  std::vector<Seed>& Room;  // where the seeds live, grown when full
  Seed* Seeds;
  size_t Waiting, Capacity;  // seeds waiting, and room for them
  i64 MinY, MaxY;            // the rows filled

  void Push(const Seed& S) {
    if (Waiting == Capacity) Grow();
    Seeds[Waiting++] = S;
  }
  [[gnu::noinline]] void Grow() {
    Room.resize(std::max<size_t>(256, Room.size() * 2));
    Seeds = Room.data();
    Capacity = Room.size();
  }

  uint8_t* Pixels(i64 Y) const { return Origin + size_t(Y) * Stride; }
  uint64_t* Bits(i64 Y) const { return Filled + size_t(Y) * Words; }
  unsigned Count(size_t K) const { return unsigned(std::min<i64>(64, Width - i64(K) * 64)); }
  // The bits of word K that lie inside the row.
  uint64_t Inside(size_t K) const { return K + 1 < Words ? AllBits : BitsTo(Width - 1); }

  // Bits of the pixels of word K of row Y that are neither border nor filled.
  template <OpenFunction OpenBits>
  [[gnu::always_inline]] uint64_t OpenAt(i64 Y, size_t K) const {
    return OpenBits(Pixels(Y) + K * 64, ~Bits(Y)[K] & Inside(K), Count(K), Edge);
  }

  // Clears the rows of the bitmap this fill set, in one piece: those filled
  // and the rows above and below, where borders were marked.
  ~Fill() {
    if (MinY > MaxY) return;
    const i64 Top = std::max<i64>(MinY - 1, 0), Bottom = std::min<i64>(MaxY + 1, Height - 1);
    std::memset(Bits(Top), 0, size_t(Bottom - Top + 1) * Words * sizeof(uint64_t));
  }
};

// The first pixel left of X in row Y that is border, filled or outside, + 1.
template <OpenFunction OpenBits>
[[gnu::always_inline]] inline i64 RunStart(const Fill& F, i64 Y, i64 X) {
  size_t K = size_t(X) >> 6;
  uint64_t Closed = ~F.OpenAt<OpenBits>(Y, K) & ~BitsFrom(X);
  while (!Closed && K > 0) Closed = ~F.OpenAt<OpenBits>(Y, --K);
  return Closed ? i64(K) * 64 + 64 - std::countl_zero(Closed) : 0;
}

// The first such pixel right of X, - 1.
template <OpenFunction OpenBits>
[[gnu::always_inline]] inline i64 RunEnd(const Fill& F, i64 Y, i64 X) {
  size_t K = size_t(X) >> 6;
  uint64_t Closed = ~F.OpenAt<OpenBits>(Y, K) & ~BitsTo(X);
  while (!Closed && K + 1 < F.Words) Closed = ~F.OpenAt<OpenBits>(Y, ++K);
  return Closed ? i64(K) * 64 + std::countr_zero(Closed) - 1 : F.Width - 1;
}

// One seed for each run of open pixels of row NY that touches L..R. The row
// is looked at over L - 1 .. R + 1, so a run that ends inside that span
// carries its ends; only the runs that go past it are followed further when
// they are filled.
template <OpenFunction OpenBits>
[[gnu::always_inline]] inline void SeedRow(Fill& F, i64 NY, i64 Y, i64 L, i64 R) {
  const i64 From = std::max<i64>(L - 1, 0), To = std::min<i64>(R + 1, F.Width - 1);
  const size_t First = size_t(From) >> 6, Last = size_t(To) >> 6;
  uint64_t* Done = F.Bits(NY);
  const uint8_t* Pixels = F.Pixels(NY);
  i64 Start = -1;  // where the run under way began
  for (size_t K = First; K <= Last; ++K) {
    uint64_t Want = ~Done[K];
    if (K == First) Want &= BitsFrom(From);
    if (K == Last) Want &= BitsTo(To);
    uint64_t Open = 0;
    if (Want) {
      Open = OpenBits(Pixels + K * 64, Want, F.Count(K), F.Edge);
      Done[K] |= Want & ~Open;  // border pixels, not to be read again
    }
    // Each change between open and closed in this word ends or starts a run.
    for (;;) {
      if (Start < 0) {
        if (!Open) break;
        Start = i64(K) * 64 + std::countr_zero(Open);
        Open |= Open - 1;  // now the closed bits above the start are the clear ones
      }
      if (Open == AllBits) break;
      const int End = std::countr_one(Open);
      const i64 B = i64(K) * 64 + End - 1;
      if (B >= L && Start <= R)
        F.Push({int32_t(Start), int32_t(NY), Start >= L ? int32_t(Start) : -1,
                B <= R ? int32_t(B) : -1, Start >= L && B <= R ? int32_t(Y) : -1});
      Start = -1;
      Open &= BitsFrom(End);  // the run's bits and those below it go
    }
  }
  if (Start >= 0 && Start <= R)  // the run reaches To, the last bit of word Last
    F.Push({int32_t(Start), int32_t(NY), Start >= L ? int32_t(Start) : -1,
            To <= R ? int32_t(To) : -1, Start >= L && To <= R ? int32_t(Y) : -1});
}

// The fill itself, inlined into one function per vector width so that its
// comparisons are inlined too.
template <typename Kernel>
[[gnu::always_inline]] inline void FillRuns(Fill& F) {
  constexpr OpenFunction OpenBits = Kernel::Open;
  while (F.Waiting) {
    const Seed S = F.Seeds[--F.Waiting];
    uint64_t* Done = F.Bits(S.Y);
    if (Done[S.X >> 6] >> (S.X & 63) & 1) continue;  // its run was filled meanwhile
    const i64 L = S.L >= 0 ? S.L : RunStart<OpenBits>(F, S.Y, S.X);
    const i64 R = S.R >= 0 ? S.R : RunEnd<OpenBits>(F, S.Y, S.X);
    Kernel::Paint(F.Pixels(S.Y), Done, L, R, F.Colour);
    F.MinY = std::min<i64>(F.MinY, S.Y);
    F.MaxY = std::max<i64>(F.MaxY, S.Y);
    if (S.Y > 0 && S.Y - 1 != S.Skip) SeedRow<OpenBits>(F, S.Y - 1, S.Y, L, R);
    if (S.Y + 1 < F.Height && S.Y + 1 != S.Skip) SeedRow<OpenBits>(F, S.Y + 1, S.Y, L, R);
  }
}

// Paints pixels L..R of a row with Colour and sets their bits in the
// row's bitmap words.
inline void PaintNarrow(uint8_t* Row, uint64_t* Done, i64 L, i64 R, uint8_t Colour) {
  std::memset(Row + L, Colour, size_t(R - L + 1));
  const size_t KL = size_t(L) >> 6, KR = size_t(R) >> 6;
  if (KL == KR) {
    Done[KL] |= BitsFrom(L) & BitsTo(R);
    return;
  }
  Done[KL] |= BitsFrom(L);
  for (size_t K = KL + 1; K < KR; ++K) Done[K] = AllBits;
  Done[KR] |= BitsTo(R);
}

struct NarrowKernel {
  static constexpr OpenFunction Open = OpenNarrow;
  static void Paint(uint8_t* Row, uint64_t* Done, i64 L, i64 R, uint8_t Colour) {
    PaintNarrow(Row, Done, L, R, Colour);
  }
};

void FillNarrow(Fill& F) {
  FillRuns<NarrowKernel>(F);
}

#if defined(DRAVO_X86_KERNELS)
// The same a bitmap word at a time: one masked store of 64 pixels per word,
// the mask being the word's new bits.
__attribute__((target("avx512f,avx512bw"))) inline void PaintWide(uint8_t* Row, uint64_t* Done,
                                                                  i64 L, i64 R, uint8_t Colour) {
  const __m512i Colours = _mm512_set1_epi8(char(Colour));
  const size_t KL = size_t(L) >> 6, KR = size_t(R) >> 6;
  for (size_t K = KL; K <= KR; ++K) {
    uint64_t Bits = AllBits;
    if (K == KL) Bits &= BitsFrom(L);
    if (K == KR) Bits &= BitsTo(R);
    _mm512_mask_storeu_epi8(Row + K * 64, Bits, Colours);
    Done[K] |= Bits;
  }
}

struct WideKernel {
  static constexpr OpenFunction Open = OpenWide;
  __attribute__((target("avx512f,avx512bw"))) static void Paint(uint8_t* Row, uint64_t* Done, i64 L,
                                                                i64 R, uint8_t Colour) {
    PaintWide(Row, Done, L, R, Colour);
  }
};

__attribute__((target("avx512f,avx512bw"))) void FillWide(Fill& F) {
  FillRuns<WideKernel>(F);
}
#endif

}  // namespace

void FloodFill(int X, int Y, int Border) {
  if (!Ready()) return;
  const Rect C = G.ClipRect;
  const i64 SX = AbsX(X), SY = AbsY(Y);
  const uint8_t Edge = Low4(Border);
  if (!C.Contains(SX, SY) || At(SX, SY) == Edge) return;
  static Scratch Kept;
  const i64 Width = C.X2 - C.X1 + 1, Height = C.Y2 - C.Y1 + 1;
  const size_t Words = size_t(Width + 63) / 64;
  if (Kept.Filled.size() < Words * size_t(Height)) Kept.Filled.resize(Words * size_t(Height));
  if (Kept.Seeds.empty()) Kept.Seeds.resize(256);
  Fill F{&At(C.X1, C.Y1),
         size_t(G.Width),
         Width,
         Height,
         Words,
         Edge,
         FillColourNow(),
         Kept.Filled.data(),
         Kept.Seeds,
         Kept.Seeds.data(),
         0,
         Kept.Seeds.size(),
         Height,
         -1};
  F.Push({int32_t(SX - C.X1), int32_t(SY - C.Y1), -1, -1, -1});
#if defined(DRAVO_X86_KERNELS)
  if (UseWideKernels())
    FillWide(F);
  else
#endif
    FillNarrow(F);
  Changed();
}

}  // namespace dravo::platform
