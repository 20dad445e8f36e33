/// \file
/// The machine the program runs on, as the launcher configured it, and the
/// exit-procedure chain that runs however the program ends.
#pragma once

#include <map>
#include <string>

namespace dravo::platform {

struct MachineConfig {
  int ModeOverride = -1;               ///< -1: the mode the program asks for; else 0, 1 or 2
  bool MousePresent = true;            ///< false: the mouse driver answers "no mouse"
  std::map<char, std::string> Drives;  ///< drive letter (upper case) -> host directory
  std::string PrinterFile;             ///< where LPT1 output goes; empty: the default file
  /// The pointer speeds up fast moves. A host whose cursor the desktop has
  /// already accelerated (the real window) turns it off unless asked for it,
  /// so the pointer stays where the hand puts the cursor.
  bool PointerAcceleration = true;
};

/// The one configuration of this run; the launcher fills it before start-up.
MachineConfig& Machine();

/// An exit procedure. Each procedure saves the one before it when chaining
/// itself in and puts it back when it runs; RunExitProcedures calls whatever
/// ExitProc holds until it is empty.
using ExitProcedure = void (*)();
extern ExitProcedure ExitProc;
void RunExitProcedures();

/// The configuration as before the launcher, and an empty exit chain.
void ResetMachine();

}  // namespace dravo::platform
