/// \file
/// The speaker: a square-wave tone, started and silenced. Every change is also
/// recorded, so headless runs and tests can see what was sounded.
#pragma once

#include <cstdint>
#include <vector>

namespace dravo::platform {

void Sound(int Hz);
void NoSound();

struct ToneChange {
  int64_t AtMicros;
  int Hz;  ///< 0: silence
};
const std::vector<ToneChange>& SpeakerLog();
void ClearSpeakerLog();

}  // namespace dravo::platform
