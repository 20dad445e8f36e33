// The session recorder: script lines from fed input, and the file they go to.
#include "dravo/script/session_recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "dravo/machine/clock.h"
#include "dravo/machine/host.h"
#include "dravo/script/headless_script.h"
#include "machine/input_tap.h"

namespace dravo::platform {

namespace {
// The recorder that the Record functions feed. While it is null, each of them does nothing.
SessionRecorder* Active = nullptr;

const char* ButtonName(int Button) {
  return Button == 1 ? "right" : (Button == 2 ? "middle" : "left");
}

const char* DiskStepName(DiskStep Step) {
  switch (Step) {
    case DiskStep::Create:
      return "create";
    case DiskStep::Open:
      return "open";
    case DiskStep::Write:
      return "write";
    case DiskStep::Read:
      return "read";
    case DiskStep::Rename:
      return "rename";
  }
  // Reached only by a value outside the five named steps, which is then written as "create".
  return "create";
}

// Gives 0 while no host is set, so a recorder fed before a host exists still gets a time.
int64_t HostNow() {
  return HasHost() ? CurrentHost().NowMicros() : 0;
}
}  // namespace

SessionRecorder::SessionRecorder(Sink Write) : Write(std::move(Write)) {}

void SessionRecorder::Comment(std::string_view Text) {
  if (Failed) return;
  std::string Line = "#";
  for (char C : Text) Line += C == '\n' ? ' ' : C;  // one line, whatever the text
  // Failed latches: after one write fails, every later Comment, Event and Finish writes nothing.
  Failed = !Write(Line + "\n");
}

// The ticks from the last line to Micros (at the tick at or after it), and
// that tick becomes the last.
void SessionRecorder::StartAt(int64_t Micros) {
  Tick = FirstTickFrom(Micros);
}

// Rounds Micros up to the tick at or after it. For example, if TickAt gives 5 and tick 5 starts
// before Micros, At becomes 6; with Tick at 4 it returns 2 and Tick becomes 6.
int64_t SessionRecorder::Wait(int64_t Micros) {
  int64_t At = TickAt(Micros);
  if (TickStart(At) < Micros) ++At;
  // A time before the last tick counts as that tick, so the wait is never negative.
  if (At < Tick) At = Tick;
  const int64_t Ticks = At - Tick;
  Tick = At;
  return Ticks;
}

void SessionRecorder::Event(int64_t Micros, const std::string& Line) {
  if (Failed) return;
  const int64_t Ticks = Wait(Micros);
  // Events on the same tick get no wait line between them.
  const std::string Text = (Ticks > 0 ? "wait " + std::to_string(Ticks) + "\n" : "") + Line + "\n";
  Failed = !Write(Text);
}

void SessionRecorder::Position(int64_t Micros, int X, int Y) {
  Event(Micros, "jump " + std::to_string(X) + " " + std::to_string(Y));
}

void SessionRecorder::Button(int64_t Micros, int Button, bool Down) {
  Event(Micros, std::string(Down ? "press " : "release ") + ButtonName(Button));
}

void SessionRecorder::Key(int64_t Micros, uint8_t Code, uint8_t Scan) {
  // A zero code records the scan code as "key 0 SCAN"; otherwise only the code is written.
  Event(Micros, Code == 0 ? "key 0 " + std::to_string(Scan) : "key " + std::to_string(Code));
}

void SessionRecorder::Acceleration(int64_t Micros, bool On) {
  Event(Micros, std::string("acceleration ") + (On ? "on" : "off"));
}

void SessionRecorder::Command(int64_t Micros, const ScriptCommand& C) {
  using Verb = ScriptCommand::Verb;
  // Only disk failures, printer failures and acceleration are recorded; every other verb writes no
  // line. The " after N" part appears only when After is above 0.
  switch (C.What) {
    case Verb::FailDisk:
      return Event(Micros, std::string("fail disk ") + DiskStepName(C.Step) + " " +
                               std::to_string(C.Count) +
                               (C.After > 0 ? " after " + std::to_string(C.After) : ""));
    case Verb::FailPrinter:
      return Event(Micros, "fail printer " + std::to_string(C.Count) +
                               (C.After > 0 ? " after " + std::to_string(C.After) : ""));
    case Verb::Acceleration:
      return Acceleration(Micros, C.Count != 0);
    default:
      return;
  }
}

// Writes only the wait since the last line, so a replay runs on until Micros.
void SessionRecorder::Finish(int64_t Micros) {
  if (Failed) return;
  const int64_t Ticks = Wait(Micros);
  if (Ticks > 0) Failed = !Write("wait " + std::to_string(Ticks) + "\n");
}

int CreateRecordingFile(const std::string& Path, std::string& Error) {
  // O_NOFOLLOW refuses a link at the name; O_NONBLOCK keeps a FIFO planted
  // there from blocking the open. What was opened is checked before it is
  // emptied, so an existing file is taken only when it is plainly ours.
  const int Fd = open(Path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (Fd < 0) {
    // ENXIO: a FIFO nobody reads, or a device that is not there.
    Error = errno == ELOOP   ? "it is a symbolic link"
            : errno == ENXIO ? "it is not a regular file"
                             : std::strerror(errno);
    return -1;
  }
  struct stat Info {};
  const char* Refusal = nullptr;
  if (fstat(Fd, &Info) != 0)
    Refusal = std::strerror(errno);
  else if (!S_ISREG(Info.st_mode))
    Refusal = "it is not a regular file";
  else if (Info.st_nlink != 1)
    Refusal = "it has more than one name (a hard link)";
  else if (Info.st_uid != geteuid())
    Refusal = "it belongs to another user";
  // O_NONBLOCK is cleared so later writes block instead of failing early, since FileSink counts
  // any failed or empty write as an error.
  const int Flags = Refusal ? 0 : fcntl(Fd, F_GETFL);
  if (!Refusal && (ftruncate(Fd, 0) != 0 || fchmod(Fd, 0600) != 0 || Flags < 0 ||
                   fcntl(Fd, F_SETFL, Flags & ~O_NONBLOCK) != 0))
    Refusal = std::strerror(errno);
  if (Refusal) {
    Error = Refusal;
    close(Fd);
    return -1;
  }
  return Fd;
}

// Writes all the bytes, going on after partial writes and retrying on EINTR. It returns false on
// any other error or a zero-byte write, and never closes Fd.
SessionRecorder::Sink FileSink(int Fd) {
  return [Fd](std::string_view Lines) {
    while (!Lines.empty()) {
      const ssize_t Written = write(Fd, Lines.data(), Lines.size());
      if (Written < 0 && errno == EINTR) continue;
      if (Written <= 0) return false;
      Lines.remove_prefix(static_cast<size_t>(Written));
    }
    return true;
  };
}

// Routes the input tap's position, button and key events to Recorder, or clears the tap when it is
// null. The recorder is not owned here.
void SetSessionRecorder(SessionRecorder* Recorder) {
  Active = Recorder;
  SetInputTap(Recorder ? InputTap{RecordPosition, RecordButton, RecordKey} : InputTap{});
}

void RecordPosition(int X, int Y) {
  if (Active) Active->Position(HostNow(), X, Y);
}

void RecordButton(int Button, bool Down) {
  if (Active) Active->Button(HostNow(), Button, Down);
}

void RecordKey(uint8_t Code, uint8_t Scan) {
  if (Active) Active->Key(HostNow(), Code, Scan);
}

// Commands do not pass through the input tap, so this is called directly.
void RecordCommand(const ScriptCommand& C) {
  if (Active) Active->Command(HostNow(), C);
}

}  // namespace dravo::platform
