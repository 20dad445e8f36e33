// The run's machine configuration and the exit-procedure chain.
#include "dravo/machine/machine.h"

namespace dravo::platform {

ExitProcedure ExitProc = nullptr;

MachineConfig& Machine() {
  static MachineConfig Config;
  return Config;
}

void RunExitProcedures() {
  // Each procedure puts back the one it displaced; clearing ExitProc first
  // makes sure a procedure that forgets to does not run twice.
  while (ExitProc != nullptr) {
    ExitProcedure Procedure = ExitProc;
    ExitProc = nullptr;
    Procedure();
  }
}

void ResetMachine() {
  Machine() = MachineConfig{};
  ExitProc = nullptr;
}

}  // namespace dravo::platform
