// End-to-end: a disk fault before anyone could answer the error dialog. The
// script's faults take effect at the program's first wait, while the
// environment screen shows: its swap file was written, and reading it back
// fails. With --no-mouse the fault is cancelled on standard error, nothing is
// drawn for it, and the no-mouse refusal still ends the run with status 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/demo_runner.h"

namespace dravo::testing {
namespace {

TEST(DiskFaults, WithoutAMouseTheyAreCancelledOnStandardError) {
  TempDirectory Dir;
  WriteTextFile(Dir / "faults.script", "fail disk create\nfail disk open\nwait 40\nkey ENTER\n");
  const DemoRun Run = RunDemo(
      {"--headless", "--drive", "C=" + Dir.Path(), "--no-mouse", "--script", Dir / "faults.script"},
      Dir.Path());
  EXPECT_EQ(Run.Status, 0) << Run.Err;
  EXPECT_NE(Run.Out.find("ERROR: This program needs a mouse to work."), std::string::npos)
      << Run.Out;
  EXPECT_NE(Run.Err.find("* Disk Error: * Can`t Read File (cancelled)"), std::string::npos)
      << Run.Err;
}

}  // namespace
}  // namespace dravo::testing
