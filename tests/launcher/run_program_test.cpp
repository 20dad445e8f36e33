// RunProgram from the command line to the exit status: the host it chooses
// (headless, the window, or none with status 1), the statuses a program ends
// with, an internal error (70) with the windows freed and drive C: released,
// and a script that waits for the program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "dravo/hosts/host_headless.h"
#include "dravo/hosts/host_sdl.h"
#include "dravo/launcher/launcher.h"
#include "dravo/machine/host.h"
#include "dravo/machine/keyboard.h"
#include "dravo/startup/startup.h"
#include "dravo/windows/window_draw.h"
#include "dravo/windows/windows.h"
#include "support/scratch_dir.h"
#include "support/test_env.h"

namespace dravo::testing {
namespace {

// An environment variable set (or unset) for one test.
class ScopedEnv {
 public:
  // Records the old value only if the variable is set. A null Value unsets the variable. Name is
  // kept as a pointer, so it must outlive this object; the tests pass literals.
  ScopedEnv(const char* Name, const char* Value) : Name(Name) {
    if (const char* Old = std::getenv(Name)) Had = true, OldValue = Old;
    Value ? setenv(Name, Value, 1) : unsetenv(Name);
  }
  // Puts back the earlier value, or unsets a variable that had none.
  ~ScopedEnv() { Had ? setenv(Name, OldValue.c_str(), 1) : unsetenv(Name); }

 private:
  const char* Name;
  bool Had = false;
  std::string OldValue;
};

// A stand-in for the window: a headless host, made by a maker that notes the
// window options it was asked for.
int WindowsMade = 0;
// These globals are reset in SetUp. The maker counts its calls, keeps the options it was asked
// for, and returns a headless host whose display fails when DisplayFails is set.
platform::SdlHostOptions AskedFor;
bool DisplayFails = false;
std::unique_ptr<platform::Host> MakeStandInWindow(const platform::SdlHostOptions& Options) {
  ++WindowsMade;
  AskedFor = Options;
  auto Host = std::make_unique<platform::HeadlessHost>();
  Host->SetDisplayFails(DisplayFails);
  return Host;
}

struct Ran {
  // Stays -1 unless RunProgram returned.
  int Status = -1;
  std::string Out, Err;
};

class RunProgramTest : public ToolkitTest {
 protected:
  // Clears the window maker so each test begins with no window registered, and TearDown clears it
  // again so the registration does not reach later tests.
  void SetUp() override {
    ToolkitTest::SetUp();
    WindowsMade = 0;
    AskedFor = {};
    DisplayFails = false;
    SetWindowHostMaker(nullptr);
  }
  void TearDown() override {
    SetWindowHostMaker(nullptr);
    ToolkitTest::TearDown();
  }

  // Runs P with Arguments after the program name, C: on the scratch drive.
  Ran Run(const Program& P, std::vector<std::string> Arguments) {
    // For example, {"--headless"} becomes name, "--drive", "C=<scratch>", "--headless", so argc is
    // 4. Argv points into Arguments' own buffers, which live until RunProgram returns. The closing
    // null is not counted.
    Arguments.insert(Arguments.begin(), {P.Name, "--drive", "C=" + Drive.Path()});
    std::vector<char*> Argv;
    for (std::string& A : Arguments) Argv.push_back(A.data());
    Argv.push_back(nullptr);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Ran R;
    R.Status = RunProgram(static_cast<int>(Argv.size()) - 1, Argv.data(), P);
    R.Err = ::testing::internal::GetCapturedStderr();
    R.Out = ::testing::internal::GetCapturedStdout();
    return R;
  }

