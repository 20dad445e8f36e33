// The command-line launcher: the options, the host they choose, the script,
// the recording and the last screenshot around a run (program_run.h).
#include "dravo/launcher/launcher.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dravo/hosts/host_headless.h"
#include "dravo/hosts/host_sdl.h"
#include "dravo/machine/host.h"
#include "dravo/machine/machine.h"
#include "dravo/script/headless_script.h"
#include "dravo/script/headless_script_file.h"
#include "dravo/script/session_recorder.h"
#include "launcher/launch_options.h"
#include "launcher/program_run.h"
#include "launcher/recording.h"
#include "launcher/window_host.h"

namespace dravo {

namespace {

// The run in progress: its headless host, and the script and the recording
// that wait for StartScript().
platform::HeadlessHost* Launched = nullptr;
std::vector<platform::ScriptCommand> WaitingScript;
std::function<void()> WaitingRecording;

// Reads and parses the script; on failure says why on standard error.
bool LoadScript(const std::string& File, const std::string& ProgramName,
                std::vector<platform::ScriptCommand>& Commands) {
  if (File.empty()) return true;  // no script: the first input wait ends the run
  platform::ScriptError Error;
  if (platform::LoadScriptFile(File, Commands, Error)) return true;
  if (Error.Line == 0)
    std::cerr << ProgramName << ": cannot read the script " << File << ": " << Error.Reason << "\n";
  else
    std::cerr << File << ":" << Error.Line << ": " << Error.Reason << "\n";
  return false;
}

void ConfigureMachine(const LaunchOptions& Options) {
  platform::MachineConfig& Machine = platform::Machine();
  Machine.ModeOverride = Options.Mode;
  Machine.MousePresent = !Options.NoMouse;
  Machine.Drives = Options.Drives;
  Machine.PrinterFile = Options.PrinterFile;
}

// The headless host with the script and the shots directory, or nullptr when
// the script cannot be read (said on standard error).
std::unique_ptr<platform::HeadlessHost> MakeHeadlessHost(const LaunchOptions& Options,
                                                         const Program& Program) {
  std::vector<platform::ScriptCommand> Commands;
  if (!LoadScript(Options.ScriptFile, Program.Name, Commands)) return nullptr;
  std::error_code Ignored;  // a directory that cannot be made shows when a shot is written
  std::filesystem::create_directories(Options.ShotsDirectory, Ignored);
  auto Host = std::make_unique<platform::HeadlessHost>();
  Host->SetShotsDirectory(Options.ShotsDirectory);
  if (Program.ScriptStartsInMain)
    WaitingScript = std::move(Commands);
  else
    Host->SetScript(std::move(Commands));
  return Host;
}

// The window, or nullptr when it cannot open (said on standard error).
std::unique_ptr<WatchedHost> MakeWindowHost(const LaunchOptions& Options, const Program& Program) {
  const WindowHostMaker Maker = RegisteredWindowHostMaker();
  if (!Maker) {
    std::cerr << Program.Name << ": this program was built without a window; run it with "
              << "--headless\n";
    return nullptr;
  }
  if (!DisplayNamed()) {
    std::cerr << Program.Name << ": no display to open the window on (neither DISPLAY nor "
              << "WAYLAND_DISPLAY is set); run it with --headless to run without one\n";
    return nullptr;
  }
  platform::SdlHostOptions Window;
  Window.Scale = Options.Scale;
  Window.Fullscreen = Options.Fullscreen;
  Window.MouseAcceleration = Options.MouseAcceleration;
  Window.Replayable = !Options.RecordFile.empty();
  Window.PointerAtDisplayRate = !Options.PointerAtTickRate;
  return std::make_unique<WatchedHost>(Maker(Window));
}

}  // namespace

platform::HeadlessHost* LaunchedHeadlessHost() {
  return Launched;
}

void StartScript() {
  if (WaitingRecording) std::exchange(WaitingRecording, nullptr)();
  if (!Launched || WaitingScript.empty()) return;
  Launched->SetScript(std::move(WaitingScript));
  WaitingScript.clear();
}

int RunProgram(int argc, char** argv, const Program& Program) {
  std::vector<std::string> Arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  LaunchOptions Options;
  std::string Error;
  if (!ParseLaunchOptions(Arguments, Program, Options, Error)) {
    std::cerr << Program.Name << ": " << Error << "\n\n" << LaunchUsage(Program);
    return ExitUsage;
  }
  if (Options.Help) {
    std::cout << LaunchUsage(Program);
    return 0;
  }
  ConfigureMachine(Options);

  // --script runs headless too: a script is headless input.
  const bool Headless = Options.Headless || !Options.ScriptFile.empty();
  std::unique_ptr<platform::HeadlessHost> HeadlessHost;
  std::unique_ptr<WatchedHost> Window;
  platform::Host* Host = nullptr;
  if (Headless) {
    HeadlessHost = MakeHeadlessHost(Options, Program);
    if (!HeadlessHost) return ExitUsage;
    Host = HeadlessHost.get();
  } else {
    Window = MakeWindowHost(Options, Program);
    if (!Window) return ExitNoWindow;
    Host = Window.get();
  }

  // The recording's file is made before the program starts, so a bad name stops
  // the run at once.
  int RecordFd = -1;
  if (!Options.RecordFile.empty()) {
    RecordFd = platform::CreateRecordingFile(Options.RecordFile, Error);
    if (RecordFd < 0) {
      std::cerr << Program.Name << ": cannot record to " << Options.RecordFile << ": " << Error
                << "\n";
      WaitingScript.clear();
      return ExitUsage;
    }
  }

  std::unique_ptr<platform::SessionRecorder> Recorder;
  RunHooks Hooks;
  Hooks.Started = [&] {
    if (RecordFd < 0) return;
    Recorder = std::make_unique<platform::SessionRecorder>(
        RecordingSink(RecordFd, Options.RecordFile, Program.Name));
    WriteRecordingHead(*Recorder, Options, Headless, Program.Name);
    // The recording starts where its replay's script will.
    auto Start = [&] {
      if (Program.ScriptStartsInMain) Recorder->StartAt(Host->NowMicros());
      platform::SetSessionRecorder(Recorder.get());
    };
    if (Program.ScriptStartsInMain)
      WaitingRecording = Start;
    else
      Start();
  };
  Hooks.Ended = [&](int Status) {
    if (Recorder) Recorder->Finish(Host->NowMicros());
    platform::SetSessionRecorder(nullptr);
    if (!Options.FinalShotFile.empty() && !WriteFinalShot(Options.FinalShotFile, Program.Name) &&
        Status == 0)
      Status = 1;
    return Status;
  };
  Launched = HeadlessHost.get();
  int Status = RunProgramOn(*Host, Program, Hooks);
  Launched = nullptr;
  WaitingScript.clear();
  WaitingRecording = nullptr;
  platform::SetSessionRecorder(nullptr);
  if (Window && Window->DisplayFailed())
    std::cerr << Program.Name << ": the window could not open; run it with --headless to run "
              << "without one\n";
  // A run that ended well but whose recording is cut short says so.
  if (Recorder && Recorder->Broken() && Status == 0) Status = ExitRecording;
  if (RecordFd >= 0) close(RecordFd);
  return Status;
}

}  // namespace dravo
