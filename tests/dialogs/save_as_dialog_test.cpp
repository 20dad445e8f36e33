// The save-as dialog driven by headless scripts: what it shows (read back
// from screenshots taken while it is open), what it returns for OK, CANCEL
// and the close box, drive changes, and the attribute filter.
#include "dravo/dialogs/save_as_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls/controls_fixture.h"
#include "dravo/graphics/png_file.h"
#include "dravo/machine/dir_search.h"
#include "dravo/machine/host.h"
#include "dravo/windows/window_close.h"
#include "dravo/windows/window_draw.h"
#include "graphics/font_bitmap.h"
#include "support/ended_run.h"
#include "support/scratch_dir.h"

namespace dravo::testing {
namespace {

namespace fs = std::filesystem;

constexpr int16_t FileMode = platform::ArchiveAttr;
constexpr int16_t DirectoryMode = platform::DirectoryAttr;
constexpr int White = 15;

// A screenshot read back as colour numbers.
struct Shot {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Pixels;
  int At(int X, int Y) const { return Pixels[static_cast<size_t>(Y * Width + X)]; }
};

// Pixels from screen pixel (X, Y) on that do not show Text in the default
// font: glyph pixels in Ink, the rest in Paper.
int TextMismatches(const Shot& S, int X, int Y, const std::string& Text, int Ink, int Paper) {
  int Count = 0;
  for (size_t I = 0; I < Text.size(); ++I) {
    const uint8_t* Glyph = platform::FontBitmap8x8[static_cast<unsigned char>(Text[I])];
    for (int Row = 0; Row < 8; ++Row)
      for (int Column = 0; Column < 8; ++Column) {
        const bool IsInk = (Glyph[Row] >> (7 - Column)) & 1;
        Count += S.At(X + static_cast<int>(I) * 8 + Column, Y + Row) != (IsInk ? Ink : Paper);
      }
  }
  return Count;
}

// Pixels on the outline of a rectangle that are not Colour.
int OutlineMismatches(const Shot& S, int Left, int Top, int Right, int Bottom, int Colour) {
  int Count = 0;
  for (int X = Left; X <= Right; ++X)
    Count += (S.At(X, Top) != Colour) + (S.At(X, Bottom) != Colour);
  for (int Y = Top + 1; Y < Bottom; ++Y)
    Count += (S.At(Left, Y) != Colour) + (S.At(Right, Y) != Colour);
  return Count;
}

// C: and D: are directories "work" and "data" of a scratch directory, so
// their labels are WORK and DATA. C: holds two plain files, a read-only
// one, a hidden one and a directory; D: holds one file.
class SaveAsDialogTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Scratch = MakeScratchDir("dravo-saveas");
    ASSERT_FALSE(Scratch.empty());
    Work = Scratch / "work";
    Data = Scratch / "data";
    fs::create_directories(Work / "docs" / "inner");
    fs::create_directory(Data);
    for (const char* Name : {"notes.txt", "report.txt", "locked.txt", ".hidden"})
      std::ofstream(Work / Name) << "x";
    fs::permissions(Work / "locked.txt",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::ofstream(Work / "docs" / "inside.txt") << "x";
    std::ofstream(Data / "alpha.txt") << "x";
    platform::Machine().Drives['C'] = Work.string();
    platform::Machine().Drives['D'] = Data.string();
    Host->SetShotsDirectory((Scratch / "shots").string());
  }
  void TearDown() override {
    ControlsTest::TearDown();
    std::error_code Ignored;
    fs::remove_all(Scratch, Ignored);
  }

  // Script lines that click the middle of cell (Column, Row) of the dialog.
  std::string Click(int Column, int Row) const {
    return "move " + std::to_string(X + ClientOffsetX + (Column - 1) * 8 + 4) + " " +
           std::to_string(Y + ClientOffsetY + (Row - 1) * 8 + 4) + "\nclick\n";
  }
  std::string ClickOk() const { return Click(34, 18); }
  std::string ClickCancel() const { return Click(5, 18); }
  std::string ClickCloseBox() const {
    return "move " + std::to_string(X + 7) + " " + std::to_string(Y + 8) + "\nclick\n";
  }
  std::string ClickDrive(int Item) const { return Click(25, 10 + Item); }
  // Edits the name field: clears its Clear characters, types Text, ENTER.
  std::string EditName(int Clear, const std::string& Text) const {
    std::string S = Click(9, 2);
    for (int I = 0; I < Clear; ++I) S += "key BACKSPACE\n";
    return S + (Text.empty() ? "" : "type " + Text + "\n") + "key ENTER\n";
  }
  // Takes the pointer out of the way, then a screenshot.
  static std::string TakeShot() { return "move 700 500\nwait 2\nshot dialog\n"; }

  // Runs the dialog on a script that must end it: a dialog still open when
  // the script is used up fails the test instead of waiting for ever.
  bool Run(const std::string& Text, int16_t Attribute = FileMode, const std::string& Prefix = "",
           bool Floppies = true, bool HardDisks = true, bool Centre = false) {
    Script(Text + "wait 2\n");
    Host->SetEndWhenScriptUsedUp(true);
    bool Result = false;
    if (EndStatus([&] {
          Result = SaveAsDialog(Attribute, ".*", Prefix, Path, Name, Floppies, HardDisks, Centre);
        }) != -1)
      ADD_FAILURE() << "the dialog was still open when the script ended";
    Host->SetEndWhenScriptUsedUp(false);
    return Result;
  }

