// Pixel bytes to bit planes and back: 64 pixels a step with AVX-512 where the
// processor has it, 16 with SSE2, else 8 with 64-bit arithmetic.

#include "graphics/plane_pack_internal.h"

#include "graphics/cpu_features_internal.h"

#include <bit>
#include <cstring>


namespace dravo::platform {

namespace {

static_assert(std::endian::native == std::endian::little);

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

#if defined(DRAVO_X86_KERNELS)

// Reverses the pixel order inside each group of eight, so that one mask bit
// per byte lands where the plane byte wants it (leftmost pixel in bit 7).
__attribute__((target("avx512f,avx512bw"))) inline __m512i ReverseEights(__m512i V) {
  const __m512i Order = _mm512_set4_epi32(0x08090A0B, 0x0C0D0E0F, 0x00010203, 0x04050607);
  return _mm512_shuffle_epi8(V, Order);
}

// 64 pixels a step: after the reversal one byte test per plane gives the
// plane's 64 bits in storage order.
__attribute__((target("avx512f,avx512bw"))) size_t PackWide(const uint8_t* From, size_t Count,
                                                           uint8_t* Out, size_t PlaneBytes) {
  size_t Done = 0;
  for (; Done + 64 <= Count; Done += 64) {
    const __m512i V = ReverseEights(_mm512_loadu_si512(From + Done));
    for (int Plane = 0; Plane < 4; ++Plane) {
      const uint64_t Bits = _mm512_test_epi8_mask(V, _mm512_set1_epi8(char(1 << Plane)));
      std::memcpy(Out + size_t(Plane) * PlaneBytes + Done / 8, &Bits, 8);
    }
  }
  return Done;
}

__attribute__((target("avx512f,avx512bw"))) size_t UnpackWide(const uint8_t* In, size_t PlaneBytes,
                                                             size_t Count, uint8_t* To) {
  size_t Done = 0;
  for (; Done + 64 <= Count; Done += 64) {
    __m512i Pixels = _mm512_setzero_si512();
    for (int Plane = 0; Plane < 4; ++Plane) {
      uint64_t Bits;
      std::memcpy(&Bits, In + size_t(Plane) * PlaneBytes + Done / 8, 8);
      Pixels = _mm512_mask_mov_epi8(Pixels, Bits,
                                    _mm512_or_si512(Pixels, _mm512_set1_epi8(char(1 << Plane))));
    }
    _mm512_storeu_si512(To + Done, ReverseEights(Pixels));
  }
  return Done;
}

// 16 pixels to two bytes of each plane. With the pixel order reversed, bit 7
// of each byte shifted from bit p gives the plane's bits in the order the
// image keeps them, and one movemask takes all 16.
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

// The reverse: each plane's two bytes are spread over 8 lanes each and tested
// bit by bit.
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

}  // namespace

uint64_t PixelsFromPlanes(const uint8_t* In, size_t PlaneBytes) {
  uint64_t Eight = 0;
  for (int Plane = 0; Plane < 4; ++Plane) Eight |= Spread.Value[In[size_t(Plane) * PlaneBytes]] << Plane;
  return Eight;
}

void PackPlanes(const uint8_t* From, size_t Count, uint8_t* Out, size_t PlaneBytes) {
  size_t Done = 0;
#if defined(DRAVO_X86_KERNELS)
  if (UseWideKernels()) Done = PackWide(From, Count, Out, PlaneBytes);
  for (; Done + 16 <= Count; Done += 16) PackSixteen(From + Done, Out + Done / 8, PlaneBytes);
#endif
  for (; Done + 8 <= Count; Done += 8) {
    uint64_t Eight;
    std::memcpy(&Eight, From + Done, 8);
    for (int Plane = 0; Plane < 4; ++Plane)
      Out[size_t(Plane) * PlaneBytes + Done / 8] = PlaneByte(Eight, Plane);
  }
}

void UnpackPlanes(const uint8_t* In, size_t PlaneBytes, size_t Count, uint8_t* To) {
  size_t Done = 0;
#if defined(DRAVO_X86_KERNELS)
  if (UseWideKernels()) Done = UnpackWide(In, PlaneBytes, Count, To);
  for (; Done + 16 <= Count; Done += 16) UnpackSixteen(In + Done / 8, PlaneBytes, To + Done);
#endif
  for (; Done + 8 <= Count; Done += 8) {
    const uint64_t Eight = PixelsFromPlanes(In + Done / 8, PlaneBytes);
    std::memcpy(To + Done, &Eight, 8);
  }
}

}  // namespace dravo::platform
