#include "hosts/present_pacing.h"

#include "dravo/graphics/graph.h"

namespace dravo::platform {

namespace {
constexpr int64_t ShortPassiveWaitMicros = 20000;
constexpr int64_t StalePresentMicros = 30000;
}  // namespace

bool PresentPacing::ShortWait(WaitKind Kind, int64_t Until, int64_t Now) {
  return Kind == WaitKind::Passive && Until - Now < ShortPassiveWaitMicros;
}

bool PresentPacing::Due(bool Short, int64_t Now) {
  const bool Changed = NeedPresent || ScreenGeneration() != PresentedGeneration;
  if (!Changed) {
    DirtySince = -1;
    return false;
  }
  if (DirtySince < 0) DirtySince = Now;
  return !(Short && !NeedPresent && Now - DirtySince < StalePresentMicros);
}

void PresentPacing::Presented(uint64_t Generation) {
  PresentedGeneration = Generation;
  NeedPresent = false;
  DirtySince = -1;
}

}  // namespace dravo::platform
