// Running the demonstration on a host, however the launcher chose it: the
// drives, start-up, the demonstration, and the exit procedure however the
// program ends.
#pragma once

#include <functional>

#include "dravo/machine/host.h"

namespace dravo {

// What a launcher adds around the run (a recording, a last screenshot).
struct RunHooks {
  // Once the drives are ready, before start-up.
  std::function<void()> Started;
  // When the program has ended (not by an internal error), before the exit
  // procedure; answers the status to end with.
  std::function<int(int Status)> Ended;
};

// Runs the demonstration on Host with the machine as configured and returns
// the exit status. Errors go to standard error, after ProgramName.
int RunDemonstrationOn(platform::Host& Host, const char* ProgramName, const RunHooks& Hooks = {});

}  // namespace dravo
