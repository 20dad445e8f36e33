/// \file
/// A session recorded as a headless script: what the mouse driver and the
/// keyboard queue were fed, at the clock tick they were fed at, so that
/// `--headless --script` of the recording feeds the program the same input at
/// the same waits. The hosts make that possible: the headless host feeds only
/// at script due times, and the window host, when it records, only where a
/// script could (host_sdl.cpp says how).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace dravo::platform {

struct ScriptCommand;

/// Turns input, each piece at a time on the program's clock, into script
/// lines: `wait N` up to its tick, then `jump`, `press`, `release`, `key` with
/// codes, or a machine setting (`acceleration`, `fail`). Times between clock
/// ticks count at the next tick; a time before the last one counts at it.
class SessionRecorder {
 public:
  /// Receives whole lines as they are made, one event (with its wait) a call;
  /// false when they could not be written.
  using Sink = std::function<bool(std::string_view Lines)>;
  explicit SessionRecorder(Sink Write);

  void Comment(std::string_view Text);
  /// The session starts at Micros, as a script set then would: later waits
  /// count from the first clock tick not before it.
  void StartAt(int64_t Micros);
  void Position(int64_t Micros, int X, int Y);
  void Button(int64_t Micros, int Button, bool Down);
  /// A key: Code, or 0 and the Scan code of an extended key.
  void Key(int64_t Micros, uint8_t Code, uint8_t Scan);
  /// A script command that sets up the machine (fail disk, fail printer,
  /// acceleration); other commands are not recorded this way.
  void Command(int64_t Micros, const ScriptCommand& C);
  void Acceleration(int64_t Micros, bool On);
  /// The time the session ended at: a last `wait`, so that a replay runs as
  /// long and ends at the same input wait.
  void Finish(int64_t Micros);
  /// A write failed: nothing more is written.
  bool Broken() const { return Failed; }

 private:
  void Event(int64_t Micros, const std::string& Line);
  int64_t Wait(int64_t Micros);

  Sink Write;
  int64_t Tick = 0;  ///< the tick of the last line written
  bool Failed = false;
};

/// Creates (or empties) the file a recording goes to, mode 0600: refuses a
/// symbolic link, a hard-linked file, a file of another owner and anything but
/// a regular file. Returns the descriptor, or -1 with Error saying why.
int CreateRecordingFile(const std::string& Path, std::string& Error);
/// A sink that writes each call to Fd at once (no buffering in the program).
SessionRecorder::Sink FileSink(int Fd);

/// The recorder of this run, or none. The mouse driver, the keyboard queue and
/// the headless host report to it, with the host's time.
void SetSessionRecorder(SessionRecorder* Recorder);
void RecordPosition(int X, int Y);
void RecordButton(int Button, bool Down);
void RecordKey(uint8_t Code, uint8_t Scan);
void RecordCommand(const ScriptCommand& C);

}  // namespace dravo::platform
