// Until the demonstration screens exist: the event loop on the empty screen,
// so the pointer can be moved and clicks are taken in, until the host ends
// the run.
#include "demo/demonstration.h"

#include "controls/controls.h"

namespace dravo {

void RunDemonstration() {
  for (;;) PollEvents();
}

}  // namespace dravo
