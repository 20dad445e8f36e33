// Bulk conversion between pixel bytes (one colour number 0..15 each) and the
// four bit planes of the image format (leftmost pixel in bit 7 of a plane
// byte). The widest vector unit the processor has is chosen at run time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dravo::platform {

// Count pixels (a multiple of 8) at From to Count / 8 bytes in each plane;
// plane p starts at Out + p * PlaneBytes.
void PackPlanes(const uint8_t* From, size_t Count, uint8_t* Out, size_t PlaneBytes);

// The reverse: Count / 8 bytes of each plane at In (plane p at
// In + p * PlaneBytes) to Count pixels at To.
void UnpackPlanes(const uint8_t* In, size_t PlaneBytes, size_t Count, uint8_t* To);

// One plane byte from 8 pixels (leftmost in the lowest byte of Eight).
inline uint8_t PlaneByte(uint64_t Eight, int Plane) {
  return uint8_t((((Eight >> Plane) & 0x0101010101010101ULL) * 0x8040201008040201ULL) >> 56);
}

// 8 pixels (leftmost in the lowest byte) from one byte of each plane.
uint64_t PixelsFromPlanes(const uint8_t* In, size_t PlaneBytes);

}  // namespace dravo::platform
