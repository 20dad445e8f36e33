// What the software pointer last drew, for a host that shows the pointer
// following the hand between clock ticks. The pointer module (above) fills it
// after every change; hosts (below) only read it. The framebuffer is never
// touched: a host composes its own copy of the frame with the pointer moved.
#pragma once

#include <array>
#include <cstdint>

namespace dravo::platform {

constexpr int OverlayShapeSize = 16;   // the pointer image is 16x16
constexpr int OverlayUnderSize = 17;   // its save-under square is 17x17
constexpr uint8_t OverlayClear = 255;  // a transparent pixel of the shape

struct PointerOverlay {
  // The next clock tick redraws the pointer where the mouse went: it is the
  // software pointer, shown. Off, the framebuffer is shown as it is.
  bool Follows = false;
  int DrawnX = 0, DrawnY = 0;  // where the image's top-left stands; the save-under goes back here
  int MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;  // the image's top-left stays inside these
  std::array<uint8_t, OverlayShapeSize * OverlayShapeSize> Shape{};  // row-major, colour or clear
  std::array<uint8_t, OverlayUnderSize * OverlayUnderSize> Under{};  // row-major, what it covers
};

// The one overlay of this run.
PointerOverlay& DrawnPointer();

}  // namespace dravo::platform
