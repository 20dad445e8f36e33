// The run's internal-error exit: an exception that escapes the program while
// its windows are open ends the run with status 70 and a message, and the
// exit still frees every window and releases the drives.
#include "demo/program_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "demo/launch_options.h"
#include "dravo/machine/machine.h"
#include "dravo/windows/windows.h"
#include "support/scratch_dir.h"
#include "support/test_env.h"

namespace dravo::testing {
namespace {

// A headless host that fails once the welcome window is up: its clock waits
// throw after three seconds of virtual time.
class FailingHost : public platform::HeadlessHost {
 public:
  void WaitUntil(int64_t Until, platform::WaitKind Kind) override {
    if (NowMicros() > 3'000'000) {
      WindowsOpenAtFailure = WindowCount;
      throw std::runtime_error("the display went away");
    }
    HeadlessHost::WaitUntil(Until, Kind);
  }
  int WindowsOpenAtFailure = -1;
};

// The globals are reset before and after by the test environment.
class ProgramRunTest : public ToolkitTest {};

TEST_F(ProgramRunTest, AnInternalErrorFreesTheWindowsAndReleasesTheDrives) {
  const TempDirectory Drive("dravo-internal-error");
  platform::Machine().Drives['C'] = Drive.Path();
  platform::Machine().PrinterFile = Drive / "lpt1.txt";
  FailingHost Failing;
  SetHostScript(Failing, "wait 200\n");

  ::testing::internal::CaptureStderr();
  const int Status = RunDemonstrationOn(Failing, "dravo-demo");
  const std::string Err = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(Status, ExitSoftware);
  EXPECT_NE(Err.find("dravo-demo: internal error: the display went away"), std::string::npos)
      << Err;
  EXPECT_GT(Failing.WindowsOpenAtFailure, 0) << "the failure came before any window";
  EXPECT_EQ(WindowCount, 0);
  for (WindowHandle Slot = 1; Slot <= MaxWindows; ++Slot) EXPECT_EQ(WindowAt(Slot), nullptr);
  // C: was locked for the run; another program can lock it now.
  const int Other = open(Drive.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(Other, 0);
  EXPECT_EQ(flock(Other, LOCK_EX | LOCK_NB), 0) << "drive C: is still locked";
  close(Other);
}

}  // namespace
}  // namespace dravo::testing
