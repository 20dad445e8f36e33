/*
 * Due starts a clock at the first wait that sees an unshown change, so short retrace waits hold a
 * change back only until it is 30 ms old; Presented clears the clock and the forced flag together.
 */
#include "hosts/present_pacing.h"

namespace dravo::platform {

namespace {
constexpr int64_t ShortPassiveWaitMicros = 20000;
constexpr int64_t StalePresentMicros = 30000;
}  // namespace

bool PresentDue(bool Forced, bool Changed, bool Short, int64_t WaitedMicros) {
  if (Forced) return true;
  // Example: a change first seen at 100000 is held by short waits until one at 130000 or later.
  return Changed && !(Short && WaitedMicros < StalePresentMicros);
}

bool PresentPacing::ShortWait(WaitKind Kind, int64_t Until, int64_t Now) {
  return Kind == WaitKind::Passive && Until - Now < ShortPassiveWaitMicros;
}

bool PresentPacing::Due(bool Short, int64_t Now, uint64_t Generation) {
  const bool Changed = Generation != PresentedGeneration;
  if (!NeedPresent && !Changed) {
    DirtySince = -1;
    return false;
  }
  if (DirtySince < 0) DirtySince = Now;
  return PresentDue(NeedPresent, Changed, Short, Now - DirtySince);
}

void PresentPacing::Presented(uint64_t Generation) {
  PresentedGeneration = Generation;
  NeedPresent = false;
  DirtySince = -1;
}

}  // namespace dravo::platform
