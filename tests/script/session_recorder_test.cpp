// The session recorder: input at times on the program's clock becomes script
// lines that parse and whose waits put each event at its tick; fed by the
// mouse driver, the keyboard and the headless host, a recording replays the
// same input at the same waits; its file is made safely.
#include "dravo/script/session_recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "dravo/machine/clock.h"
#include "dravo/machine/machine.h"
#include "dravo/machine/printer.h"
#include "support/headless_fixture.h"
#include "support/scratch_dir.h"
#include "support/test_env.h"

namespace dravo::platform {
namespace {

// A recorder writing into a string.
struct StringRecorder {
  std::string Text;
  SessionRecorder Recorder{[this](std::string_view Lines) {
    Text += Lines;
    return true;
  }};
};

// The sum of the script's waits.
int64_t TotalWait(const std::vector<ScriptCommand>& Commands) {
  int64_t Ticks = 0;
  for (const ScriptCommand& C : Commands)
    if (C.What == ScriptCommand::Verb::Wait) Ticks += C.Count;
  return Ticks;
}

TEST(SessionRecorder, EventsBecomeLinesWithWaitsUpToTheirTicks) {
  StringRecorder R;
  ScriptCommand Disk;
  Disk.What = ScriptCommand::Verb::FailDisk;
  Disk.Step = DiskStep::Write;
  Disk.Count = 2;
  ScriptCommand PartWrite = Disk;  // a write that fails part-way
  PartWrite.Count = 1;
  PartWrite.After = 500;
  ScriptCommand Printer;
  Printer.What = ScriptCommand::Verb::FailPrinter;
  Printer.Count = 1;
  Printer.After = 3;
  ScriptCommand Shot;  // not a machine setting: not recorded
  Shot.What = ScriptCommand::Verb::Shot;
  Shot.Text = "x";

  R.Recorder.Comment(" recorded\nheadless");
  R.Recorder.Acceleration(0, false);
  R.Recorder.Position(TickStart(3), 120, 80);
  R.Recorder.Button(TickStart(3), 0, true);
  R.Recorder.Button(TickStart(4), 0, false);
  R.Recorder.Button(TickStart(4), 1, true);
  R.Recorder.Button(TickStart(4), 2, false);
  R.Recorder.Key(TickStart(10), 'a', 0);
  R.Recorder.Key(TickStart(10) + 1, 0, 75);  // between ticks: at the next one
  R.Recorder.Key(TickStart(5), 13, 0);       // before the last: at the last
  R.Recorder.Command(TickStart(12), Disk);
  R.Recorder.Command(TickStart(12), PartWrite);
  R.Recorder.Command(TickStart(12), Printer);
  R.Recorder.Command(TickStart(13), Shot);
  R.Recorder.Finish(TickStart(20) + 5);  // the program ended during tick 20

  EXPECT_EQ(R.Text,
            "# recorded headless\n"
            "acceleration off\n"
            "wait 3\njump 120 80\n"
            "press left\n"
            "wait 1\nrelease left\n"
            "press right\n"
            "release middle\n"
            "wait 6\nkey 97\n"
            "wait 1\nkey 0 75\n"
            "key 13\n"
            "wait 1\nfail disk write 2\n"
            "fail disk write 1 after 500\n"
            "fail printer 1 after 3\n"
            "wait 9\n");
  std::vector<ScriptCommand> Commands;
  ScriptError Error;
  ASSERT_TRUE(ParseScript(R.Text, Commands, Error)) << Error.Line << ": " << Error.Reason;
  EXPECT_EQ(TotalWait(Commands), 21);
}

TEST(SessionRecorder, FinishAtTheLastEventsTickAddsNoWait) {
  StringRecorder R;
  R.Recorder.Key(TickStart(7), 27, 0);
  R.Recorder.Finish(TickStart(7));
  EXPECT_EQ(R.Text, "wait 7\nkey 27\n");
}

TEST(SessionRecorder, AFailedWriteStopsTheRecording) {
  int Calls = 0;
  SessionRecorder Recorder([&Calls](std::string_view) { return ++Calls != 2; });
  Recorder.Key(0, 65, 0);
  EXPECT_FALSE(Recorder.Broken());
  Recorder.Key(0, 66, 0);
  EXPECT_TRUE(Recorder.Broken());
  Recorder.Key(0, 67, 0);
  Recorder.Finish(TickStart(5));
  EXPECT_EQ(Calls, 2);
}

// What a program sees after each of its waits.
struct Seen {
  int X, Y, Buttons, Presses, PressX, PressY;
  int Key;  // the key read at a key wait, else -1
  int64_t Micros;
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const Seen& S) {
  return Out << "(" << S.X << "," << S.Y << " buttons " << S.Buttons << " presses " << S.Presses
             << " at " << S.PressX << "," << S.PressY << " key " << S.Key << " t " << S.Micros
             << ")";
}

class RecordAndReplay : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    MouseSetXLimits(0, 799);
    MouseSetYLimits(0, 599);
    Machine().PointerAcceleration = true;
  }
  void TearDown() override {
    SetSessionRecorder(nullptr);
    Machine().PointerAcceleration = true;
    ClearDiskFaults();
    ResetPrinter();
    HeadlessFixture::TearDown();
  }

