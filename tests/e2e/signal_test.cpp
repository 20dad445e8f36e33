// A run held up by a printer that has stopped reading (a FIFO whose reader
// reads nothing): the printer fault comes after five seconds of real time;
// SIGTERM, SIGINT and SIGHUP end the run meanwhile through its exit
// procedure, which removes the private C:; a private C: left by a killed run
// is removed by the next run, and a live run's never.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "e2e/demo_runner.h"
#include "support/stalled_fifo.h"

namespace dravo::testing {
namespace {

namespace fs = std::filesystem;

// From start-up to the data window's PRINT, by the buttons' captions.
const std::string ToPrint =
    "wait 40\nclick-on OK\nwait 10\nclick-on CANCEL\nwait 10\nkey ENTER\nwait 10\n"
    "click-on PRINT\nwait 10\n";

// A headless run whose printer is a stalled FIFO, its private C: in the
// directory Dir/tmp.
struct StalledRun {
  explicit StalledRun(const TempDirectory& Dir, const std::string& Script = ToPrint)
      : Fifo(Dir / "lpt1") {
    fs::create_directory(Dir / "tmp");
    WriteTextFile(Dir / "print.script", Script);
  }
  static std::vector<std::string> Arguments(const TempDirectory& Dir) {
    return {"--headless", "--script", Dir / "print.script", "--printer", Dir / "lpt1"};
  }
  static DemoSetting Setting(const TempDirectory& Dir) {
    return {{"TMPDIR=" + Dir / "tmp", "XDG_RUNTIME_DIR"}, -1};
  }
  StalledFifo Fifo;
};

// The private C: directories in Dir/tmp.
std::vector<std::string> PrivateDrives(const TempDirectory& Dir) {
  std::vector<std::string> Names;
  for (const auto& Entry : fs::directory_iterator(Dir / "tmp"))
    if (Entry.path().filename().string().rfind("dravo-c-", 0) == 0)
      Names.push_back(Entry.path().filename().string());
  return Names;
}

// Waits until Run sleeps in the printer's write: a headless run sleeps
// nowhere else. False after a minute.
bool HeldUpByThePrinter(const RunningDemo& Run) {
  int Asleep = 0;
  for (int Tries = 0; Tries < 1200 && Asleep < 5; ++Tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Asleep = Run.Sleeping() ? Asleep + 1 : 0;
  }
  return Asleep >= 5;
}

TEST(Signals, EndTheRunThroughItsExitProcedureWhileThePrinterStalls) {
  const struct {
    int Signal;
    int Status;
  } Cases[] = {{SIGTERM, 143}, {SIGINT, 130}, {SIGHUP, 129}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(strsignal(Case.Signal));
    TempDirectory Dir;
    StalledRun Stalled(Dir);
    RunningDemo Run(StalledRun::Arguments(Dir), Dir.Path(), StalledRun::Setting(Dir));
    ASSERT_TRUE(HeldUpByThePrinter(Run));
    EXPECT_EQ(PrivateDrives(Dir).size(), 1u);
    kill(Run.Pid(), Case.Signal);
    bool Exited = false;
    const DemoRun Ended = Run.Wait(20, &Exited);
    EXPECT_TRUE(Exited) << "status " << Ended.Status;
    EXPECT_EQ(Ended.Status, Case.Status) << Ended.Err;
    EXPECT_TRUE(PrivateDrives(Dir).empty()) << "the private C: was left behind";
  }
}

// The stall becomes the printer fault after five seconds: the error dialog
// asks to check the printer, and CANCEL goes on.
TEST(Signals, APrinterThatTakesNothingForFiveSecondsIsAPrinterFault) {
  TempDirectory Dir;
  StalledRun Stalled(Dir, ToPrint + "expect-text Check Printer\nclick-on CANCEL\nwait 5\n");
  RunningDemo Run(StalledRun::Arguments(Dir), Dir.Path(), StalledRun::Setting(Dir));
  const DemoRun Ended = Run.Wait(60);
  EXPECT_EQ(Ended.Status, 2) << Ended.Err;
  EXPECT_NE(Ended.Err.find("script ended"), std::string::npos) << Ended.Err;
}

// A run killed with SIGKILL leaves its C:; the next run removes it, but not
// the C: of a run that is still alive.
TEST(Signals, AKilledRunsPrivateDriveIsRemovedByTheNextRunAndALiveOneIsKept) {
  TempDirectory Dir;
  StalledRun Stalled(Dir);
  WriteTextFile(Dir / "empty.script", "");
  const std::vector<std::string> Quick = {"--headless", "--script", Dir / "empty.script"};

  RunningDemo Killed(StalledRun::Arguments(Dir), Dir.Path(), StalledRun::Setting(Dir));
  ASSERT_TRUE(HeldUpByThePrinter(Killed));
  const std::vector<std::string> Left = PrivateDrives(Dir);
  ASSERT_EQ(Left.size(), 1u);
  EXPECT_EQ(Left[0].rfind("dravo-c-" + std::to_string(Killed.Pid()) + "-", 0), 0u) << Left[0];

  // Alive: a run meanwhile keeps it.
  EXPECT_EQ(RunningDemo(Quick, Dir.Path(), StalledRun::Setting(Dir)).Wait(60).Status, 2);
  EXPECT_EQ(PrivateDrives(Dir), Left);

  kill(Killed.Pid(), SIGKILL);
  EXPECT_EQ(Killed.Wait(20).Status, 128 + SIGKILL);
  EXPECT_EQ(PrivateDrives(Dir), Left);
  EXPECT_EQ(RunningDemo(Quick, Dir.Path(), StalledRun::Setting(Dir)).Wait(60).Status, 2);
  EXPECT_TRUE(PrivateDrives(Dir).empty());
}

}  // namespace
}  // namespace dravo::testing
