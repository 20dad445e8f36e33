// Start-up: the state StartUp leaves, the exit procedure, and the two
// refusals with their console lines and exit statuses.
#include "dravo/startup/startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dravo/graphics/graph.h"
#include "dravo/machine/clock.h"
#include "dravo/machine/dos_files.h"
#include "dravo/machine/host.h"
#include "dravo/machine/keyboard.h"
#include "dravo/machine/machine.h"
#include "dravo/machine/mouse_driver.h"
#include "dravo/pointer/pointer.h"
#include "dravo/script/headless_script.h"
#include "dravo/windows/windows.h"
#include "support/ended_run.h"
#include "support/test_env.h"

namespace dravo {
namespace {

namespace gfx = platform;

const char DriverMissingLine[] = "Could not initialise the programs graphics - returning to OS";

// The launcher's machine and exit procedure as they were, given back after
// every test; graphics start closed so that start-up opens them itself.
class StartUpTest : public testing::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    SavedMachine = gfx::Machine();
    // A private drive C: for the environment screen's swap file.
    std::string Error;
    ASSERT_TRUE(gfx::SetupDrives(Error)) << Error;
    gfx::CloseGraph();
    ResetPointerState();
    ResetStartUpState();
    gfx::ExitProc = nullptr;
    PreviousExitRan = false;
  }
  void TearDown() override {
    gfx::ReleaseDrives();
    gfx::Machine() = SavedMachine;
    gfx::ExitProc = nullptr;
    ToolkitTest::TearDown();
  }

  // Runs Body, which must end the program; returns its status, or -1 when
  // Body returned. Standard output goes to Output.
  template <typename Body>
  int RunToEnd(Body&& Run, std::string& Output) {
    ::testing::internal::CaptureStdout();
    const int Status = testing::EndStatus(Run);
    Output = ::testing::internal::GetCapturedStdout();
    return Status;
  }

  void RunScript(const std::string& Text) {
    std::vector<gfx::ScriptCommand> Commands;
    gfx::ScriptError Error;
    ASSERT_TRUE(gfx::ParseScript(Text, Commands, Error)) << Error.Line << ": " << Error.Reason;
    Host->SetScript(std::move(Commands));
  }

  static void PreviousExitProcedure() { PreviousExitRan = true; }
  static inline bool PreviousExitRan = false;
  gfx::MachineConfig SavedMachine;
};

TEST_F(StartUpTest, LeavesThePointerHiddenFrozenAtTheScreenCentre) {
  StartUp();
  EXPECT_TRUE(gfx::GraphicsOpen());
  EXPECT_EQ(gfx::GetMaxX(), 799);
  EXPECT_EQ(SwapPath, "c:\\");
  EXPECT_EQ(CharWidth, 8);
  EXPECT_EQ(CharHeight, 8);
  EXPECT_EQ(ScreenMaxX, 799);
  EXPECT_EQ(ScreenMaxY, 599);
  EXPECT_EQ(WindowCount, 0) << "the environment screen is closed again";
  EXPECT_EQ(PointerState, ArrowPointer);
  EXPECT_TRUE(SoftwarePointer);
  EXPECT_FALSE(PointerVisible);
  EXPECT_TRUE(PointerFrozen);
  EXPECT_EQ(MouseX, 399);
  EXPECT_EQ(MouseY, 299);
  EXPECT_EQ(PointerMaxX, 783);
  EXPECT_EQ(PointerMaxY, 599);
  EXPECT_FALSE(gfx::MouseCursorVisible());
  // The environment screen stays for 1.5 seconds.
  EXPECT_GE(Host->NowMicros(), 1500000);
}

TEST_F(StartUpTest, ExitProcedureClosesGraphicsAndHandsOnToThePreviousOne) {
  gfx::ExitProc = PreviousExitProcedure;
  StartUp();
  EXPECT_EQ(gfx::ExitProc, &ExitGraphics);
  gfx::RunExitProcedures();
  EXPECT_FALSE(gfx::GraphicsOpen());
  EXPECT_TRUE(PreviousExitRan);
  EXPECT_EQ(gfx::ExitProc, nullptr);
}

TEST_F(StartUpTest, StartingGraphicsTwiceChainsTheExitProcedureOnce) {
  gfx::ExitProc = PreviousExitProcedure;
  InitGraphics("vesa16", "", 1);
  InitGraphics("vesa16", "", 1);
  gfx::RunExitProcedures();  // would never end if it had displaced itself
  EXPECT_TRUE(PreviousExitRan);
  EXPECT_FALSE(gfx::GraphicsOpen());
}

