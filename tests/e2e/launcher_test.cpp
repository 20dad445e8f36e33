// End-to-end runs of dravo-demo: the launcher's exit statuses, the no-mouse
// refusal, and the script errors, each in a fresh directory with its own C:.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/demo_runner.h"

namespace dravo::testing {
namespace {

const std::string DataDir = std::string(DRAVO_TEST_DATA) + "/e2e/";

// A headless run with its own C: drive in Dir.
DemoRun RunHeadless(const TempDirectory& Dir, std::vector<std::string> Extra) {
  std::vector<std::string> Arguments = {"--headless", "--drive", "C=" + Dir.Path(), "--shots",
                                        Dir.Path()};
  Arguments.insert(Arguments.end(), Extra.begin(), Extra.end());
  return RunDemo(Arguments, Dir.Path());
}

// --mode 0 and --mode 2 run the demonstration on a 640 x 480 and a
// 1024 x 768 screen: the welcome window stands centred on it, and its OK
// leads on to the save-as screen.
TEST(Launcher, ModesZeroAndTwoRunOnTheirScreenSizes) {
  const struct {
    const char* Mode;
    int Width, Height;
  } Cases[] = {{"0", 640, 480}, {"2", 1024, 768}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(std::string("--mode ") + C.Mode);
    TempDirectory Dir;
    WriteTextFile(Dir / "modes.script",
                  "wait 40\nexpect-window Welcome Screen\nshot welcome\n"
                  "click-on OK\nwait 20\nexpect-no-window Welcome Screen\n");
    const DemoRun Run = RunHeadless(Dir, {"--mode", C.Mode, "--script", Dir / "modes.script"});
    EXPECT_EQ(Run.Status, 2) << Run.Err;  // every check held and the script was used up
    const Shot Welcome = ReadShot(Dir / "welcome.png");
    ASSERT_EQ(Welcome.Width, C.Width);
    ASSERT_EQ(Welcome.Height, C.Height);
    // The window's extent: every pixel that is not the black desktop.
    int Left = C.Width, Right = -1, Top = C.Height, Bottom = -1;
    for (int Y = 0; Y < C.Height; ++Y)
      for (int X = 0; X < C.Width; ++X)
        if (Welcome.At(X, Y) != 0) {
          Left = std::min(Left, X), Right = std::max(Right, X);
          Top = std::min(Top, Y), Bottom = std::max(Bottom, Y);
        }
    ASSERT_GE(Right, Left) << "nothing drawn";
    EXPECT_NEAR(Left, C.Width - 1 - Right, 4) << "not centred across";
    EXPECT_NEAR(Top, C.Height - 1 - Bottom, 16) << "not centred down";
  }
}

TEST(Launcher, NoMouseRefusesWithFourLinesAndExitsZero) {
  TempDirectory Dir;
  const DemoRun Run = RunHeadless(Dir, {"--no-mouse", "--script", DataDir + "no_mouse.script"});
  EXPECT_EQ(Run.Status, 0) << Run.Err;
  EXPECT_NE(Run.Out.find("ERROR: This program needs a mouse to work.\n"
                         "       Please check to see your mouse is properly connected,\n"
                         "       and your mouse drivers are correctly installed.\n"
                         "       Press any key to quit.\n"),
            std::string::npos)
      << "stdout was:\n"
      << Run.Out;
}

TEST(Launcher, ScriptUsedUpEndsWithStatusTwo) {
  TempDirectory Dir;
  WriteTextFile(Dir / "wait.script", "wait 60\n");
  const DemoRun Run = RunHeadless(Dir, {"--script", Dir / "wait.script"});
  EXPECT_EQ(Run.Status, 2);
  EXPECT_NE(Run.Err.find("script ended"), std::string::npos) << Run.Err;
}

TEST(Launcher, NoScriptEndsAtTheFirstInputWait) {
  TempDirectory Dir;
  const DemoRun Run = RunHeadless(Dir, {});
  EXPECT_EQ(Run.Status, 2);
  EXPECT_NE(Run.Err.find("script ended"), std::string::npos) << Run.Err;
}

TEST(Launcher, WrongCommandLinesExit64WithUsage) {
  const std::vector<std::vector<std::string>> Cases = {
      {"--bogus"}, {"--mode", "7"}, {"--scale", "0"}, {"--drive", "C"}, {"stray"}, {"--script"}};
  for (const auto& Arguments : Cases) {
    TempDirectory Dir;
    const DemoRun Run = RunDemo(Arguments, Dir.Path());
    EXPECT_EQ(Run.Status, 64) << Arguments[0];
    EXPECT_NE(Run.Err.find("Usage:"), std::string::npos) << Run.Err;
    EXPECT_EQ(Run.Out, "");
  }
}

TEST(Launcher, HelpPrintsUsageAndExitsZero) {
  TempDirectory Dir;
  const DemoRun Run = RunDemo({"--help"}, Dir.Path());
  EXPECT_EQ(Run.Status, 0);
  EXPECT_NE(Run.Out.find("Usage:"), std::string::npos);
  EXPECT_NE(Run.Out.find("--headless"), std::string::npos);
  EXPECT_NE(Run.Out.find("3 a script check failed"), std::string::npos) << Run.Out;
}

// "--printer -" prints on standard output what a printer file would get.
TEST(Launcher, PrinterDashPrintsOnStandardOutput) {
  TempDirectory Dir;
  WriteTextFile(Dir / "print.script",
                "wait 40\nclick-on OK\nwait 10\nclick-on CANCEL\nwait 10\nkey ENTER\nwait 10\n"
                "click-on PRINT\nwait 10\n");
  const DemoRun ToFile =
      RunHeadless(Dir, {"--script", Dir / "print.script", "--printer", Dir / "lpt1"});
  ASSERT_EQ(ToFile.Status, 2) << ToFile.Err;
  const std::string Printed = ReadTextFile(Dir / "lpt1");
  ASSERT_NE(Printed.find("\r\n"), std::string::npos);
  const DemoRun ToOut = RunHeadless(Dir, {"--script", Dir / "print.script", "--printer", "-"});
  EXPECT_EQ(ToOut.Status, 2) << ToOut.Err;
  EXPECT_EQ(ToOut.Out, Printed);
  EXPECT_FALSE(std::filesystem::exists(Dir / "-"));
  EXPECT_NE(RunDemo({"--help"}, Dir.Path()).Out.find("'-' is standard output"), std::string::npos);
}

TEST(Launcher, BadScriptLineStopsTheRunNamingItsLine) {
  TempDirectory Dir;
  WriteTextFile(Dir / "bad.script", "# a comment\nwait 5\n\nmove 10\nwait 1\n");
  const DemoRun Run = RunHeadless(Dir, {"--script", Dir / "bad.script"});
  EXPECT_EQ(Run.Status, 64);
  EXPECT_NE(Run.Err.find(Dir / "bad.script:4:"), std::string::npos) << Run.Err;
  EXPECT_EQ(Run.Out, "") << "nothing may run before the script is understood";
}

TEST(Launcher, UnreadableScriptExits64) {
  TempDirectory Dir;
  const DemoRun Run = RunHeadless(Dir, {"--script", Dir / "missing.script"});
  EXPECT_EQ(Run.Status, 64);
  EXPECT_NE(Run.Err.find("missing.script"), std::string::npos) << Run.Err;
}

// Sets (or with nullptr unsets) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* Name, const char* Value) : Name(Name) {
    const char* Old = getenv(Name);
    Had = Old != nullptr;
    if (Had) OldValue = Old;
    if (Value)
      setenv(Name, Value, 1);
    else
      unsetenv(Name);
  }
  ~ScopedEnv() {
    if (Had)
      setenv(Name, OldValue.c_str(), 1);
    else
      unsetenv(Name);
  }

