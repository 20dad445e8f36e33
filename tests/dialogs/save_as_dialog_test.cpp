// The save-as dialog driven by headless scripts: what it shows (read back
// from screenshots taken while it is open), what it returns for OK, CANCEL
// and the close box, drive changes, and the attribute filter.
#include "dravo/dialogs/save_as_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/file_dialog_fixture.h"
#include "dravo/machine/dir_search.h"
#include "dravo/windows/window_close.h"
#include "dravo/windows/window_draw.h"

namespace dravo::testing {
namespace {

namespace fs = std::filesystem;

constexpr int16_t FileMode = platform::ArchiveAttr;
constexpr int16_t DirectoryMode = platform::DirectoryAttr;

class SaveAsDialogTest : public FileDialogTest {
 protected:
  // Edits the name field: clears its Clear characters, types Text, ENTER.
  std::string EditName(int Clear, const std::string& Text) const {
    std::string S = Click(9, 2);
    for (int I = 0; I < Clear; ++I) S += "key BACKSPACE\n";
    return S + (Text.empty() ? "" : "type " + Text + "\n") + "key ENTER\n";
  }

  // Runs the dialog on a script that must end it: a dialog still open when
  // the script is used up fails the test instead of waiting for ever.
  bool Run(const std::string& Text, int16_t Attribute = FileMode, const std::string& Prefix = "",
           bool Floppies = true, bool HardDisks = true, bool Centre = false) {
    Script(Text + "wait 2\n");
    Host->SetEndWhenScriptUsedUp(true);
    bool Result = false;
    try {
      Result = SaveAsDialog(Attribute, ".*", Prefix, Path, Name, Floppies, HardDisks, Centre);
    } catch (const platform::ProgramEnded&) {
      ADD_FAILURE() << "the dialog was still open when the script ended";
    }
    Host->SetEndWhenScriptUsedUp(false);
    return Result;
  }

  // The framed mask and drive, and "NEW :" before the name field.
  void ExpectTexts(const Shot& S, const std::string& Mask, const std::string& Drive) {
    ExpectFramedMaskAndDrive(S, Mask, Drive);
    EXPECT_EQ(CellTextMismatches(S, 2, 2, "NEW :"), 0);
  }