TEST_F(StartUpTest, MeasureFontUsesTheDefaultFontWhateverWasSelected) {
  InitGraphics("vesa16", "", 1);
  gfx::SetTextStyle(gfx::ScriptFont, gfx::HorizDir, 4);
  MeasureFont();
  EXPECT_EQ(CharWidth, 8);
  EXPECT_EQ(CharHeight, 8);
  EXPECT_EQ(gfx::TextWidth("MM"), 16) << "the default font stays selected";
}

TEST_F(StartUpTest, DetectionAcceptsTheVgaClassDisplay) {
  EXPECT_EQ(DetectVgaMode(), 4);
}

TEST_F(StartUpTest, GraphicsRefusalsWriteTheirLinesAndEndWithStatusOne) {
  struct Case {
    const char* Name;
    const char* Driver;
    int Mode;
    bool DisplayFails;
    bool DriverMissing;  // the second line follows
  };
  static const Case Cases[] = {
      {"unknown driver", "nodriver", 1, false, true},
      {"invalid mode", "vesa16", 9, false, false},
      {"no display", "vesa16", 1, true, false},
  };
  for (const Case& C : Cases) {
    Host->SetDisplayFails(C.DisplayFails);
    gfx::ExitProc = PreviousExitProcedure;
    PreviousExitRan = false;
    std::string Output;
    const int Status = RunToEnd([&] { InitGraphics(C.Driver, "", C.Mode); }, Output);
    EXPECT_EQ(Status, 1) << C.Name;
    EXPECT_FALSE(gfx::GraphicsOpen()) << C.Name;
    const std::string Prefix = "Graphics error: ";
    ASSERT_EQ(Output.rfind(Prefix, 0), 0u) << C.Name << ": " << Output;
    const size_t FirstEnd = Output.find('\n');
    ASSERT_NE(FirstEnd, std::string::npos) << C.Name;
    EXPECT_GT(FirstEnd, Prefix.size()) << C.Name << ": the library's message follows";
    const std::string Rest = Output.substr(FirstEnd + 1);
    if (C.DriverMissing) {
      EXPECT_EQ(Rest, std::string(DriverMissingLine) + "\n") << C.Name;
    } else {
      EXPECT_EQ(Rest, "") << C.Name;
    }
    // The exit procedure is in place, and hands on to the one before it.
    EXPECT_EQ(gfx::ExitProc, &ExitGraphics) << C.Name;
    gfx::RunExitProcedures();
    EXPECT_TRUE(PreviousExitRan) << C.Name;
  }
  Host->SetDisplayFails(false);
}

TEST_F(StartUpTest, NoDisplayNamesWhatFailed) {
  Host->SetDisplayFails(true);
  std::string Output;
  EXPECT_EQ(RunToEnd([] { StartUp(); }, Output), 1);
  EXPECT_EQ(Output, "Graphics error: " + gfx::GraphErrorMsg(gfx::grNotDetected) + "\n");
  EXPECT_EQ(CharWidth, 0) << "the font is not measured after a refusal";
}

TEST_F(StartUpTest, NoMouseWritesFourLinesAndWaitsForAKey) {
  gfx::Machine().MousePresent = false;
  RunScript("wait 40\nkey ENTER\n");
  std::string Output;
  EXPECT_EQ(RunToEnd([] { StartUp(); }, Output), 0);
  EXPECT_EQ(Output,
            "ERROR: This program needs a mouse to work.\n"
            "       Please check to see your mouse is properly connected,\n"
            "       and your mouse drivers are correctly installed.\n"
            "       Press any key to quit.\n");
  // The wait lasted until the key came, 40 ticks into the run; the key is
  // left unread.
  EXPECT_GE(Host->NowMicros(), gfx::TickStart(40));
  EXPECT_TRUE(gfx::KeyPressed());
  EXPECT_EQ(gfx::ReadKey(), gfx::KeyEnter);
  EXPECT_TRUE(gfx::GraphicsOpen()) << "the exit procedure closes graphics, not the refusal";
  gfx::RunExitProcedures();
  EXPECT_FALSE(gfx::GraphicsOpen());
}

}  // namespace
}  // namespace dravo
