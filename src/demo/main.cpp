// The program entry: reads the launcher's options, configures the machine the
// program runs on, chooses the host (a real window, or headless from a
// script), and runs the demonstration on it (program_run.h), recording the
// session when asked.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "demo/launch_options.h"
#include "demo/program_run.h"
#include "dravo/graphics/graph.h"
#include "dravo/graphics/png_file.h"
#include "dravo/hosts/host_headless.h"
#ifndef DRAVO_NO_WINDOW
#include "dravo/hosts/host_sdl.h"
#endif
#include "dravo/machine/host.h"
#include "dravo/machine/machine.h"
#include "dravo/script/headless_script.h"
#include "dravo/script/headless_script_file.h"
#include "dravo/script/session_recorder.h"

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
  dravo::platform::ScriptError Error;
  if (dravo::platform::LoadScriptFile(File, Commands, Error)) return true;
  if (Error.Line == 0)
    std::cerr << ProgramName << ": cannot read the script " << File << ": " << Error.Reason << "\n";
  else
    std::cerr << File << ":" << Error.Line << ": " << Error.Reason << "\n";
  return false;
}

// The recording's file, saying on standard error at once when a write fails:
// the recording stops there.
dravo::platform::SessionRecorder::Sink RecordingSink(int Fd, const std::string& File) {
  return [Write = dravo::platform::FileSink(Fd), File](std::string_view Lines) {
    errno = 0;
    if (Write(Lines)) return true;
    const int Err = errno;
    std::cerr << ProgramName << ": the recording " << File << " stops here: it cannot be written"
              << (Err != 0 ? std::string(" (") + std::strerror(Err) + ")" : std::string()) << "\n";
    return false;
  };
}

// A command-line word as a shell reads it back.
std::string ShellWord(const std::string& Word) {
  if (Word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                             "/._-=:+,") == std::string::npos)
    return Word;
  std::string Quoted = "'";
  for (char C : Word) Quoted += C == '\'' ? std::string("'\\''") : std::string(1, C);
  return Quoted + "'";
}

// The head of a recording: how the session ran, and the options its replay
// needs (a C: made for the run is made again for the replay).
void WriteRecordingHead(dravo::platform::SessionRecorder& Recorder,
                        const dravo::LaunchOptions& Options, bool Headless) {
  const auto& Machine = dravo::platform::Machine();
  std::string Drives, Replay;
  for (const auto& [Letter, Dir] : Machine.Drives) {
    Drives += std::string(" ") + Letter + "=" + Dir;
    if (Letter != 'C' || Options.Drives.count('C'))
      Replay += std::string(" --drive ") + ShellWord(std::string(1, Letter) + "=" + Dir);
  }
  if (!Options.Drives.count('C')) Drives += " (C: made for the run)";
  const std::string Mode = Options.Mode >= 0 ? "graphics mode " + std::to_string(Options.Mode)
                                             : std::string("the program's own graphics mode");
  Recorder.Comment(std::string(" ") + ProgramName + " session recorded " +
                   (Headless ? "headless" : "in the window") + "; " + Mode +
                   (Options.NoMouse ? "; no mouse" : "") + "; drives" + Drives);
  if (Options.Mode >= 0) Replay = " --mode " + std::to_string(Options.Mode) + Replay;
  if (Options.NoMouse) Replay = " --no-mouse" + Replay;
  Recorder.Comment(std::string(" replay: ") + ProgramName + " --headless --script FILE" + Replay);
  // The window's pointer takes the desktop's position as it is; a replay
  // must not accelerate it, nor skip the acceleration a headless run had.
  Recorder.Acceleration(0, Machine.PointerAcceleration);
}

// The screen as the program left it, for --final-shot; false when it could
// not be written (said on standard error).
bool WriteFinalShot(const std::string& File) {
  std::string Error;
  if (dravo::platform::WriteScreenPng(File, Error)) return true;
  std::cerr << ProgramName << ": --final-shot " << File << ": " << Error << "\n";
  return false;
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
#ifdef DRAVO_NO_WINDOW
    std::cerr << ProgramName << ": this build has no window; run it with --headless\n";
    return 1;
#else
    if (!Options.ScriptFile.empty())
      std::cerr << ProgramName << ": --script is used only with --headless; ignoring it\n";
    platform::SdlHostOptions SdlOptions;
    SdlOptions.Scale = Options.Scale;
    SdlOptions.Fullscreen = Options.Fullscreen;
    SdlOptions.MouseAcceleration = Options.MouseAcceleration;
    SdlOptions.Replayable = !Options.RecordFile.empty();
    SdlOptions.PointerAtDisplayRate = !Options.PointerAtTickRate;
    Host = platform::MakeSdlHost(SdlOptions);
#endif
  }

  // The recording's file is made before the program starts, so a bad name stops
  // the run at once.
  int RecordFd = -1;
  if (!Options.RecordFile.empty()) {
    RecordFd = platform::CreateRecordingFile(Options.RecordFile, Error);
    if (RecordFd < 0) {
      std::cerr << ProgramName << ": cannot record to " << Options.RecordFile << ": " << Error
                << "\n";
      return dravo::ExitUsage;
    }
  }

  std::unique_ptr<platform::SessionRecorder> Recorder;
  dravo::RunHooks Hooks;
  Hooks.Started = [&] {
    if (RecordFd < 0) return;
    Recorder =
        std::make_unique<platform::SessionRecorder>(RecordingSink(RecordFd, Options.RecordFile));
    WriteRecordingHead(*Recorder, Options, Headless);
    platform::SetSessionRecorder(Recorder.get());
  };
  Hooks.Ended = [&](int Status) {
    if (Recorder) Recorder->Finish(Host->NowMicros());
    platform::SetSessionRecorder(nullptr);
    if (!Options.FinalShotFile.empty() && !WriteFinalShot(Options.FinalShotFile) && Status == 0)
      Status = 1;
    return Status;
  };
  int Status = dravo::RunDemonstrationOn(*Host, ProgramName, Hooks);
  platform::SetSessionRecorder(nullptr);
  // A run that ended well but whose recording is cut short says so.
  if (Recorder && Recorder->Broken() && Status == 0) Status = dravo::ExitRecording;
  if (RecordFd >= 0) close(RecordFd);
  return Status;
}
