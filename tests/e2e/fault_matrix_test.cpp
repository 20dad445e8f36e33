// Every guarded file step of the demo (swap files and the move buffer) and
// the printer, failed once and answered with RETRY or CANCEL in the error
// dialog: the dialog shows at its place, the program goes on to the quit
// dialog and ends with status 0, and after RETRY the screen, the files on C:
// and the printout are what a run without the fault leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "e2e/demo_runner.h"

namespace dravo::testing {
namespace {

// The pointer out of the way, then a screenshot.
std::string SettledShot(const std::string& Name) {
  return "move 700 560\nwait 2\nshot " + Name + "\n";
}

// A left click on the button named Caption, found on the screen, and time
// for what it opens.
std::string ClickOn(const std::string& Caption, int Wait = 10) {
  return "click-on " + Caption + "\nwait " + std::to_string(Wait) + "\n";
}

const std::string StartUp = "wait 40\n";
const std::string WelcomeOk = ClickOn("OK");
const std::string WelcomeHelp = ClickOn("HELP");
const std::string HelpOk = ClickOn("OK");
const std::string SaveAsCancel = ClickOn("CANCEL");
const std::string GraphicsKey = "key ENTER\nwait 10\n";
const std::string DataPrint = ClickOn("PRINT");
const std::string DataOk = ClickOn("OK", 20);
const std::string FormCancel = ClickOn("CANCEL");
const std::string PickQuit = "pick RETURN TO Operating System\nwait 2\n" + ClickOn("OK");
const std::string QuitOk = ClickOn("OK");
// From the welcome screen to the quit dialog's OK, with a screenshot on the
// way; wherever the welcome window stands, its OK is found.
const std::string WelcomeToQuit = WelcomeOk + SaveAsCancel + GraphicsKey + DataOk + FormCancel +
                                  PickQuit + SettledShot("final") + QuitOk;
// The error dialog's answers. The hand rests through the beep first.
const std::string Retry = ClickOn("RETRY", 5);
const std::string Cancel = ClickOn("CANCEL", 5);

// The welcome window (at (151, 171)) picked up by its title bar and put down
// with its corner at (120, 140): a drag, by pixel.
const std::string PickUpWelcome = "move 251 179\nclick\nwait 1\nmove 120 140\n";
const std::string PutDown = "click\n";

struct Scenario {
  std::string Before;   // up to the step that fails
  std::string Trigger;  // the click that runs the guarded step
  std::string Rest;     // after the step, to the end
};

struct FaultCase {
  const char* Name;
  const char* Fault;  // the script line that arms it
  const Scenario* Where;
  bool RetryMatchesClean;  // RETRY leaves what a clean run leaves
  std::string CancelRest;  // after CANCEL, when it differs from Rest
};

// Opening the help screen from the welcome screen takes the welcome window
// away and puts the help window up: every swap file step runs.
const Scenario SwapFiles{StartUp, WelcomeHelp, SettledShot("after") + HelpOk + WelcomeToQuit};
// Putting the window down saves its client area into the move buffer first.
const Scenario MoveBuffer{StartUp + PickUpWelcome, PutDown, SettledShot("after") + WelcomeToQuit};
const Scenario Printer{
    StartUp + WelcomeOk + SaveAsCancel + GraphicsKey, DataPrint,
    SettledShot("after") + DataOk + FormCancel + PickQuit + SettledShot("final") + QuitOk};

// One run in a fresh directory with C: and the printer file in it.
struct FaultRun {
  explicit FaultRun(const std::string& Script) {
    std::filesystem::create_directories(Dir / "c");
    WriteTextFile(Dir / "run.script", Script);
    Result =
        RunDemo({"--headless", "--script", Dir / "run.script", "--shots", Dir / "shots", "--drive",
                 "C=" + Dir / "c", "--drive", "D=" + Dir.Path(), "--printer", Dir / "lpt1.txt"},
                Dir.Path());
  }
  std::map<std::string, std::string> DriveC() const {
    std::map<std::string, std::string> Files;
    for (const auto& Entry : std::filesystem::directory_iterator(Dir / "c"))
      Files[Entry.path().filename().string()] = ReadTextFile(Entry.path().string());
    return Files;
  }
  std::string Printout() const {
    return std::filesystem::exists(Dir / "lpt1.txt") ? ReadTextFile(Dir / "lpt1.txt") : "";
  }
  Shot Get(const std::string& Name) const { return ReadShot(Dir / ("shots/" + Name + ".png")); }

