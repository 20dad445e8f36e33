// What --record and --final-shot add around a run: the recording's file and
// head, and the last screenshot.
#pragma once

#include <string>

#include "dravo/script/session_recorder.h"
#include "launcher/launch_options.h"

namespace dravo {

// The recording's file, saying on standard error at once when a write fails:
// the recording stops there.
platform::SessionRecorder::Sink RecordingSink(int Fd, const std::string& File,
                                              const std::string& ProgramName);

// The head of a recording: how the session ran, and the options its replay
// needs (a C: made for the run is made again for the replay).
void WriteRecordingHead(platform::SessionRecorder& Recorder, const LaunchOptions& Options,
                        bool Headless, const std::string& ProgramName);

// The screen as the program left it, for --final-shot; false when it could
// not be written (said on standard error).
bool WriteFinalShot(const std::string& File, const std::string& ProgramName);

}  // namespace dravo
