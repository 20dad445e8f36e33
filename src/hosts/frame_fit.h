// Where the framebuffer stands in a host's display area (a window, a canvas),
// and positions mapped between the two.
#pragma once

namespace dravo::platform {

struct FrameRect {
  int X = 0, Y = 0, W = 0, H = 0;
};

// The place inside an area of AreaW x AreaH for a Width x Height framebuffer:
// the largest whole-number scale that fits, centred; scaled down (keeping the
// aspect) only when even scale 1 does not fit.
FrameRect FitFramebuffer(int Width, int Height, int AreaW, int AreaH);

struct FramePoint {
  int X = 0, Y = 0;
  friend bool operator==(const FramePoint&, const FramePoint&) = default;
};

// The framebuffer pixel under area position (AreaX, AreaY) when the
// framebuffer of Width x Height is shown at Dest. Outside Dest the pixel lies
// outside the framebuffer (the mouse driver clamps it).
FramePoint AreaToFrame(int AreaX, int AreaY, const FrameRect& Dest, int Width, int Height);

// The area position at the centre of framebuffer pixel (X, Y).
FramePoint FrameToArea(int X, int Y, const FrameRect& Dest, int Width, int Height);

}  // namespace dravo::platform
