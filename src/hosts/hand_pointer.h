// The pointer at the display's rate. The program reads and redraws its
// pointer once per clock tick; between ticks a host with a display of its own
// may show the pointer where the hand is already, the way a mouse driver's
// own cursor moves on its own. It shows a copy of the framebuffer with the
// pointer taken away (its save-under put back) and drawn at the hand's
// position, clamped to the pointer's limits: exactly what the next tick will
// draw there. The framebuffer itself is never changed, so nothing the program
// sees or draws changes.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "dravo/graphics/graph.h"
#include "hosts/frame_fit.h"
#include "machine/pointer_overlay.h"

namespace dravo::platform {

// Tick: only what the program draws. Display: the pointer follows the hand
// between ticks.
enum class PointerRate { Tick, Display };

class HandPointer {
 public:
  // The hand put the host's cursor over framebuffer pixel (X, Y), or the
  // program set the driver's position there: where the next tick reads it.
  void HandAt(int X, int Y);
  // The program waits for a clock tick (the next one redraws the pointer), or
  // for something else (a key, a delay: the pointer stays where it is drawn).
  void TickWait(bool Waiting) { AtTickWait = Waiting; }

  // Where the pointer image should be shown now instead of where Overlay
  // says it is drawn; nothing when the framebuffer is to be shown as it is.
  // Acceleration (Accelerated) would put the next tick elsewhere than the
  // hand: then it never moves ahead.
  std::optional<FramePoint> Target(PointerRate Rate, const PointerOverlay& Overlay,
                                   bool Accelerated) const;

 private:
  bool HaveHand = false;
  int HandX = 0, HandY = 0;  // framebuffer pixel
  bool AtTickWait = false;
};

// Out becomes Frame with the pointer of Overlay moved so that its image's
// top-left stands at At: the save-under back where it was drawn, the opaque
// pixels of the shape at At, both clipped to the frame.
void ComposeMovedPointer(const Framebuffer& Frame, const PointerOverlay& Overlay, FramePoint At,
                         std::vector<uint8_t>& Out);

}  // namespace dravo::platform
