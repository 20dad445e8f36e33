// The program entry: reads the launcher's options, configures the machine the
// program runs on, chooses the host (a real window, or headless from a
// script) and runs the demonstration on it (program_run.h).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "demo/launch_options.h"
#include "demo/program_run.h"
#include "platform/headless_script.h"
#include "platform/host.h"
#include "platform/host_headless.h"
#include "platform/host_sdl.h"
#include "platform/machine.h"

namespace {

constexpr const char* ProgramName = "dravo-demo";

bool DisplayAvailable() {
  const char* X11 = std::getenv("DISPLAY");
  const char* Wayland = std::getenv("WAYLAND_DISPLAY");
  return (X11 && *X11) || (Wayland && *Wayland);
}

// Reads and parses the script; on failure says why on standard error.
bool LoadScript(const std::string& File, std::vector<dravo::platform::ScriptCommand>& Commands) {
  if (File.empty()) return true;  // no script: the first input wait ends the run
  // A directory opens as an empty stream: say so rather than run nothing.
  std::error_code Ec;
  if (std::filesystem::is_directory(File, Ec)) {
    std::cerr << ProgramName << ": cannot read the script " << File << ": it is a directory\n";
    return false;
  }
  std::ifstream In(File, std::ios::binary);
  std::stringstream Text;
  if (In) Text << In.rdbuf();
  if (!In || In.bad()) {
    std::cerr << ProgramName << ": cannot read the script " << File << "\n";
    return false;
  }
  dravo::platform::ScriptError Error;
  if (!dravo::platform::ParseScript(Text.str(), Commands, Error)) {
    std::cerr << File << ":" << Error.Line << ": " << Error.Reason << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  namespace platform = dravo::platform;
  std::vector<std::string> Arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  dravo::LaunchOptions Options;
  std::string Error;
  if (!dravo::ParseLaunchOptions(Arguments, Options, Error)) {
    std::cerr << ProgramName << ": " << Error << "\n\n" << dravo::LaunchUsage(ProgramName);
    return dravo::ExitUsage;
  }
  if (Options.Help) {
    std::cout << dravo::LaunchUsage(ProgramName);
    return 0;
  }

  platform::MachineConfig& Machine = platform::Machine();
  Machine.ModeOverride = Options.Mode;
  Machine.MousePresent = !Options.NoMouse;
  Machine.Drives = Options.Drives;
  Machine.PrinterFile = Options.PrinterFile;

  bool Headless = Options.Headless;
  if (!Headless && !DisplayAvailable()) {
    Headless = true;
    std::cerr << "no display found: running headless; screenshots go to " << Options.ShotsDirectory
              << "\n";
  }

  std::unique_ptr<platform::Host> Host;
  if (Headless) {
    std::vector<platform::ScriptCommand> Commands;
    if (!LoadScript(Options.ScriptFile, Commands)) return dravo::ExitUsage;
    std::error_code Ignored;  // a directory that cannot be made shows when a shot is written
    std::filesystem::create_directories(Options.ShotsDirectory, Ignored);
    auto Headless = std::make_unique<platform::HeadlessHost>();
    Headless->SetScript(std::move(Commands));
    Headless->SetShotsDirectory(Options.ShotsDirectory);
    Host = std::move(Headless);
  } else {
    if (!Options.ScriptFile.empty())
      std::cerr << ProgramName << ": --script is used only with --headless; ignoring it\n";
    platform::SdlHostOptions SdlOptions;
    SdlOptions.Scale = Options.Scale;
    SdlOptions.Fullscreen = Options.Fullscreen;
    SdlOptions.MouseAcceleration = Options.MouseAcceleration;
    Host = platform::MakeSdlHost(SdlOptions);
  }

  return dravo::RunDemonstrationOn(*Host, ProgramName);
}