  Seen Look(int Key) {
    Seen S{};
    MouseGetPosition(S.X, S.Y, S.Buttons);
    MousePressInfo(0, S.Buttons, S.Presses, S.PressX, S.PressY);
    S.Key = Key;
    S.Micros = CurrentHost().NowMicros();
    return S;
  }

  // A program of every kind of wait: clock ticks, retraces, delays that span
  // ticks, and key waits that read two keys each.
  std::vector<Seen> RunProgram() {
    std::vector<Seen> Trace;
    for (int Round = 0; Round < 6; ++Round) {
      for (int I = 0; I < 12; ++I) {
        WaitClockTick();
        Trace.push_back(Look(-1));
        WaitRetrace();
        Trace.push_back(Look(-1));
      }
      Delay(130);
      Trace.push_back(Look(-1));
      for (int K = 0; K < 2; ++K) {
        const int Key = ReadKey();
        Trace.push_back(Look(Key));
        WaitRetrace();
        Trace.push_back(Look(-1));
      }
    }
    return Trace;
  }
};

// The session's input: glides, clicks and presses, keys typed quickly, a
// full keyboard, machine settings; then the recording of it is run as a
// script and must give the program the same at every wait.
TEST_F(RecordAndReplay, ARecordedRunReplaysTheSameInputAtTheSameWaits) {
  StringRecorder R;
  SetSessionRecorder(&R.Recorder);
  R.Recorder.Acceleration(0, Machine().PointerAcceleration);
  Script(
      "move 300 200\nclick\nwait 1\npress right\njump 10 590\nrelease right\n"
      "type ab\nkey LEFT\nfail disk open 2\nwait 3\nacceleration off\n"
      "move 20 20\nclick middle\ntype hijklmnopqrstuvwxyz\nkey ENTER\n"
      "fail printer 2 after 1\nmove 799 599\nclick\ntype 12345\nkey F1\n");
  const std::vector<Seen> Original = RunProgram();
  SetSessionRecorder(nullptr);
  EXPECT_FALSE(Machine().PointerAcceleration);

  std::vector<ScriptCommand> Commands;
  ScriptError Error;
  ASSERT_TRUE(ParseScript(R.Text, Commands, Error)) << Error.Line << ": " << Error.Reason << "\n"
                                                    << R.Text;
  for (const ScriptCommand& C : Commands)
    ASSERT_TRUE(C.What != ScriptCommand::Verb::Move && C.What != ScriptCommand::Verb::Click &&
                C.What != ScriptCommand::Verb::Type)
        << "line " << C.Line << " is not a fed event";

  // A fresh machine: the same driver limits, time from 0, the recording.
  HeadlessHost Replay;
  Replay.SetEndWhenScriptUsedUp(false);
  Replay.SetScript(std::move(Commands));
  TearDown();
  SetUp();
  SetHost(&Replay);
  const std::vector<Seen> Replayed = RunProgram();
  EXPECT_FALSE(Machine().PointerAcceleration);
  ASSERT_EQ(Replayed.size(), Original.size());
  for (size_t I = 0; I < Original.size(); ++I) EXPECT_EQ(Replayed[I], Original[I]) << "wait " << I;
}