  Shot LastShot() const {
    Shot S;
    std::string Error;
    if (Host->ShotsWritten().empty()) {
      ADD_FAILURE() << "no screenshot was taken";
      S.Width = S.Height = 1;
      S.Pixels.assign(1, 0);
      return S;
    }
    EXPECT_TRUE(
        platform::ReadPalettePng(Host->ShotsWritten().back(), S.Width, S.Height, S.Pixels, Error))
        << Error;
    return S;
  }
  // Pixels of cells (Column.., Row) of the dialog not showing Text in the
  // window's text colours.
  int CellTextMismatches(const Shot& S, int Column, int Row, const std::string& Text) const {
    return TextMismatches(S, X + ClientOffsetX + (Column - 1) * 8,
                          Y + ClientOffsetY + (Row - 1) * 8, Text, WindowTemplate.TextColour,
                          WindowTemplate.BackColour);
  }
  // The item rows of a dynamic menu at (Left, Top) show Items, then nothing;
  // the item of row Picked (1..) in the highlight colours.
  void ExpectMenuRows(const Shot& S, int Left, int Top, int Rows,
                      const std::vector<std::string>& Items, int Picked = 0) const {
    const int OriginX = X + ClientOffsetX, OriginY = Y + ClientOffsetY;
    for (int Row = 1; Row <= Rows; ++Row) {
      const std::string Text = Row <= static_cast<int>(Items.size()) ? Items[Row - 1] : "";
      const int CellX = OriginX + Left * 8, CellY = OriginY + (Top + Row) * 8;
      const bool Highlit = Row == Picked;
      EXPECT_EQ(TextMismatches(S, CellX, CellY, Text,
                               Highlit ? ActiveTitleTextColour : WindowTemplate.TextColour,
                               Highlit ? ActiveTitleBarColour : WindowTemplate.BackColour),
                0)
          << "row " << Row << " should show \"" << Text << "\"";
      const std::string Rest(12 - Text.size(), ' ');
      EXPECT_EQ(TextMismatches(S, CellX + static_cast<int>(Text.size()) * 8, CellY, Rest,
                               WindowTemplate.TextColour, WindowTemplate.BackColour),
                0)
          << "row " << Row << " should end after \"" << Text << "\"";
    }
  }
  void ExpectEntries(const Shot& S, const std::vector<std::string>& Items) const {
    ExpectMenuRows(S, 2, 5, 8, Items);
  }
  void ExpectDrives(const Shot& S, const std::vector<std::string>& Items, int Picked = 0) const {
    ExpectMenuRows(S, 22, 9, 4, Items, Picked);
  }
  // The title, centred in the active title bar beside the close box.
  int TitleMismatches(const Shot& S, const std::string& Title) const {
    const int Centre = X + (40 * 8 + 6) / 2 + 9;
    return TextMismatches(S, Centre - static_cast<int>(Title.size()) * 4, Y + 6, Title,
                          ActiveTitleTextColour, ActiveTitleBarColour);
  }
  // The mask and the drive, each starting in the first cell of its white frame.
  void ExpectFramedMaskAndDrive(const Shot& S, const std::string& Mask, const std::string& Drive) {
    const int OriginX = X + ClientOffsetX, OriginY = Y + ClientOffsetY;
    EXPECT_EQ(OutlineMismatches(S, OriginX + 222, OriginY + 4, OriginX + 258, OriginY + 16, White),
              0);
    EXPECT_EQ(OutlineMismatches(S, OriginX + 222, OriginY + 28, OriginX + 242, OriginY + 40, White),
              0);
    EXPECT_EQ(CellTextMismatches(S, 29, 2, Mask), 0);
    EXPECT_EQ(CellTextMismatches(S, 29, 5, Drive), 0);
    EXPECT_EQ(CellTextMismatches(S, 2, 2, "NEW :"), 0);
    EXPECT_EQ(CellTextMismatches(S, 22, 2, "MASK :"), 0);
    EXPECT_EQ(CellTextMismatches(S, 22, 5, "DRIVE:"), 0);
  }

  fs::path Scratch, Work, Data;
  std::string Path, Name;
  int X = 0, Y = 0;  // where the dialog stands: the first free place on an empty screen
};

TEST_F(SaveAsDialogTest, ProposedNameWithExtensionOnTheCurrentDrive) {
  // Centred this time: find where a window of the dialog's size goes.
  WindowHandle Probe = CreateWindow(10, 10, 39, 19, 1, "", true, true, false, false);
  CentreWindow(Probe);
  X = WindowAt(Probe)->X;
  Y = WindowAt(Probe)->Y;
  FreeWindow(Probe);
  Name = "REPORT.TXT";
  EXPECT_TRUE(Run(TakeShot() + ClickOk(), FileMode, "", true, true, true));
  EXPECT_EQ(Name, "REPORT.*");
  EXPECT_EQ(Path, "C:");

  const Shot S = LastShot();
  EXPECT_EQ(TitleMismatches(S, "Save As File"), 0);
  EXPECT_EQ(CellTextMismatches(S, 8, 2, "REPORT"), 0);
  ExpectFramedMaskAndDrive(S, ".*", "C:");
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
  ExpectFramedMaskAndDrive(S, ".*", "D:");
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
