// Until the demonstration screens exist: the plain event-loop step on the
// empty screen, so the pointer can be moved, until the host ends the run.
#include "demo/demonstration.h"

#include "pointer/pointer.h"

namespace dravo {

void RunDemonstration() {
  for (;;) {
    FreezePointer(false);
    ShowPointer();
    ReadButtons();
  }
}

}  // namespace dravo
