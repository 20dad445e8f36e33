/// \file
/// The launcher: one call runs a program on the host its command line chooses.
/// It reads the standard options (and the program's own), configures the
/// machine, loads the headless script, sets up the drives, installs the signal
/// handlers, runs the program, runs the exit procedures however it ended and
/// returns the exit status. A program's main() is
///
///   int main(int argc, char** argv) { return dravo::RunProgram(argc, argv, MyProgram()); }
///
/// --headless or --script runs on the headless host; otherwise the program
/// runs in the window, which only a program that includes <dravo/window.h>
/// (and links dravo::window) has. The launcher never falls back from one to
/// the other: a window that cannot open ends the run with status 1.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dravo {

namespace platform {
class Host;
class HeadlessHost;
struct SdlHostOptions;
}  // namespace platform

/// Exit statuses the launcher itself gives.
constexpr int ExitNoWindow = 1;   ///< the window cannot open (or the program has none)
constexpr int ExitRecording = 4;  ///< a run that ended well but its --record is cut short
constexpr int ExitUsage = 64;     ///< a wrong command line or script
constexpr int ExitSoftware = 70;  ///< an unexpected internal error

/// An option of the program's own, beside the standard ones.
struct ProgramOption {
  std::string Name;   ///< "--cards"
  std::string Value;  ///< the value's word in the usage ("FILE"); empty: a flag
  std::string Help;   ///< the usage's line for it
  /// Takes the option's value ("" for a flag). Returns false to refuse it,
  /// saying why in Error; the launcher then ends with ExitUsage.
  std::function<bool(const std::string& Value, std::string& Error)> Take;
};

struct Program {
  std::string Name;     ///< in the usage and before every message
  std::string Summary;  ///< one line under the usage line
  std::vector<ProgramOption> Options;
  /// Words on the command line that are not options (a file name, say): their
  /// usage ("[CARDFILE]") and what takes each one. Without TakeArgument, none
  /// is accepted.
  std::string Arguments;
  std::function<bool(const std::string& Argument, std::string& Error)> TakeArgument;
  /// The --script file (and a --record recording) runs from the program's
  /// first moment, unless this is set: then both wait until Main calls
  /// StartScript() (after start-up, say), so that a recording replays.
  bool ScriptStartsInMain = false;
  /// The program itself, on the chosen host with the drives set up; returns
  /// the exit status. EndProgram(Status) ends it from anywhere inside.
  std::function<int()> Main;
};

/// Runs Program with the command line argv and returns the exit status.
int RunProgram(int argc, char** argv, const Program& Program);

/// While Main runs headless: the headless host (a program can set a script
/// from code on it); in the window, nullptr.
platform::HeadlessHost* LaunchedHeadlessHost();

/// Starts the --script file and the --record recording now, for a program
/// with ScriptStartsInMain (in the window, only the recording); nothing once
/// they have started.
void StartScript();

/// The window host. <dravo/window.h> registers the SDL window with it; a
/// program without it runs only headless.
using WindowHostMaker = std::unique_ptr<platform::Host> (*)(const platform::SdlHostOptions&);
void SetWindowHostMaker(WindowHostMaker Maker);

}  // namespace dravo