  TempDirectory Dir;
  DemoRun Result;
};

TEST(FaultMatrix, EachStepAnsweredEitherWayEndsCleanly) {
  const FaultCase Cases[] = {
      {"swap create", "fail disk create", &SwapFiles, true, ""},
      {"swap open", "fail disk open", &SwapFiles, true, ""},
      {"swap write", "fail disk write", &SwapFiles, true, ""},
      // A disk that fills up part-way through a block: RETRY writes the
      // block again from its start, so the file and the screen come out clean.
      {"swap write, part-way", "fail disk write after 1000", &SwapFiles, true, ""},
      {"swap read", "fail disk read", &SwapFiles, true, ""},
      // CANCEL leaves the window where it was.
      {"move buffer create", "fail disk create", &MoveBuffer, true,
       SettledShot("after") + WelcomeToQuit},
      {"move buffer write", "fail disk write", &MoveBuffer, true,
       SettledShot("after") + WelcomeToQuit},
      {"printer, third line", "fail printer 1 after 2", &Printer, true, ""},
  };
  std::map<const Scenario*, std::unique_ptr<FaultRun>> Clean;
  for (const Scenario* S : {&SwapFiles, &MoveBuffer, &Printer}) {
    Clean[S] = std::make_unique<FaultRun>(S->Before + S->Trigger + "wait 10\n" + S->Rest);
    ASSERT_EQ(Clean[S]->Result.Status, 0) << Clean[S]->Result.Err;
  }

  for (const FaultCase& C : Cases) {
    for (const bool AnswerRetry : {true, false}) {
      SCOPED_TRACE(std::string(C.Name) + (AnswerRetry ? ", RETRY" : ", CANCEL"));
      const Scenario& S = *C.Where;
      const std::string& Rest = AnswerRetry || C.CancelRest.empty() ? S.Rest : C.CancelRest;
      const FaultRun Faulty(S.Before + C.Fault + "\n" + S.Trigger + "wait 10\nshot dialog\n" +
                            (AnswerRetry ? Retry : Cancel) + Rest);
      EXPECT_EQ(Faulty.Result.Status, 0) << Faulty.Result.Err;
      const Shot Dialog = Faulty.Get("dialog");
      ASSERT_EQ(Dialog.Width, 800);
      EXPECT_EQ(Dialog.At(300, 276), 15) << "the error dialog's title bar";
      EXPECT_EQ(Dialog.At(500, 276), 15) << "the error dialog's title bar";
      if (!AnswerRetry || !C.RetryMatchesClean) continue;
      const FaultRun& Base = *Clean[&S];
      EXPECT_EQ(Faulty.Get("after").Pixels, Base.Get("after").Pixels) << "screen after the step";
      EXPECT_EQ(Faulty.Get("final").Pixels, Base.Get("final").Pixels) << "screen at the end";
      const auto Files = Faulty.DriveC(), BaseFiles = Base.DriveC();
      // Besides them, the error dialog's own swap file (30 x 6: 15084 bytes).
      EXPECT_EQ(Files.size(), BaseFiles.size() + 1) << "the files on C:";
      for (const auto& [Name, Bytes] : Files) {
        if (BaseFiles.count(Name) == 0) {
          EXPECT_EQ(Bytes.size(), 15084u) << Name;
        }
      }
      for (const auto& [Name, Bytes] : BaseFiles) {
        const auto File = Files.find(Name);
        EXPECT_TRUE(File != Files.end() && File->second == Bytes) << Name << " on C: differs";
      }
      EXPECT_EQ(Faulty.Printout(), Base.Printout());
    }
  }
}

}  // namespace
}  // namespace dravo::testing
