// When a host with a real display shows the framebuffer: at every wait where
// it changed, except in the middle of drawing. A passive wait this short is a
// retrace wait in the middle of drawing (the pointer is restored, then drawn
// after the retrace): showing the screen there would flash the half-drawn
// state, so such waits show only a change that has been waiting a while.
#pragma once

#include <cstdint>

#include "dravo/machine/host.h"

namespace dravo::platform {

// The rule itself. Forced: the display must be repainted whatever it holds
// (exposed, resized); Changed: the framebuffer is not the one shown; Short:
// the wait is a short passive one (ShortWait); WaitedMicros: how long the
// change has been waiting to be shown.
bool PresentDue(bool Forced, bool Changed, bool Short, int64_t WaitedMicros);

class PresentPacing {
 public:
  // The display must be repainted whatever the framebuffer holds (exposed,
  // resized).
  void Invalidate() { NeedPresent = true; }
  // A wait of Kind until Until, starting at Now, is short in the above sense.
  static bool ShortWait(WaitKind Kind, int64_t Until, int64_t Now);
  // The framebuffer, now at generation Generation, should be shown now, at a
  // wait (Short as above).
  bool Due(bool Short, int64_t Now, uint64_t Generation);
  // The framebuffer at generation Generation is not the one shown.
  bool Changed(uint64_t Generation) const { return Generation != PresentedGeneration; }
  // It was shown at framebuffer generation Generation.
  void Presented(uint64_t Generation);

 private:
  bool NeedPresent = true;                      // repaint even when unchanged
  uint64_t PresentedGeneration = ~uint64_t(0);  // the framebuffer generation on the display
  int64_t DirtySince = -1;                      // when a not yet shown change was first seen
};

}  // namespace dravo::platform
