// Images: GetImage packs screen pixels into four bit planes per row, PutImage
// unpacks them and combines them with the screen by a write mode.

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/graph.h"
#include "platform/graph_internal.h"

namespace dravo::platform {

using namespace graph_internal;

namespace {

// Write modes PutImage knows beyond CopyPut and XorPut.
constexpr int OrPut = 2;
constexpr int AndPut = 3;
constexpr int NotPut = 4;

// 8 pixels (one byte each, leftmost in the lowest byte) to one plane byte,
// leftmost pixel in bit 7.
static_assert(std::endian::native == std::endian::little);
inline uint8_t PlaneByte(uint64_t Eight, int Plane) {
  return uint8_t((((Eight >> Plane) & 0x0101010101010101ULL) * 0x8040201008040201ULL) >> 56);
}

// Spread[b]: byte k is bit (7 - k) of b.
struct SpreadTable {
  uint64_t Value[256];
  constexpr SpreadTable() : Value() {
    for (int B = 0; B < 256; ++B) {
      uint64_t V = 0;
      for (int K = 0; K < 8; ++K)
        if (B & (0x80 >> K)) V |= uint64_t(1) << (8 * K);
      Value[B] = V;
    }
  }
};
constexpr SpreadTable Spread;

#if defined(__SSE2__)
// 16 pixels at From to two bytes in each of the four planes (plane p at
// Out + p * PlaneBytes): a bit-plane transpose. With the pixel order
// reversed, bit 7 of each byte shifted from bit p gives the plane's bits in
// the order the image keeps them, and one movemask takes all 16.
inline void PackSixteen(const uint8_t* From, uint8_t* Out, size_t PlaneBytes) {
  __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(From));
  V = _mm_shuffle_epi32(V, _MM_SHUFFLE(0, 1, 2, 3));
  V = _mm_shufflehi_epi16(_mm_shufflelo_epi16(V, _MM_SHUFFLE(2, 3, 0, 1)), _MM_SHUFFLE(2, 3, 0, 1));
  V = _mm_or_si128(_mm_slli_epi16(V, 8), _mm_srli_epi16(V, 8));  // bytes now pixel 15 .. 0
  const unsigned Planes[4] = {unsigned(_mm_movemask_epi8(_mm_slli_epi16(V, 7))),
                              unsigned(_mm_movemask_epi8(_mm_slli_epi16(V, 6))),
                              unsigned(_mm_movemask_epi8(_mm_slli_epi16(V, 5))),
                              unsigned(_mm_movemask_epi8(_mm_slli_epi16(V, 4)))};
  for (int Plane = 0; Plane < 4; ++Plane) {
    Out[size_t(Plane) * PlaneBytes] = uint8_t(Planes[Plane] >> 8);
    Out[size_t(Plane) * PlaneBytes + 1] = uint8_t(Planes[Plane]);
  }
}

// The reverse: two bytes of each plane at In to 16 pixels at To. Each plane's
// two bytes are spread over 8 lanes each and tested bit by bit.
inline void UnpackSixteen(const uint8_t* In, size_t PlaneBytes, uint8_t* To) {
  const __m128i Select = _mm_setr_epi8(char(0x80), 0x40, 0x20, 0x10, 8, 4, 2, 1, char(0x80), 0x40,
                                       0x20, 0x10, 8, 4, 2, 1);
  __m128i Pixels = _mm_setzero_si128();
  for (int Plane = 0; Plane < 4; ++Plane) {
    const uint8_t* Two = In + size_t(Plane) * PlaneBytes;
    __m128i Bits = _mm_cvtsi32_si128(Two[0] | Two[1] << 8);
    Bits = _mm_unpacklo_epi8(Bits, Bits);
    Bits = _mm_unpacklo_epi16(Bits, Bits);
    Bits = _mm_unpacklo_epi32(Bits, Bits);  // Two[0] in lanes 0..7, Two[1] in 8..15
    Bits = _mm_cmpeq_epi8(_mm_and_si128(Bits, Select), Select);
    Pixels = _mm_or_si128(Pixels, _mm_and_si128(Bits, _mm_set1_epi8(char(1 << Plane))));
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(To), Pixels);
}
#endif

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

}  // namespace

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
  i64 L = std::min(AbsX(X1), AbsX(X2)), R = std::max(AbsX(X1), AbsX(X2));
  i64 T = std::min(AbsY(Y1), AbsY(Y2)), B = std::max(AbsY(Y1), AbsY(Y2));
  const i64 W = R - L + 1, H = B - T + 1;
  if (W > 65536 || H > 65536) {
    SetResult(grError);
    return;
  }
  uint8_t* Out = static_cast<uint8_t*>(Buffer);
  Out[0] = uint8_t((W - 1) & 0xFF);
  Out[1] = uint8_t((W - 1) >> 8);
  Out[2] = uint8_t((H - 1) & 0xFF);
  Out[3] = uint8_t((H - 1) >> 8);
  const size_t PlaneBytes = size_t((W + 7) / 8);
  uint8_t* Row = Out + 4;
  for (i64 Y = T; Y <= B; ++Y, Row += 4 * PlaneBytes) {
    const bool RowOnScreen = Y >= 0 && Y < G.Height;
    for (size_t Byte = 0; Byte < PlaneBytes; ++Byte) {
      const i64 X = L + i64(Byte) * 8;
#if defined(__SSE2__)
      // 16 pixels of the image on the screen go in one step.
      if (RowOnScreen && (i64(Byte) + 2) * 8 <= W && X >= 0 && X + 16 <= G.Width) {
        PackSixteen(&At(X, Y), Row + Byte, PlaneBytes);
        ++Byte;
        continue;
      }
#endif
      const int Count = int(std::min<i64>(8, W - i64(Byte) * 8));
      uint64_t Eight = 0;
      if (RowOnScreen && Count == 8 && X >= 0 && X + 8 <= G.Width) {
        std::memcpy(&Eight, &At(X, Y), 8);
      } else if (RowOnScreen) {
        for (int K = 0; K < Count; ++K)
          if (X + K >= 0 && X + K < G.Width) Eight |= uint64_t(At(X + K, Y)) << (8 * K);
      }
      for (int Plane = 0; Plane < 4; ++Plane)
        Row[size_t(Plane) * PlaneBytes + Byte] = PlaneByte(Eight, Plane);
    }
  }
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
  for (i64 RowIndex = 0; RowIndex < H; ++RowIndex, Row += 4 * PlaneBytes) {
    const i64 PY = T + RowIndex;
    if (PY < C.Y1) continue;
    if (PY > C.Y2) break;
    for (size_t Byte = 0; Byte < PlaneBytes; ++Byte) {
      const i64 PX = L + i64(Byte) * 8;
      const int Count = int(std::min<i64>(8, W - i64(Byte) * 8));
      if (PX > C.X2) break;
      if (PX + Count - 1 < C.X1) continue;
#if defined(__SSE2__)
      // 16 pixels wholly inside the clip rectangle go in one step.
      if (Mode == CopyPut && (i64(Byte) + 2) * 8 <= W && PX >= C.X1 && PX + 15 <= C.X2) {
        UnpackSixteen(Row + Byte, PlaneBytes, &At(PX, PY));
        ++Byte;
        continue;
      }
#endif
      uint64_t Eight = 0;
      for (int Plane = 0; Plane < 4; ++Plane)
        Eight |= Spread.Value[Row[size_t(Plane) * PlaneBytes + Byte]] << Plane;
      if (Mode == CopyPut && Count == 8 && PX >= C.X1 && PX + 7 <= C.X2) {
        std::memcpy(&At(PX, PY), &Eight, 8);
        continue;
      }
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