  std::string Path, Name;
};

TEST_F(SaveAsDialogTest, ProposedNameWithExtensionOnTheCurrentDrive) {
  UseCentredPlace();  // centred this time
  Name = "REPORT.TXT";
  EXPECT_TRUE(Run(TakeShot() + ClickOk(), FileMode, "", true, true, true));
  EXPECT_EQ(Name, "REPORT.*");
  EXPECT_EQ(Path, "C:");

  const Shot S = LastShot();
  EXPECT_EQ(TitleMismatches(S, "Save As File"), 0);
  EXPECT_EQ(CellTextMismatches(S, 8, 2, "REPORT"), 0);
  ExpectTexts(S, ".*", "C:");
  // C:*.*: plain files only; the read-only, hidden ones and the directory
  // stay out (the host user here may write to the 0444 file all the same).
  ExpectEntries(S, {"NOTES.TXT", "REPORT.TXT"});
  ExpectDrives(S, {"C: WORK", "D: DATA"});
}

TEST_F(SaveAsDialogTest, NameFromTheProposalOrTheField) {
  struct Case {
    const char* Proposal;
    int Clear;  // characters deleted in the field, -1: no edit
    const char* Typed;
    bool Result;           // false: OK did nothing, CANCEL ended it
    const char* Returned;  // Name afterwards
  };
  const Case Cases[] = {
      {"REPORT.TXT", -1, "", true, "REPORT.*"},
      {".PROFILE", -1, "", true, ".PROFILE.*"},        // a leading dot is all name
      {".PROFILE", 1, "E", false, ""},                 // after an edit it empties the name
      {"OLD", 3, "new.txt", true, "new.*"},            // the typed extension goes
      {"", -1, "", false, ""},                         // OK without a name does nothing
      {"LONGERNAME.TXT", -1, "", true, "LONGERNA.*"},  // what the field shows
  };
  for (const Case& K : Cases) {
    Name = K.Proposal;
    Path.clear();
    std::string Text = K.Clear >= 0 ? EditName(K.Clear, K.Typed) : "";
    Text += ClickOk() + (K.Result ? "" : ClickCancel());
    EXPECT_EQ(Run(Text), K.Result) << K.Proposal;
    EXPECT_EQ(Name, K.Returned) << K.Proposal;
    EXPECT_EQ(WindowAt(1), nullptr) << K.Proposal;
  }
}

TEST_F(SaveAsDialogTest, PickingADriveListsItsEntriesAndFramesItsLetter) {
  Path = "C:";
  Name = "DRAFT";
  EXPECT_FALSE(Run(ClickDrive(2) + TakeShot() + ClickCancel()));
  EXPECT_EQ(Path, "D:");
  const Shot S = LastShot();
  // Redrawn in place, D: in the frame and D:'s entries in the list.
  ExpectTexts(S, ".*", "D:");
  ExpectEntries(S, {"ALPHA.TXT"});
  ExpectDrives(S, {"C: WORK", "D: DATA"}, 2);
  EXPECT_EQ(CellTextMismatches(S, 8, 2, "DRAFT"), 0);
}

TEST_F(SaveAsDialogTest, APickBelowTheLastDriveChangesNothing) {
  Path = "C:";
  Name = "DRAFT";
  EXPECT_FALSE(Run(ClickDrive(3) + TakeShot() + ClickCancel()));
  EXPECT_EQ(Path, "C:");
  const Shot S = LastShot();
  EXPECT_EQ(CellTextMismatches(S, 29, 5, "C:"), 0);
  ExpectEntries(S, {"NOTES.TXT", "REPORT.TXT"});
}

TEST_F(SaveAsDialogTest, TheDriveListOffersTheDrivesAskedForThatAnswer) {
  platform::Machine().Drives['A'] = Data.string();
  struct Case {
    bool Floppies, HardDisks;
    std::vector<std::string> Items;
  };
  const Case Cases[] = {
      {true, true, {"A:", "C: WORK", "D: DATA"}},
      {false, true, {"C: WORK", "D: DATA"}},
      {true, false, {"A:"}},
      {false, false, {}},
  };
  for (const Case& K : Cases) {
    Path = "C:";
    Name = "X";
    EXPECT_FALSE(Run(TakeShot() + ClickCancel(), FileMode, "", K.Floppies, K.HardDisks));
    ExpectDrives(LastShot(), K.Items);
  }
}

TEST_F(SaveAsDialogTest, DirectoryModeListsPlainDirectoriesOfThePrefix) {
  Path = "C:";
  Name = "X";
  EXPECT_FALSE(Run(TakeShot() + ClickCancel(), DirectoryMode, "\\DOCS\\"));
  Shot S = LastShot();
  EXPECT_EQ(TitleMismatches(S, "Save As Directory"), 0);
  ExpectEntries(S, {".", "..", "INNER"});
  // At the root there is neither "." nor "..".
  EXPECT_FALSE(Run(TakeShot() + ClickCancel(), DirectoryMode));
  ExpectEntries(LastShot(), {"DOCS"});
}

TEST_F(SaveAsDialogTest, AFailedSearchIsAnEmptyList) {
  Path = "C:";
  Name = "X";
  EXPECT_FALSE(Run(TakeShot() + ClickCancel(), FileMode, "\\NOWHERE\\"));
  ExpectEntries(LastShot(), {});
  EXPECT_EQ(WindowAt(1), nullptr);  // no error dialog was left behind
}

TEST_F(SaveAsDialogTest, CancelAndTheCloseBoxKeepTheLastEditAndDrive) {
  const auto Before = Snapshot();
  for (const bool UseCloseBox : {false, true}) {
    Path = "C:";
    Name = "REPORT.TXT";
    EXPECT_FALSE(
        Run(EditName(6, "DRAFT") + ClickDrive(2) + (UseCloseBox ? ClickCloseBox() : ClickCancel())))
        << UseCloseBox;
    EXPECT_EQ(Name, "DRAFT") << UseCloseBox;
    EXPECT_EQ(Path, "D:") << UseCloseBox;
    EXPECT_EQ(WindowAt(1), nullptr) << UseCloseBox;
    EXPECT_TRUE(Changed(Before, Snapshot()).empty()) << "the screen under the dialog comes back";
  }
}

TEST_F(SaveAsDialogTest, WithoutAFreeWindowSlotItReturnsAtOnce) {
  while (CreateWindow(0, 0, 5, 5, 1, "", true, false, false, false) > 0) {
  }
  Name = "REPORT.TXT";
  EXPECT_FALSE(Run(""));  // waiting for a click would fail the run
  EXPECT_EQ(Name, "REPORT");
  EXPECT_EQ(Path, "C:");
}

TEST_F(SaveAsDialogTest, OnlyEntriesWhoseAttributeByteIsTheModeAreListed) {
  struct Case {
    uint8_t Attr;
    bool InFileMode, InDirectoryMode;
  };
  const Case Cases[] = {
      {0, false, false},   // no attribute at all
      {1, false, false},   // read-only without archive
      {32, true, false},   // a plain file
      {33, false, false},  // read-only
      {34, false, false},  // hidden
      {16, false, true},   // a plain directory
      {18, false, false},  // a hidden directory
  };
  for (const Case& K : Cases) {
    EXPECT_EQ(EntryListed(FileMode, K.Attr), K.InFileMode) << int(K.Attr);
    EXPECT_EQ(EntryListed(DirectoryMode, K.Attr), K.InDirectoryMode) << int(K.Attr);
  }
}

TEST_F(SaveAsDialogTest, AReadOnlyFileIsNotListedWhoeverRunsTheProgram) {
  // The owner-write bit decides, so a user who may write anyway (root) sees
  // the same list.
  fs::permissions(Work / "notes.txt", fs::perms::owner_read);
  Path = "C:";
  Name = "X";
  EXPECT_FALSE(Run(TakeShot() + ClickCancel()));
  ExpectEntries(LastShot(), {"REPORT.TXT"});
}

TEST_F(SaveAsDialogTest, DriveExistsAsksTheBiosByNumber) {
  platform::Machine().Drives['B'] = Data.string();
  struct Case {
    uint8_t Drive;
    bool HardDisk, Exists;
  };
  const Case Cases[] = {
      {0, false, false},  // A: not mapped
      {1, false, true},   // B:
      {0, true, true},    // C:
      {1, true, true},    // D:
      {2, true, false},   // E:
      {23, true, false},  // Z:
  };
  for (const Case& K : Cases)
    EXPECT_EQ(DriveExists(K.Drive, K.HardDisk), K.Exists) << int(K.Drive) << " " << K.HardDisk;
}

TEST_F(SaveAsDialogTest, SpacesGivesNoneForNoOrANegativeCount) {
  EXPECT_EQ(Spaces(-3), "");
  EXPECT_EQ(Spaces(0), "");
  EXPECT_EQ(Spaces(4), "    ");
}

}  // namespace
}  // namespace dravo::testing
