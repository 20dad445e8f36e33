// The default 8x8 bitmap font in code-page-437 order, generated at build time.
// Row r of character c is FontBitmap8x8[c][r]; bit 7 is the leftmost pixel.
#pragma once

#include <cstdint>

namespace dravo::platform {

extern const uint8_t FontBitmap8x8[256][8];

}  // namespace dravo::platform