  // Whether another program could take drive C: now.
  bool DriveFree() const {
    // An exclusive non-blocking flock on the directory succeeds only while nobody else holds it.
    // Closing the descriptor releases the test's own lock.
    const int Other = open(Drive.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool Free = Other >= 0 && flock(Other, LOCK_EX | LOCK_NB) == 0;
    if (Other >= 0) close(Other);
    return Free;
  }

  TempDirectory Drive{"dravo-launcher"};
};

// A program whose Main notes the host it ran on and ends as Ends does.
Program Noting(std::function<int()> Ends, int& Calls, platform::HeadlessHost*& SawHeadless) {
  Program P;
  P.Name = "cards";
  P.Main = [Ends, &Calls, &SawHeadless] {
    ++Calls;
    SawHeadless = LaunchedHeadlessHost();
    return Ends();
  };
  return P;
}

TEST_F(RunProgramTest, TheProgramsStatusIsTheRunsAndDriveCIsReleased) {
  struct Case {
    const char* Name;
    std::function<int()> Ends;
    int Status;
  };
  // Whether Main returns its status or EndProgram ends it from inside, the run's status is that
  // value. Afterwards no host is left and C: is unlocked.
  const Case Cases[] = {
      {"returns 0", [] { return 0; }, 0},
      {"returns 5", [] { return 5; }, 5},
      {"EndProgram(3) inside Main", []() -> int { platform::EndProgram(3); }, 3},
  };
  for (const Case& C : Cases) {
    int Calls = 0;
    platform::HeadlessHost* Saw = nullptr;
    const Ran R = Run(Noting(C.Ends, Calls, Saw), {"--headless"});
    EXPECT_EQ(R.Status, C.Status) << C.Name << R.Err;
    EXPECT_EQ(Calls, 1) << C.Name;
    EXPECT_NE(Saw, nullptr) << C.Name << ": Main did not see the headless host";
    EXPECT_EQ(LaunchedHeadlessHost(), nullptr) << C.Name << ": the host outlived the run";
    EXPECT_FALSE(platform::HasHost()) << C.Name;
    EXPECT_TRUE(DriveFree()) << C.Name << ": drive C: is still locked";
  }
}

// Main opens and draws a window and then throws. The run must end with ExitSoftware and "<name>:
// internal error: <what()>", with every window slot empty.
TEST_F(RunProgramTest, AnInternalErrorFreesTheWindowsAndReleasesTheDrives) {
  const std::string Script = Drive / "run.script";
  std::ofstream(Script) << "wait 200\n";
  int WindowsAtFailure = -1;
  Program P;
  P.Name = "cards";
  P.Main = [&]() -> int {
    StartUp();
    WindowHandle W = CreateWindow(2, 2, 20, 5, 1, "Open", true, true, false, false);
    DrawWindow(W);
    WindowsAtFailure = WindowCount;
    throw std::runtime_error("the display went away");
  };
  const Ran R = Run(P, {"--script", Script});
  EXPECT_EQ(R.Status, ExitSoftware) << R.Err;
  EXPECT_NE(R.Err.find("cards: internal error: the display went away"), std::string::npos) << R.Err;
  EXPECT_GT(WindowsAtFailure, 0) << "the failure came before the window";
  EXPECT_EQ(WindowCount, 0);
  for (WindowHandle Slot = 1; Slot <= MaxWindows; ++Slot) EXPECT_EQ(WindowAt(Slot), nullptr);
  EXPECT_TRUE(DriveFree()) << "drive C: is still locked";
}

// --headless or --script each chooses the headless host, even with a window maker registered and
// DISPLAY set, so the maker is never called.
TEST_F(RunProgramTest, HeadlessOrScriptRunsHeadlessEvenWithAWindow) {
  SetWindowHostMaker(&MakeStandInWindow);
  ScopedEnv Display("DISPLAY", ":7");
  const std::string Script = Drive / "empty.script";
  std::ofstream(Script) << "";
  for (const std::vector<std::string>& Arguments :
       {std::vector<std::string>{"--headless"}, std::vector<std::string>{"--script", Script}}) {
    int Calls = 0;
    platform::HeadlessHost* Saw = nullptr;
    const Ran R = Run(Noting([] { return 0; }, Calls, Saw), Arguments);
    EXPECT_EQ(R.Status, 0) << Arguments[0] << R.Err;
    EXPECT_NE(Saw, nullptr) << Arguments[0];
    EXPECT_EQ(WindowsMade, 0) << Arguments[0];
  }
}

TEST_F(RunProgramTest, WithoutHeadlessTheWindowRunsWithTheWindowOptions) {
  SetWindowHostMaker(&MakeStandInWindow);
  ScopedEnv Display("DISPLAY", ":7");
  int Calls = 0;
  // Saw starts out non-null so the test can show that Main really wrote null into it.
  platform::HeadlessHost* Saw = &StartHeadless();
  const Ran R =
      Run(Noting([] { return 0; }, Calls, Saw), {"--scale", "3", "--fullscreen", "--pointer-rate",
                                                 "tick", "--record", Drive / "session.script"});
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(Calls, 1);
  EXPECT_EQ(Saw, nullptr) << "Main saw a headless host in the window";
  EXPECT_EQ(WindowsMade, 1);
  EXPECT_EQ(AskedFor.Scale, 3);
  EXPECT_TRUE(AskedFor.Fullscreen);
  EXPECT_FALSE(AskedFor.PointerAtDisplayRate);
  EXPECT_TRUE(AskedFor.Replayable) << "a recorded window session must replay";
}

TEST_F(RunProgramTest, AWindowThatCannotOpenEndsWithStatusOneNeverHeadless) {
  struct Case {
    const char* Name;
    bool Registered;
    const char* Display;
    bool DisplayFails;
    int Status;
    const char* Says;  // on standard error
  };
  const Case Cases[] = {
      {"built without the window", false, ":7", false, ExitNoWindow,
       "cards: this program was built without a window; run it with --headless\n"},
      {"no display", true, nullptr, false, ExitNoWindow, "cards: no display to open the window on"},
      // Graphics refused at start-up: its own status, and the launcher's hint.
      {"the display will not open", true, ":7", true, 1,
       "cards: the window could not open; run it with --headless to run without one\n"},
  };
  // The first two cases fail before Main runs, so Calls stays 0. The third fails inside StartUp,
  // so Main ran once and the status is 1. No case falls back to headless.
  for (const Case& C : Cases) {
    SetWindowHostMaker(C.Registered ? &MakeStandInWindow : nullptr);
    DisplayFails = C.DisplayFails;
    ScopedEnv Display("DISPLAY", C.Display);
    // Unset for every case so that values from the test's own environment cannot carry in.
    ScopedEnv Wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnv Driver("SDL_VIDEODRIVER", nullptr);
    int Calls = 0;
    platform::HeadlessHost* Saw = nullptr;
    Program P = Noting(
        [] {
          StartUp();
          return 0;
        },
        Calls, Saw);
    const Ran R = Run(P, {});
    EXPECT_EQ(R.Status, C.Status) << C.Name << R.Err;
    EXPECT_NE(R.Err.find(C.Says), std::string::npos) << C.Name << ": " << R.Err;
    EXPECT_EQ(Calls, C.DisplayFails ? 1 : 0) << C.Name << ": the program ran anyway";
    EXPECT_EQ(Saw, nullptr) << C.Name << ": it fell back to headless";
  }
}

TEST_F(RunProgramTest, CommandLineErrorsAndHelp) {
  int Calls = 0;
  platform::HeadlessHost* Saw = nullptr;
  Program P = Noting([] { return 0; }, Calls, Saw);
  P.Summary = "Keeps cards.";
  // The callback always fills Error but accepts only "1", so the error text counts only when it
  // refuses.
  P.Options.push_back(
      {"--columns", "N", "columns on a card", [](const std::string& Value, std::string& Error) {
         Error = "--columns must be 1 to 4, not '" + Value + "'";
         return Value == "1";
       }});

  const Ran Help = Run(P, {"--help"});
  EXPECT_EQ(Help.Status, 0);
  // Help goes to standard output with status 0: the usage line, then the Summary.
  EXPECT_NE(Help.Out.find("Usage: cards [options]\nKeeps cards.\n"), std::string::npos) << Help.Out;
  EXPECT_NE(Help.Out.find("--columns N"), std::string::npos) << Help.Out;

  const Ran Refused = Run(P, {"--headless", "--columns", "9"});
  EXPECT_EQ(Refused.Status, ExitUsage);
  // A refusal goes to standard error as "<name>: <error>", a blank line and the usage, with
  // ExitUsage.
  EXPECT_EQ(Refused.Err.rfind("cards: --columns must be 1 to 4, not '9'\n\nUsage: cards", 0), 0u)
      << Refused.Err;

  const Ran Unknown = Run(P, {"--headless", "--rows", "2"});
  EXPECT_EQ(Unknown.Status, ExitUsage);
  EXPECT_NE(Unknown.Err.find("unknown option '--rows'"), std::string::npos) << Unknown.Err;

  const Ran BadScript = Run(P, {"--script", Drive / "missing.script"});
  EXPECT_EQ(BadScript.Status, ExitUsage);
  EXPECT_NE(BadScript.Err.find("cards: cannot read the script"), std::string::npos)
      << BadScript.Err;
  // Every refused command line, including an unreadable script, stops before Main.
  EXPECT_EQ(Calls, 0) << "the program ran after a wrong command line";
  EXPECT_TRUE(DriveFree());
}

TEST_F(RunProgramTest, AScriptThatStartsInMainWaitsForStartScript) {
  const std::string Script = Drive / "run.script";
  std::ofstream(Script) << "wait 1\n";
  // With ScriptStartsInMain set, the host reports the script used up until Main calls StartScript.
  // Otherwise the script is already loaded when Main begins. Either way the "wait 1" is still
  // pending after StartScript.
  for (const bool InMain : {false, true}) {
    bool UsedUpAtStart = false, UsedUpAfterStart = false;
    Program P;
    P.Name = "cards";
    P.ScriptStartsInMain = InMain;
    P.Main = [&] {
      UsedUpAtStart = LaunchedHeadlessHost()->ScriptUsedUp();
      StartScript();
      UsedUpAfterStart = LaunchedHeadlessHost()->ScriptUsedUp();
      return 0;
    };
    const Ran R = Run(P, {"--script", Script});
    EXPECT_EQ(R.Status, 0) << R.Err;
    EXPECT_EQ(UsedUpAtStart, InMain) << "in main: " << InMain;
    EXPECT_FALSE(UsedUpAfterStart) << "in main: " << InMain;
  }
}

TEST_F(RunProgramTest, ARecordingOfAScriptThatStartsInMainReplaysAtTheSameTimes) {
  // Main spends a second before StartScript, as start-up would; the key the
  // script gives comes at the same time in the run and in the replay of its
  // recording.
  const std::string Script = Drive / "run.script", Recording = Drive / "rec.script";
  std::ofstream(Script) << "wait 5\nkey ESC\n";
  int64_t KeyAt = -1;
  Program P;
  P.Name = "cards";
  P.ScriptStartsInMain = true;
  P.Main = [&] {
    platform::Host& Host = platform::CurrentHost();
    // One second of host time passes before StartScript, so the key comes later than that second.
    Host.WaitUntil(Host.NowMicros() + 1'000'000, platform::WaitKind::Passive);
    StartScript();
    platform::ReadKey();
    KeyAt = Host.NowMicros();
    return 0;
  };
  const Ran Recorded = Run(P, {"--script", Script, "--record", Recording});
  ASSERT_EQ(Recorded.Status, 0) << Recorded.Err;
  const int64_t RecordedAt = KeyAt;
  ASSERT_GT(RecordedAt, 1'000'000);

  // Replays the recording made by the first run; the key must arrive at the same host time as it
  // did there.
  const Ran Replayed = Run(P, {"--script", Recording});
  std::ifstream In(Recording);
  const std::string Lines((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Replayed.Status, 0) << Replayed.Err << Lines;
  EXPECT_EQ(KeyAt, RecordedAt) << Lines;
}

}  // namespace
}  // namespace dravo::testing
