// The speaker: tone changes go to the host and into a log.
#include "dravo/machine/speaker.h"

#include "dravo/machine/host.h"

namespace dravo::platform {

namespace {
std::vector<ToneChange> Log;

void SetSpeaker(int Hz) {
  const int64_t Now = HasHost() ? CurrentHost().NowMicros() : 0;
  Log.push_back({Now, Hz});
  if (HasHost()) CurrentHost().SetTone(Hz);
}
}  // namespace

void Sound(int Hz) {
  SetSpeaker(Hz > 0 ? Hz : 0);
}

void NoSound() {
  SetSpeaker(0);
}

const std::vector<ToneChange>& SpeakerLog() {
  return Log;
}

void ClearSpeakerLog() {
  Log.clear();
}

}  // namespace dravo::platform