 private:
  const char* Name;
  bool Had = false;
  std::string OldValue;
};

TEST(Launcher, WithoutADisplayTheWindowRefusesAndNeverRunsHeadless) {
#ifdef DRAVO_NO_WINDOW
  GTEST_SKIP() << "needs the window host, which this build leaves out";
#endif
  // No --headless, no --script and no display: status 1 and a message that
  // names --headless; nothing runs, so no screenshot is taken.
  TempDirectory Dir;
  ScopedEnv NoX11("DISPLAY", nullptr);
  ScopedEnv NoWayland("WAYLAND_DISPLAY", nullptr);
  ScopedEnv NoDriver("SDL_VIDEODRIVER", nullptr);
  const DemoRun Run =
      RunDemo({"--drive", "C=" + Dir.Path(), "--final-shot", Dir / "end.png"}, Dir.Path());
  EXPECT_EQ(Run.Status, 1) << Run.Err;
  EXPECT_NE(Run.Err.find("dravo-demo: no display to open the window on"), std::string::npos)
      << Run.Err;
  EXPECT_NE(Run.Err.find("--headless"), std::string::npos) << Run.Err;
  EXPECT_FALSE(std::filesystem::exists(Dir / "end.png"));
}

TEST(Launcher, AScriptRunsHeadlessWithoutHeadless) {
  TempDirectory Dir;
  WriteTextFile(Dir / "wait.script", "wait 1\n");
  const DemoRun Run =
      RunDemo({"--drive", "C=" + Dir.Path(), "--script", Dir / "wait.script"}, Dir.Path());
  EXPECT_EQ(Run.Status, 2) << Run.Err;
  EXPECT_EQ(Run.Err.find("--script is used only with --headless"), std::string::npos) << Run.Err;
}

TEST(Launcher, DisplayThatCannotBeOpenedIsAGraphicsFailure) {
#ifdef DRAVO_NO_WINDOW
  GTEST_SKIP() << "needs the window host, which this build leaves out";
#endif
  // A display is named but nothing answers there: the window cannot be
  // opened, which is the graphics refusal (status 1), and the message says
  // how to run without a display.
  TempDirectory Dir;
  ScopedEnv Driver("SDL_VIDEODRIVER", nullptr);
  ScopedEnv X11("DISPLAY", ":4093");
  ScopedEnv NoWayland("WAYLAND_DISPLAY", nullptr);
  const DemoRun Run = RunDemo({"--drive", "C=" + Dir.Path()}, Dir.Path(), 60);
  EXPECT_EQ(Run.Status, 1) << Run.Out << Run.Err;
  const std::string Output = Run.Out + Run.Err;
  EXPECT_NE(Output.find("Graphics error: "), std::string::npos) << Output;
  EXPECT_NE(Output.find("--headless"), std::string::npos) << Output;
}

TEST(Launcher, DriveCInUseStopsBeforeAnythingIsDrawn) {
  // Another program holds the C: directory: this one refuses at once, naming
  // the directory, with status 1 and no screenshot taken.
  TempDirectory Dir;
  const int Held = open(Dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(Held, 0);
  ASSERT_EQ(flock(Held, LOCK_EX | LOCK_NB), 0);
  WriteTextFile(Dir / "shot.script", "shot first\n");
  const DemoRun Run = RunHeadless(Dir, {"--script", Dir / "shot.script"});
  close(Held);
  EXPECT_EQ(Run.Status, 1);
  EXPECT_NE(Run.Err.find(Dir.Path()), std::string::npos) << Run.Err;
  EXPECT_FALSE(std::filesystem::exists(Dir / "first.png"));
}

}  // namespace
}  // namespace dravo::testing
