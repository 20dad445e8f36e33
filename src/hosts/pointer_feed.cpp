/*
 * Keeps the device's latest position until Deliver hands it to the driver. It also remembers the
 * driver's last position, so that ProgramMoved skips warps that change nothing.
 */
#include "hosts/pointer_feed.h"

#include "dravo/machine/mouse_driver.h"

namespace dravo::platform {

void PointerFeed::Moved(int X, int Y) {
  PendingX = X;
  PendingY = Y;
  HavePending = true;
}

void PointerFeed::Deliver() {
  if (!HavePending) return;
  HavePending = false;
  LastX = PendingX;
  LastY = PendingY;
  HaveMouse = true;
  MouseFeedPosition(LastX, LastY);
}

bool PointerFeed::ProgramMoved(int X, int Y) {
  if (HaveMouse && X == LastX && Y == LastY) return false;
  LastX = X;
  LastY = Y;
  HaveMouse = true;
  // A position set by the program discards any device move still pending.
  HavePending = false;
  return true;
}

}  // namespace dravo::platform
