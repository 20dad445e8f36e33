#include "launcher/program_run.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "dravo/machine/dos_files.h"
#include "dravo/machine/machine.h"
#include "dravo/machine/printer.h"
#include "dravo/windows/window_close.h"
#include "dravo/windows/windows.h"

namespace dravo {

namespace {

// The program itself; the status it ends with, however it ends.
int RunMain(const Program& Program) {
  try {
    return Program.Main ? Program.Main() : 0;
  } catch (const platform::ProgramEnded& Ended) {
    return Ended.Status;
  }
}

// The exit procedure and the drives, however the program ended.
void Shutdown() {
  try {
    platform::RunExitProcedures();
  } catch (const platform::ProgramEnded&) {
    // Ending again while ending: the first status stands.
  }
  // A run can end inside any screen: windows still open give back their
  // records and menu items here, not to the leak checker.
  for (WindowHandle Slot = 1; Slot <= MaxWindows; ++Slot) {
    WindowHandle Handle = Slot;
    FreeWindow(Handle);
  }
  platform::ReleaseDrives();
}

}  // namespace

int RunProgramOn(platform::Host& Host, const Program& Program, const RunHooks& Hooks) {
  const std::string& ProgramName = Program.Name;
  int Status = 0;
  try {
    platform::SetHost(&Host);
    platform::InstallSignalHandlers();
    std::string Error;
    if (!platform::CheckPrinterFile(Error)) {
      std::cerr << ProgramName << ": " << Error << "\n";
      platform::SetHost(nullptr);
      return 1;
    }
    if (!platform::SetupDrives(Error)) {
      std::cerr << ProgramName << ": " << Error << "\n";
      platform::SetHost(nullptr);
      return 1;
    }
    if (Hooks.Started) Hooks.Started();
    Status = RunMain(Program);
    if (Hooks.Ended) Status = Hooks.Ended(Status);
  } catch (const std::exception& Failure) {
    std::cerr << ProgramName << ": internal error: " << Failure.what() << "\n";
    Status = ExitSoftware;
  } catch (...) {
    std::cerr << ProgramName << ": internal error\n";
    Status = ExitSoftware;
  }
  Shutdown();
  std::fflush(stdout);
  platform::SetHost(nullptr);
  return Status;
}

}  // namespace dravo
