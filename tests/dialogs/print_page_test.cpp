// The print page: preparing it, filling it through window text while capture
// is on, and sending it to the printer line by line with faults put to the
// error-control dialog.
#include "dravo/dialogs/print_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "controls/controls_fixture.h"
#include "dravo/dialogs/error_control.h"
#include "dravo/draw/window_text.h"
#include "dravo/machine/host.h"
#include "dravo/machine/machine.h"
#include "dravo/machine/printer.h"
#include "dravo/windows/window_close.h"
#include "dravo/windows/windows.h"
#include "support/ended_run.h"
#include "support/error_dialog.h"

namespace dravo::testing {
namespace {

namespace fs = std::filesystem;

// A window to capture text from and the printer file in the test's own
// directory; the error dialog is answered by clicks in a headless script. A
// dialog still waiting when the script is used up ends the run, which fails
// the test instead of hanging it.
class PrintPageTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Host->SetEndWhenScriptUsedUp(true);
    Printer = (fs::path(Drive) / "printer.txt").string();
    platform::Machine().PrinterFile = Printer;
    Data = CreateWindow(10, 10, 80, 25, 7, "Data", true, false, false, false);
    ASSERT_NE(Data, 0);
  }

  std::string Printed() const {
    std::ifstream In(Printer, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
  }
  // Lines First..Last of the page as the printer gets them.
  static std::string PageLines(int First, int Last) {
    std::string Out;
    for (int Line = First; Line <= Last; ++Line) Out += PrintPage[Line] + "\r\n";
    return Out;
  }
  // SendPrintPage; false, and a test failure, when a dialog was left waiting.
  static bool SendAnswered() {
    if (EndStatus(SendPrintPage) == -1) return true;
    ADD_FAILURE() << "the error dialog was still waiting when the script ended";
    return false;
  }
  // Fills the 80 x 25 page with "TOTAL" at (10, 3) and line 3 failing once.
  void PrepareTotalWithFaultOnLine3() {
    PreparePrintPage(80, 25);
    SetPrintCapture(true);
    WindowWriteText(Data, 10, 3, "TOTAL");
    platform::HoldPrinterFaults(2);
    platform::FailPrinterLines(1);
  }

  std::string Printer;
  WindowHandle Data = 0;
};

TEST_F(PrintPageTest, ResetEmptiesThePage) {
  PrintCapture = true;
  PrintLines = 25;
  PrintColumns = 80;
  PrintPage[1] = "x";
  PrintPage[80] = "y";
  ResetPrintPage();
  EXPECT_FALSE(PrintCapture);
  EXPECT_EQ(PrintLines, 0);
  EXPECT_EQ(PrintColumns, 0);
  for (const std::string& Line : PrintPage) EXPECT_EQ(Line, "");
}

TEST_F(PrintPageTest, PreparedLinesAreSpacesAndTheRestKeepTheirText) {
  static const struct {
    int16_t Columns, Lines;
    int16_t InUse;  // PrintLines afterwards
    size_t Length;  // of each line in use
  } Cases[] = {
      {80, 25, 25, 80},  {1, 1, 1, 1},  {255, 3, 3, 255}, {300, 3, 3, 255},
      {0, 4, 4, 0},      {-7, 4, 4, 0}, {10, 80, 80, 10}, {10, 81, 80, 10},
      {10, 200, 80, 10}, {10, 0, 0, 0}, {10, -3, 0, 0},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(std::to_string(Case.Columns) + " x " + std::to_string(Case.Lines));
    for (auto& Line : PrintPage) Line = "old";
    PreparePrintPage(Case.Columns, Case.Lines);
    EXPECT_EQ(PrintColumns, Case.Columns);
    EXPECT_EQ(PrintLines, Case.InUse);
    for (int Line = 1; Line <= PrintPageLines; ++Line)
      EXPECT_EQ(PrintPage[Line], Line <= Case.InUse ? std::string(Case.Length, ' ') : "old")
          << "line " << Line;

    fs::remove(Printer);
    SendPrintPage();
    EXPECT_EQ(Printed(), PageLines(1, Case.InUse));
  }
}

TEST_F(PrintPageTest, CapturedTextIsPrintedWholeLineByLine) {
  PreparePrintPage(80, 25);
  SetPrintCapture(true);
  const std::vector<uint8_t> Screen = Snapshot();
  WindowWriteText(Data, 10, 3, "TOTAL");
  EXPECT_EQ(Snapshot(), Screen);  // captured, not drawn
  for (int Line = 1; Line <= 25; ++Line)
    EXPECT_EQ(PrintPage[Line], Line == 3 ? std::string(9, ' ') + "TOTAL" + std::string(66, ' ')
                                         : std::string(80, ' '))
        << "line " << Line;

  SendPrintPage();
  EXPECT_FALSE(PrintCapture);
  std::string Expected;
  for (int Line = 1; Line <= 25; ++Line) Expected += PrintPage[Line] + "\r\n";
  EXPECT_EQ(Printed(), Expected);                 // trailing spaces kept, no form feed
  EXPECT_EQ(PrintPage[3].substr(9, 5), "TOTAL");  // the page outlives printing
}

TEST_F(PrintPageTest, NoLinesInUsePrintsNothingAndEndsCapture) {
  for (int16_t Lines : {int16_t{0}, int16_t{-1}}) {
    SCOPED_TRACE(Lines);
    PreparePrintPage(80, Lines);
    SetPrintCapture(true);
    SendPrintPage();
    EXPECT_FALSE(PrintCapture);
    EXPECT_FALSE(fs::exists(Printer));
  }
}

TEST_F(PrintPageTest, CancelOnAFaultDropsTheRestOfThePage) {
  PrepareTotalWithFaultOnLine3();
  Script("wait 10\n" + ClickCancel());  // after the beep
  ASSERT_TRUE(SendAnswered());
  EXPECT_EQ(ErrorLine1, "\xFE Printer Error");
  EXPECT_EQ(ErrorLine2, "\xFE Check Printer");
  EXPECT_EQ(Printed(), PageLines(1, 2));
  EXPECT_FALSE(PrintCapture);
}

TEST_F(PrintPageTest, RetryOnAFaultSendsTheLineAgainAndGoesOn) {
  PrepareTotalWithFaultOnLine3();
  Script("wait 10\n" + ClickRetry());  // after the beep
  ASSERT_TRUE(SendAnswered());
  EXPECT_TRUE(Host->ScriptUsedUp());  // the dialog waited for the click
  EXPECT_EQ(Printed(), PageLines(1, 25));
  EXPECT_FALSE(PrintCapture);
}

}  // namespace
}  // namespace dravo::testing
