// The hit-test results of the event loop.
#include "dravo/controls/controls.h"

namespace dravo {

WindowHandle HitWindow = 0;
int16_t HitWindowTag = 0;
int16_t HitControl = 0;
int16_t HitControlKind = 0;
int16_t HitControlId = 0;
WindowHandle ClosedWindow = 0;

void ResetHitState() {
  HitWindow = 0;
  HitWindowTag = 0;
  HitControl = 0;
  HitControlKind = 0;
  HitControlId = 0;
  ClosedWindow = 0;
}

}  // namespace dravo
