// A pattern of all sixteen colours over the whole screen, so that anything
// drawn or restored in the wrong place shows.
#pragma once

#include <cstdint>

#include "dravo/graphics/graph.h"

namespace dravo::testing {

inline int PatternColour(int X, int Y) {
  return (X * 7 + Y * 13 + X / 16) % 16;
}

// Writes the pattern straight into the framebuffer: no viewport, colour or
// pointer is touched.
inline void PaintPattern() {
  const platform::Framebuffer F = platform::Screen();
  for (int Y = 0; Y < F.Height; ++Y)
    for (int X = 0; X < F.Width; ++X)
      F.Pixels[Y * F.Width + X] = static_cast<uint8_t>(PatternColour(X, Y));
}

}  // namespace dravo::testing
