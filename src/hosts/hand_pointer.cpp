/*
 * Remembers where the host's cursor hand last was, and between clock ticks redraws the software
 * pointer there in a copy of the framebuffer. Target decides whether a moved pointer is wanted and
 * where. ComposeMovedPointer builds that copy: it puts back the saved pixels under the drawn
 * pointer, then paints the shape at the new place.
 */
#include "hosts/hand_pointer.h"

#include <algorithm>
#include <cstring>

namespace dravo::platform {

void HandPointer::HandAt(int X, int Y) {
  HaveHand = true;
  HandX = X;
  HandY = Y;
}

std::optional<FramePoint> HandPointer::Target(PointerRate Rate, const PointerOverlay& Overlay,
                                              bool Accelerated) const {
  // Any one of these gives no target: another rate, not at a tick wait, no hand position yet, a
  // pointer that does not follow, or acceleration on.
  if (Rate != PointerRate::Display || !AtTickWait || !HaveHand || !Overlay.Follows || Accelerated)
    return std::nullopt;
  // The driver and the pointer both keep the position inside these limits.
  const FramePoint At{std::clamp(HandX, Overlay.MinX, std::max(Overlay.MinX, Overlay.MaxX)),
                      std::clamp(HandY, Overlay.MinY, std::max(Overlay.MinY, Overlay.MaxY))};
  // Just above, std::max keeps clamp's upper bound from falling below the lower one. A clamped
  // position equal to the drawn one needs no new frame.
  if (At.X == Overlay.DrawnX && At.Y == Overlay.DrawnY) return std::nullopt;
  return At;
}

void ComposeMovedPointer(const Framebuffer& Frame, const PointerOverlay& Overlay, FramePoint At,
                         std::vector<uint8_t>& Out) {
  const size_t Bytes = size_t(Frame.Width) * size_t(Frame.Height);
  Out.resize(Bytes);
  if (Bytes == 0) return;
  std::memcpy(Out.data(), Frame.Pixels, Bytes);
  const auto Put = [&](int X, int Y, uint8_t Colour) {
    if (X >= 0 && Y >= 0 && X < Frame.Width && Y < Frame.Height)
      Out[size_t(Y) * size_t(Frame.Width) + size_t(X)] = Colour & 15;
  };
  // The pixels under the old pointer are restored before the shape is painted, so the old image is
  // gone first. Put skips pixels off the frame and keeps only 4 bits of colour.
  for (int Row = 0; Row < OverlayUnderSize; ++Row)
    for (int Column = 0; Column < OverlayUnderSize; ++Column)
      Put(Overlay.DrawnX + Column, Overlay.DrawnY + Row,
          Overlay.Under[size_t(Row * OverlayUnderSize + Column)]);
  for (int Row = 0; Row < OverlayShapeSize; ++Row)
    for (int Column = 0; Column < OverlayShapeSize; ++Column) {
      const uint8_t Colour = Overlay.Shape[size_t(Row * OverlayShapeSize + Column)];
      // OverlayClear pixels are skipped, so the restored background shows through the shape's
      // gaps.
      if (Colour != OverlayClear) Put(At.X + Column, At.Y + Row, Colour);
    }
}

}  // namespace dravo::platform
