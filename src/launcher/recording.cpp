/*
 * Builds what a --record run writes and prints: a sink that reports a failed write on standard
 * error, the recording's opening comments with a shell line to replay it, and the --final-shot
 * PNG. Options go back onto that line through ShellWord, so drive directories with spaces or
 * quotes survive a shell.
 */
#include "launcher/recording.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string_view>

#include "dravo/graphics/png_file.h"
#include "dravo/machine/machine.h"

namespace dravo {

namespace {

// A command-line word as a shell reads it back.
std::string ShellWord(const std::string& Word) {
  // Words made only of these characters need no quoting in a POSIX shell and are returned as they
  // are.
  if (Word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                             "/._-=:+,") == std::string::npos)
    return Word;
  std::string Quoted = "'";
  // Inside single quotes only the quote itself is special, so each one closes, escapes and
  // reopens: it's becomes 'it'\''s'.
  for (char C : Word) Quoted += C == '\'' ? std::string("'\\''") : std::string(1, C);
  return Quoted + "'";
}

}  // namespace

platform::SessionRecorder::Sink RecordingSink(int Fd, const std::string& File,
                                              const std::string& ProgramName) {
  return [Write = platform::FileSink(Fd), File, ProgramName](std::string_view Lines) {
    // errno is cleared first so a failure that sets none prints no stale reason.
    errno = 0;
    if (Write(Lines)) return true;
    const int Err = errno;
    std::cerr << ProgramName << ": the recording " << File << " stops here: it cannot be written"
              << (Err != 0 ? std::string(" (") + std::strerror(Err) + ")" : std::string()) << "\n";
    return false;
  };
}

void WriteRecordingHead(platform::SessionRecorder& Recorder, const LaunchOptions& Options,
                        bool Headless, const std::string& ProgramName) {
  const auto& Machine = platform::Machine();
  std::string Drives, Replay;
  for (const auto& [Letter, Dir] : Machine.Drives) {
    Drives += std::string(" ") + Letter + "=" + Dir;
    // C: is put on the replay line only when the command line gave it; otherwise the launcher made
    // it and will make it again.
    if (Letter != 'C' || Options.Drives.count('C'))
      Replay += std::string(" --drive ") + ShellWord(std::string(1, Letter) + "=" + Dir);
  }
  if (!Options.Drives.count('C')) Drives += " (C: made for the run)";
  const std::string Mode = Options.Mode >= 0 ? "graphics mode " + std::to_string(Options.Mode)
                                             : std::string("the program's own graphics mode");
  Recorder.Comment(" " + ProgramName + " session recorded " +
                   (Headless ? "headless" : "in the window") + "; " + Mode +
                   (Options.NoMouse ? "; no mouse" : "") + "; drives" + Drives);
  // Prepending gives the order --no-mouse --mode N --drive ... on the replay line.
  if (Options.Mode >= 0) Replay = " --mode " + std::to_string(Options.Mode) + Replay;
  if (Options.NoMouse) Replay = " --no-mouse" + Replay;
  Recorder.Comment(" replay: " + ProgramName + " --headless --script FILE" + Replay);
  // The window's pointer takes the desktop's position as it is; a replay
  // must not accelerate it, nor skip the acceleration a headless run had.
  Recorder.Acceleration(0, Machine.PointerAcceleration);
}

bool WriteFinalShot(const std::string& File, const std::string& ProgramName) {
  std::string Error;
  if (platform::WriteScreenPng(File, Error)) return true;
  std::cerr << ProgramName << ": --final-shot " << File << ": " << Error << "\n";
  return false;
}

}  // namespace dravo
