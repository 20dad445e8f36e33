// Running a program on a host, however the launcher chose it: the drives,
// the signal handlers, the program, and the exit procedures however it ends.
// The command-line launcher (launcher.h) and the web page both run programs
// through it.
#pragma once

#include <functional>

#include "dravo/launcher/launcher.h"
#include "dravo/machine/host.h"

namespace dravo {

// What a launcher adds around the run (a recording, a last screenshot).
struct RunHooks {
  // Once the drives are ready, before the program starts.
  std::function<void()> Started;
  // When the program has ended (not by an internal error), before the exit
  // procedures; answers the status to end with.
  std::function<int(int Status)> Ended;
};

// Runs Program.Main on Host with the machine as configured and returns the
// exit status. Errors go to standard error, after the program's name.
int RunProgramOn(platform::Host& Host, const Program& Program, const RunHooks& Hooks = {});

}  // namespace dravo
