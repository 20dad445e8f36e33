// The open-file dialog driven by headless scripts: what it lists and shows,
// how a pick, OK and a second click choose, entering directories, changing
// drives, and the ways out that choose nothing.
#include "dravo/dialogs/open_file_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/file_dialog_fixture.h"
#include "dravo/startup/startup.h"
#include "dravo/windows/window_close.h"
#include "dravo/windows/window_draw.h"

namespace dravo::testing {
namespace {

namespace fs = std::filesystem;

const char* const Untouched = "UNTOUCHED";

// The shared drives, with a file of another extension on C:, an empty E:
// and a directory DEEPER in C:\DOCS\INNER.
class OpenFileDialogTest : public FileDialogTest {
 protected:
  void SetUp() override {
    FileDialogTest::SetUp();
    std::ofstream(Work / "plan.doc") << "x";
    fs::create_directories(Work / "docs" / "inner" / "deeper");
    fs::create_directory(Scratch / "empty");
    platform::Machine().Drives['E'] = (Scratch / "empty").string();
    // The dialog's own swap file goes to B:, which the drive list leaves out,
    // so that it does not show among C:'s files.
    fs::create_directory(Scratch / "swap");
    platform::Machine().Drives['B'] = (Scratch / "swap").string();
    SwapPath = "b:\\";
  }

  // Runs the dialog on a script that must end it: a dialog still open when
  // the script is used up fails the test instead of waiting for ever.
  bool Run(const std::string& Text, const std::string& Mask = ".*", bool Centre = false) {
    Script(Text + "wait 2\n");
    Host->SetEndWhenScriptUsedUp(true);
    FileName = Untouched;
    bool Result = false;
    try {
      Result = OpenFileDialog(Mask, Path, FileName, false, true, Centre);
    } catch (const platform::ProgramEnded&) {
      ADD_FAILURE() << "the dialog was still open when the script ended";
    }
    Host->SetEndWhenScriptUsedUp(false);
    return Result;
  }
  // Two clicks on entry Item with Between clock ticks of waiting between them.
  std::string ClickTwice(int Item, int Between) const {
    return ClickEntry(Item) + "wait " + std::to_string(Between) + "\n" + ClickEntry(Item);
  }

