// Running the demonstration on a host, however the launcher chose it: the
// drives, start-up, the demonstration, and the exit procedure however the
// program ends.
#pragma once

#include "platform/host.h"

namespace dravo {

// Runs the demonstration on Host with the machine as configured and returns
// the exit status. Errors go to standard error, after ProgramName.
int RunDemonstrationOn(platform::Host& Host, const char* ProgramName);

}  // namespace dravo