// Only what reached the program is recorded: a key the full keyboard
// refused, a position the limits cut back and a press of a button already
// down are not events.
TEST_F(RecordAndReplay, OnlyWhatTheDriverAndTheQueueTookIsRecorded) {
  StringRecorder R;
  SetSessionRecorder(&R.Recorder);
  MouseFeedPosition(900, 700);  // kept inside the limits
  MouseFeedPosition(799, 599);  // where it already is
  MouseFeedButton(0, true);
  MouseFeedButton(0, true);
  MouseFeedButton(5, true);  // no such button
  for (int I = 0; I < KeyboardCapacity + 3; ++I) KeyboardPush(static_cast<uint8_t>('a' + I));
  KeyboardPushExtended(ScanLeft);
  std::string Expected = "jump 799 599\npress left\n";
  for (int I = 0; I < KeyboardCapacity; ++I) Expected += "key " + std::to_string('a' + I) + "\n";
  EXPECT_EQ(R.Text, Expected);
}

// The recording's file: created 0600 and emptied when it is plainly the
// user's own; never written through a link or into anything else.
TEST(RecordingFile, IsCreatedPrivateAndNeverThroughALink) {
  const dravo::testing::TempDirectory Scratch("dravo-recording-file");
  const std::string Dir = Scratch.Path();
  const std::string Target = Dir + "/target";
  std::ofstream(Target) << "keep me";
  chmod(Target.c_str(), 0644);

  struct Case {
    const char* What;
    std::function<std::string()> Make;  // returns the path to record to
    const char* Refusal;                // nullptr: it must be created
  } Cases[] = {
      {"a new file", [&] { return Dir + "/new.script"; }, nullptr},
      {"an old recording",
       [&] {
         std::ofstream(Dir + "/old.script") << "wait 1\n";
         chmod((Dir + "/old.script").c_str(), 0644);
         return Dir + "/old.script";
       },
       nullptr},
      {"a symbolic link",
       [&] {
         std::filesystem::create_symlink(Target, Dir + "/link");
         return Dir + "/link";
       },
       "symbolic link"},
      {"a dangling symbolic link",
       [&] {
         std::filesystem::create_symlink(Dir + "/nowhere", Dir + "/dangling");
         return Dir + "/dangling";
       },
       "symbolic link"},
      {"a hard link",
       [&] {
         std::filesystem::create_hard_link(Target, Dir + "/hard");
         return Dir + "/hard";
       },
       "hard link"},
      {"a FIFO",
       [&] {
         mkfifo((Dir + "/fifo").c_str(), 0600);
         return Dir + "/fifo";
       },
       "not a regular file"},
      {"a directory", [&] { return Dir; }, "Is a directory"},
      {"a missing directory", [&] { return Dir + "/no/such.script"; }, "No such file"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    const std::string Path = C.Make();
    std::string Error;
    const int Fd = CreateRecordingFile(Path, Error);
    if (C.Refusal) {
      EXPECT_LT(Fd, 0);
      EXPECT_NE(Error.find(C.Refusal), std::string::npos) << Error;
      if (Fd >= 0) close(Fd);
      continue;
    }
    ASSERT_GE(Fd, 0) << Error;
    EXPECT_TRUE(FileSink(Fd)("wait 2\n"));
    close(Fd);
    struct stat Info {};
    ASSERT_EQ(lstat(Path.c_str(), &Info), 0);
    EXPECT_EQ(Info.st_mode & 0777, 0600u);
    std::ifstream In(Path);
    std::stringstream Text;
    Text << In.rdbuf();
    EXPECT_EQ(Text.str(), "wait 2\n");
  }
  std::ifstream In(Target);
  std::stringstream Text;
  Text << In.rdbuf();
  EXPECT_EQ(Text.str(), "keep me") << "a link led the recording into another file";
  std::filesystem::remove_all(Dir);
}

}  // namespace
}  // namespace dravo::platform