  std::string Path, FileName;
};

// C:\ lists DOCS\, then LOCKED.TXT, NOTES.TXT, PLAN.DOC, REPORT.TXT.
constexpr int Docs = 1, Locked = 2, Notes = 3, Plan = 4, Report = 5, BelowTheLast = 8;

TEST_F(OpenFileDialogTest, ItShowsTheDirectoryItsEntriesAndTheDrives) {
  UseCentredPlace();
  Path = "C:";
  EXPECT_FALSE(Run(ClickEntry(Notes) + TakeShot() + ClickCancel(), ".*", true));
  const Shot S = LastShot();
  EXPECT_EQ(TitleMismatches(S, "Open File"), 0);
  EXPECT_EQ(CellTextMismatches(S, 2, 2, "DIR : \\"), 0);
  ExpectFramedMaskAndDrive(S, ".*", "C:");
  // Directories first, marked; then the files that may be read, the
  // read-only one too; the hidden file stays out. The pick is highlighted.
  ExpectEntries(S, {"DOCS\\", "LOCKED.TXT", "NOTES.TXT", "PLAN.DOC", "REPORT.TXT"}, Notes);
  ExpectDrives(S, {"C: WORK", "D: DATA", "E: EMPTY"});
}

TEST_F(OpenFileDialogTest, APickIsChosenByOkOrBySecondClickInTime) {
  struct Case {
    const char* What;
    std::string Clicks;
    bool Result;
    const char* FileName;  // afterwards
  };
  const Case Cases[] = {
      {"pick then OK", ClickEntry(Notes) + ClickOk(), true, "C:\\NOTES.TXT"},
      {"a read-only file", ClickEntry(Locked) + ClickOk(), true, "C:\\LOCKED.TXT"},
      {"two clicks at once", ClickTwice(Notes, 0), true, "C:\\NOTES.TXT"},
      {"the second click 9 ticks after the first", ClickTwice(Notes, 7), true, "C:\\NOTES.TXT"},
      {"the second click 10 ticks after", ClickTwice(Notes, 8) + ClickCancel(), false, Untouched},
      {"a later pick then OK", ClickTwice(Notes, 8) + ClickOk(), true, "C:\\NOTES.TXT"},
      {"another entry moves the pick", ClickEntry(Notes) + ClickEntry(Report) + ClickOk(), true,
       "C:\\REPORT.TXT"},
      {"quick clicks on two entries", ClickEntry(Notes) + ClickEntry(Report) + ClickCancel(), false,
       Untouched},
      {"then a second on the other", ClickEntry(Notes) + ClickTwice(Report, 0), true,
       "C:\\REPORT.TXT"},
      {"a click elsewhere between",
       ClickEntry(Notes) + ClickDrive(4) + ClickEntry(Notes) + ClickCancel(), false, Untouched},
      {"OK with nothing picked", ClickOk() + ClickCancel(), false, Untouched},
      {"a click below the last entry drops the pick",
       ClickEntry(Notes) + ClickEntry(BelowTheLast) + ClickOk() + ClickCancel(), false, Untouched},
  };
  for (const Case& K : Cases) {
    Path = "C:";
    EXPECT_EQ(Run(K.Clicks), K.Result) << K.What;
    EXPECT_EQ(FileName, K.FileName) << K.What;
    EXPECT_EQ(Path, "C:\\") << K.What;
    EXPECT_EQ(WindowAt(1), nullptr) << K.What;
  }
}

TEST_F(OpenFileDialogTest, ChoosingADirectoryEntersIt) {
  struct Case {
    const char* What;
    const char* Start;
    std::string Clicks;
    const char* FileName;
    const char* Path;  // afterwards
  };
  // In C:\DOCS\: ..\, INNER\, INSIDE.TXT.
  const Case Cases[] = {
      {"by OK", "C:", ClickEntry(Docs) + ClickOk() + ClickEntry(3) + ClickOk(),
       "C:\\DOCS\\INSIDE.TXT", "C:\\DOCS\\"},
      // The second click is the choice, not a pick in the new list.
      {"by two clicks", "C:", ClickTwice(Docs, 0) + ClickTwice(3, 0), "C:\\DOCS\\INSIDE.TXT",
       "C:\\DOCS\\"},
      {"the parent", "C:\\DOCS", ClickTwice(1, 0) + ClickEntry(Notes) + ClickOk(), "C:\\NOTES.TXT",
       "C:\\"},
      {"two levels down", "c:\\docs\\",
       ClickTwice(2, 0) + TakeShot() + ClickTwice(2, 0) + ClickCancel(), Untouched,
       "C:\\DOCS\\INNER\\DEEPER\\"},
  };
  for (const Case& K : Cases) {
    Path = K.Start;
    Run(K.Clicks);
    EXPECT_EQ(FileName, K.FileName) << K.What;
    EXPECT_EQ(Path, K.Path) << K.What;
  }
  // The last case's shot, in C:\DOCS\INNER\: no "." and no files.
  const Shot S = LastShot();
  EXPECT_EQ(CellTextMismatches(S, 2, 2, "DIR : \\DOCS\\INNER\\"), 0);
  ExpectEntries(S, {"..\\", "DEEPER\\"});
}

TEST_F(OpenFileDialogTest, TheDirectoryShowsItsEndWhenLong) {
  Path = "C:\\DOCS\\INNER\\DEEPER";
  EXPECT_FALSE(Run(TakeShot() + ClickCancel()));
  // "\DOCS\INNER\DEEPER\" is longer than the 13 cells before "MASK :".
  EXPECT_EQ(CellTextMismatches(LastShot(), 2, 2, "DIR : INNER\\DEEPER\\ "), 0);
}

TEST_F(OpenFileDialogTest, TheMaskChoosesTheFilesNotTheDirectories) {
  Path = "C:";
  EXPECT_FALSE(Run(TakeShot() + ClickCancel(), ".TXT"));
  const Shot S = LastShot();
  ExpectFramedMaskAndDrive(S, ".TXT", "C:");
  ExpectEntries(S, {"DOCS\\", "LOCKED.TXT", "NOTES.TXT", "REPORT.TXT"});
}

TEST_F(OpenFileDialogTest, PickingADriveGoesToItsRoot) {
  Path = "C:\\DOCS\\";
  EXPECT_TRUE(Run(ClickDrive(2) + TakeShot() + ClickEntry(1) + ClickOk()));
  EXPECT_EQ(FileName, "D:\\ALPHA.TXT");
  EXPECT_EQ(Path, "D:\\");
  const Shot S = LastShot();
  EXPECT_EQ(CellTextMismatches(S, 2, 2, "DIR : \\     "), 0);
  ExpectFramedMaskAndDrive(S, ".*", "D:");
  ExpectEntries(S, {"ALPHA.TXT"});
  ExpectDrives(S, {"C: WORK", "D: DATA", "E: EMPTY"}, 2);
}

TEST_F(OpenFileDialogTest, AnEmptyDriveListsNothingAndOkDoesNothing) {
  for (const bool StartThere : {true, false}) {
    Path = StartThere ? "E:" : "C:";
    const std::string Go = StartThere ? "" : ClickDrive(3);
    EXPECT_FALSE(Run(Go + TakeShot() + ClickEntry(1) + ClickOk() + ClickCancel())) << StartThere;
    EXPECT_EQ(FileName, Untouched) << StartThere;
    EXPECT_EQ(Path, "E:\\") << StartThere;
    ExpectEntries(LastShot(), {});
  }
}

TEST_F(OpenFileDialogTest, AMissingDirectoryListsNothing) {
  Path = "C:\\NOWHERE";
  EXPECT_FALSE(Run(TakeShot() + ClickCancel()));
  ExpectEntries(LastShot(), {});
  EXPECT_EQ(WindowAt(1), nullptr);  // no error dialog was left behind
}

TEST_F(OpenFileDialogTest, TheStartingPathIsReturnedAsDriveAndDirectory) {
  struct Case {
    const char* Given;
    const char* Returned;
  };
  const Case Cases[] = {
      {"", "C:\\"},
      {"d:", "D:\\"},
      {"C:\\docs", "C:\\DOCS\\"},
      {"c:/docs/", "C:\\DOCS\\"},
      {"\\DOCS", "C:\\DOCS\\"},  // no drive: the current one
  };
  for (const Case& K : Cases) {
    Path = K.Given;
    EXPECT_FALSE(Run(ClickCancel())) << K.Given;
    EXPECT_EQ(Path, K.Returned) << K.Given;
  }
}

TEST_F(OpenFileDialogTest, CancelAndTheCloseBoxChooseNothing) {
  const auto Before = Snapshot();
  for (const bool UseCloseBox : {false, true}) {
    Path = "C:";
    EXPECT_FALSE(Run(ClickEntry(Notes) + ClickDrive(2) + ClickEntry(1) +
                     (UseCloseBox ? ClickCloseBox() : ClickCancel())))
        << UseCloseBox;
    EXPECT_EQ(FileName, Untouched) << UseCloseBox;
    EXPECT_EQ(Path, "D:\\") << UseCloseBox;  // where the dialog was
    EXPECT_EQ(WindowAt(1), nullptr) << UseCloseBox;
    EXPECT_TRUE(Changed(Before, Snapshot()).empty()) << "the screen under the dialog comes back";
  }
}

TEST_F(OpenFileDialogTest, WithoutAFreeWindowSlotItReturnsAtOnce) {
  while (CreateWindow(0, 0, 5, 5, 1, "", true, false, false, false) > 0) {
  }
  Path = "d:";
  EXPECT_FALSE(Run(""));  // waiting for a click would fail the run
  EXPECT_EQ(FileName, Untouched);
  EXPECT_EQ(Path, "D:\\");
}

}  // namespace
}  // namespace dravo::testing
