/*
 * Places the framebuffer in a host area at a whole-number scale and maps positions both ways. The
 * two mapping functions take the FrameRect that FitFramebuffer returned, so a pixel's area centre
 * maps back to that pixel.
 */
#include "hosts/frame_fit.h"

#include <algorithm>
#include <cstdint>

namespace dravo::platform {

namespace {

// Floor division for a possibly negative numerator.
int FloorDiv(int64_t A, int64_t B) {
  int64_t Q = A / B;
  // Division truncates toward zero: -5 / 4 gives -1, corrected to -2, so positions left of Dest
  // map to negative pixels instead of pixel 0.
  if (A % B != 0 && A < 0) --Q;
  return static_cast<int>(Q);
}

}  // namespace

FrameRect FitFramebuffer(int Width, int Height, int AreaW, int AreaH) {
  FrameRect Dest{0, 0, Width, Height};
  if (Width <= 0 || Height <= 0 || AreaW <= 0 || AreaH <= 0) return Dest;
  // Example: 320x200 in a 1000x700 area gives min(3, 3) = 3, so 960x600 placed at (20, 50).
  const int Scale = std::min(AreaW / Width, AreaH / Height);
  if (Scale >= 1) {
    Dest.W = Width * Scale;
    Dest.H = Height * Scale;
  } else {
    const double Factor = std::min(double(AreaW) / Width, double(AreaH) / Height);
    Dest.W = std::max(1, int(Width * Factor));
    Dest.H = std::max(1, int(Height * Factor));
  }
  Dest.X = (AreaW - Dest.W) / 2;
  Dest.Y = (AreaH - Dest.H) / 2;
  return Dest;
}

FramePoint AreaToFrame(int AreaX, int AreaY, const FrameRect& Dest, int Width, int Height) {
  if (Dest.W <= 0 || Dest.H <= 0) return {};
  return {FloorDiv(int64_t(AreaX - Dest.X) * Width, Dest.W),
          FloorDiv(int64_t(AreaY - Dest.Y) * Height, Dest.H)};
}

FramePoint FrameToArea(int X, int Y, const FrameRect& Dest, int Width, int Height) {
  if (Width <= 0 || Height <= 0) return {Dest.X, Dest.Y};
  // Adds (2X + 1) / 2 of a pixel: with X 0, W 960 and Width 320 this is 960 / 640 = 1, giving
  // Dest.X + 1.
  return {Dest.X + static_cast<int>((int64_t(2 * X + 1) * Dest.W) / (2 * Width)),
          Dest.Y + static_cast<int>((int64_t(2 * Y + 1) * Dest.H) / (2 * Height))};
}

}  // namespace dravo::platform
