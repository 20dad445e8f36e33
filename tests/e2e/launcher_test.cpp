// End-to-end runs of dravo-demo: the launcher's exit statuses, the no-mouse
// refusal, and the script errors, each in a fresh directory with its own C:.
#include <gtest/gtest.h>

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

TEST(Launcher, WithoutADisplayRunsHeadlessAndSaysSo) {
  // No --headless and no display: the launcher falls back to headless.
  TempDirectory Dir;
  WriteTextFile(Dir / "wait.script", "wait 1\n");
  std::vector<std::string> Arguments = {"--drive", "C=" + Dir.Path(), "--script",
                                        Dir / "wait.script"};
  const std::string Display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
  const std::string Wayland = getenv("WAYLAND_DISPLAY") ? getenv("WAYLAND_DISPLAY") : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  const DemoRun Run = RunDemo(Arguments, Dir.Path());
  if (!Display.empty()) setenv("DISPLAY", Display.c_str(), 1);
  if (!Wayland.empty()) setenv("WAYLAND_DISPLAY", Wayland.c_str(), 1);
  EXPECT_EQ(Run.Status, 2) << Run.Err;
  EXPECT_NE(Run.Err.find("no display found: running headless"), std::string::npos) << Run.Err;
}

}  // namespace
}  // namespace dravo::testing
