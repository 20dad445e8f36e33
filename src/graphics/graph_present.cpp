// Turning the framebuffer into the host's 32-bit pixels. With AVX-512 the 16
// colours sit in one register and a permute looks up 16 pixels at once;
// otherwise two pixels at a time through a 256-entry table of pixel pairs,
// four pixels (one 32-bit load) per step.

#include <cstring>

#include "graphics/cpu_features_internal.h"
#include "dravo/graphics/graph.h"
#include "graphics/graph_internal.h"

namespace dravo::platform {

namespace {

#if defined(DRAVO_X86_KERNELS)
__attribute__((target("avx512f,avx512bw,avx512vl"))) void ConvertFrameWide(
    const Framebuffer& Frame, const uint32_t (&Colours)[16], uint8_t* Out, size_t Pitch) {
  const __m512i Palette = _mm512_loadu_si512(Colours);
  const size_t W = size_t(Frame.Width);
  for (size_t Y = 0; Y < size_t(Frame.Height); ++Y) {
    const uint8_t* From = Frame.Pixels + Y * W;
    uint8_t* To = Out + Y * Pitch;
    for (size_t X = 0; X < W; X += 16) {
      // The last step takes only the pixels left; the permute uses the low
      // four bits of each colour number, as the table does.
      const __mmask16 Valid = W - X >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << (W - X)) - 1);
      const __m512i Numbers = _mm512_maskz_cvtepu8_epi32(Valid, _mm_maskz_loadu_epi8(Valid, From + X));
      _mm512_mask_storeu_epi32(To + 4 * X, Valid, _mm512_maskz_permutexvar_epi32(Valid, Numbers, Palette));
    }
  }
}
#endif

}  // namespace

void ConvertFrame(const Framebuffer& Frame, const uint32_t (&Colours)[16], void* Out,
                  size_t Pitch) {
  if (!Frame.Pixels || !Out) return;
#if defined(DRAVO_X86_KERNELS)
  if (UseWideKernels()) {
    ConvertFrameWide(Frame, Colours, static_cast<uint8_t*>(Out), Pitch);
    return;
  }
#endif
  // Pairs[a | b << 4]: colour a in the first (lower-addressed) pixel, b in the second.
  uint64_t Pairs[256];
  for (unsigned A = 0; A < 16; ++A)
    for (unsigned B = 0; B < 16; ++B) {
      const uint32_t Two[2] = {Colours[A], Colours[B]};
      std::memcpy(&Pairs[A | B << 4], Two, 8);
    }
  const size_t W = size_t(Frame.Width);
  for (size_t Y = 0; Y < size_t(Frame.Height); ++Y) {
    const uint8_t* From = Frame.Pixels + Y * W;
    uint8_t* To = static_cast<uint8_t*>(Out) + Y * Pitch;
    size_t X = 0;
    for (; X + 4 <= W; X += 4) {
      uint32_t Four;
      std::memcpy(&Four, From + X, 4);
      const uint64_t Pair[2] = {Pairs[(Four & 0x0F) | ((Four >> 4) & 0xF0)],
                                Pairs[((Four >> 16) & 0x0F) | ((Four >> 20) & 0xF0)]};
      std::memcpy(To + 4 * X, Pair, 16);
    }
    for (; X + 2 <= W; X += 2) {
      const uint64_t Two = Pairs[(From[X] & 15u) | (From[X + 1] & 15u) << 4];
      std::memcpy(To + 4 * X, &Two, 8);
    }
    if (X < W) std::memcpy(To + 4 * X, &Colours[From[X] & 15], 4);
  }
}

}  // namespace dravo::platform
