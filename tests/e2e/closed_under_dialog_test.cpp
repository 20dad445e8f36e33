// A screen's window closed by its close box while the error dialog waits:
// once the dialog is answered, the screen goes on as if its close box had
// been clicked in its own loop.
#include <gtest/gtest.h>

#include <string>

#include "e2e/demo_runner.h"

namespace dravo::testing {
namespace {

std::string ClickOn(const std::string& Caption, int Wait = 10) {
  return "click-on " + Caption + "\nwait " + std::to_string(Wait) + "\n";
}

TEST(ClosedUnderDialog, DataWindowClosedWhilePrinterFaultWaitsGoesOnToTheForm) {
  // Welcome OK, save-as CANCEL, the graphics screen's key: the data window.
  const std::string ToDataWindow = "wait 40\n" + ClickOn("OK") + ClickOn("CANCEL") +
                                   "key ENTER\nwait 10\nexpect-window DATA WINDOW\n";
  for (const char* Answer : {"RETRY", "CANCEL"}) {
    SCOPED_TRACE(Answer);
    TempDirectory Dir;
    const std::string Script = ToDataWindow + "fail printer 1 after 2\n" + ClickOn("PRINT") +
                               "expect-window ERROR CONTROL\nclose DATA WINDOW\nwait 5\n"
                               "expect-no-window DATA WINDOW\n" +
                               ClickOn(Answer, 5) +
                               "expect-no-window ERROR CONTROL\n"
                               "expect-window Multiple Field Data Input\n" +
                               ClickOn("CANCEL") + "pick RETURN TO Operating System\nwait 2\n" +
                               ClickOn("OK") + ClickOn("OK");
    WriteTextFile(Dir / "run.script", Script);
    const DemoRun Run =
        RunDemo({"--headless", "--script", Dir / "run.script", "--shots", Dir.Path(), "--drive",
                 "C=" + Dir.Path(), "--printer", Dir / "lpt1.txt"},
                Dir.Path(), 60);
    EXPECT_EQ(Run.Status, 0) << Run.Out << Run.Err;
  }
}

}  // namespace
}  // namespace dravo::testing
