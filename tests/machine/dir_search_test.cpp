// Directory search on host directories: the attribute byte each kind of host
// entry gets, the attribute filter, wildcards, "." and "..", names that
// differ only in case (in listings and when files are opened), volume
// labels and the current drive.
#include "dravo/machine/dir_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "dravo/machine/dos_files.h"
#include "dravo/machine/machine.h"
#include "machine/drives_fixture.h"

namespace dravo::platform {
namespace {

// Every entry a search returns, in order; empty when it fails.
std::vector<SearchEntry> Search(const std::string& Pattern, uint8_t Attribute) {
  std::vector<SearchEntry> Entries;
  SearchRec Rec;
  for (int R = FindFirst(Pattern, Attribute, Rec); R == 0; R = FindNext(Rec))
    Entries.push_back({Rec.Name, Rec.Attr});
  return Entries;
}

std::vector<std::string> Names(const std::vector<SearchEntry>& Entries) {
  std::vector<std::string> Out;
  for (const SearchEntry& E : Entries) Out.push_back(E.Name);
  return Out;
}

using DirSearchTest = DrivesTest;

TEST_F(DirSearchTest, HostEntriesGetTheirAttributeBytesAndLinksAreNotListed) {
  MakeEveryKind();
  // Every attribute but the label: all listable entries, sorted by name.
  const std::vector<SearchEntry> Expected = {
      {".CACHE", 18}, {".PROFILE", 34}, {"LOCKED.TXT", 33}, {"PLAIN.TXT", 32}, {"SUB", 16}};
  EXPECT_EQ(Search("C:*.*", 0x37), Expected);
}

TEST_F(DirSearchTest, AnOwnerWriteBitClearIsReadOnlyEvenForAUserWhoMayWrite) {
  WriteFile(C / "locked.txt");
  fs::permissions(C / "locked.txt", fs::perms::owner_read);  // 0400; root may still write
  EXPECT_EQ(Search("C:*.*", 0), (std::vector<SearchEntry>{{"LOCKED.TXT", 33}}));
}

TEST_F(DirSearchTest, OrdinaryFilesAlwaysMatchOtherEntriesOnlyWhenAskedFor) {
  MakeEveryKind();
  struct Case {
    uint8_t Attribute;
    std::vector<std::string> Names;
  };
  const Case Cases[] = {
      {0, {"LOCKED.TXT", "PLAIN.TXT"}},
      {ArchiveAttr, {"LOCKED.TXT", "PLAIN.TXT"}},
      {ReadOnlyAttr, {"LOCKED.TXT", "PLAIN.TXT"}},
      {DirectoryAttr, {"LOCKED.TXT", "PLAIN.TXT", "SUB"}},
      {HiddenAttr, {".PROFILE", "LOCKED.TXT", "PLAIN.TXT"}},
      {DirectoryAttr | HiddenAttr, {".CACHE", ".PROFILE", "LOCKED.TXT", "PLAIN.TXT", "SUB"}},
  };
  for (const Case& K : Cases)
    EXPECT_EQ(Names(Search("C:*.*", K.Attribute)), K.Names) << int(K.Attribute);
}

TEST_F(DirSearchTest, OnlyASubdirectoryListsItselfAndItsParent) {
  fs::create_directories(C / "sub" / "inner");
  WriteFile(C / "sub" / "a.txt");
  EXPECT_EQ(Search("C:\\SUB\\*.*", DirectoryAttr),
            (std::vector<SearchEntry>{{".", 16}, {"..", 16}, {"A.TXT", 32}, {"INNER", 16}}));
  EXPECT_EQ(Names(Search("C:*.*", DirectoryAttr)), (std::vector<std::string>{"SUB"}));
}

TEST_F(DirSearchTest, WildcardsMatchIgnoringCase) {
  for (const char* Name : {"plain.txt", "plan.doc", "readme", "a.b.c", "Mixed.Txt"})
    WriteFile(C / Name);
  struct Case {
    const char* Pattern;
    std::vector<std::string> Names;
  };
  const Case Cases[] = {
      {"C:*.*", {"A.B.C", "MIXED.TXT", "PLAIN.TXT", "PLAN.DOC", "README"}},
      {"c:*.txt", {"MIXED.TXT", "PLAIN.TXT"}},
      {"C:PLA?N.*", {"PLAIN.TXT"}},
      {"C:p*", {"PLAIN.TXT", "PLAN.DOC"}},
      {"C:*.C", {"A.B.C"}},
      {"C:READ*.*", {"README"}},  // ".*" also takes a name without extension
      {"C:\\*.DOC", {"PLAN.DOC"}},
      {"C:/*.doc", {"PLAN.DOC"}},
  };
  for (const Case& K : Cases) EXPECT_EQ(Names(Search(K.Pattern, 0)), K.Names) << K.Pattern;
  // Without a drive: the current one.
  SetCurrentDrive('C');
  EXPECT_EQ(Names(Search("*.DOC", 0)), (std::vector<std::string>{"PLAN.DOC"}));
}

TEST_F(DirSearchTest, ListedNamesAreCutToTwelveCharacters) {
  WriteFile(C / "averyverylongname.text");
  EXPECT_EQ(Names(Search("C:*.*", 0)), (std::vector<std::string>{"AVERYVERYLON"}));
}

// Host names as the listing shows them: in code page 437, or not at all
// when no DOS path could reach them.
TEST_F(DirSearchTest, HostNamesListInCodePage437OrNotAtAll) {
  const struct {
    const char* Host;
    const char* Listed;  // nullptr: not listed
  } Cases[] = {
      {"plain.txt", "PLAIN.TXT"},
      {"caf\u00e9.txt", "CAF\x82.TXT"},  // é
      {"\u221a2 \u00bd.txt",
       "\xFB"
       "2 \xAB.TXT"},                                  // √, ½
      {"\u2554\u2550\u2557.box", "\xC9\xCD\xBB.BOX"},  // box drawing has glyphs too
      // Twelve characters of two bytes each: cut after the twelfth character.
      {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9.txt",
       "\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82"},
      {"a:b.txt", nullptr},
      {"back\\slash", nullptr},
      {"star*.txt", nullptr},
      {"what?.txt", nullptr},
      {"tab\tname", nullptr},
      {"del\x7f", nullptr},
      {"\u65e5\u672c.txt", nullptr},  // no glyph in code page 437
      {"caf\xe9.txt", nullptr},       // not UTF-8
      {"cut\xc3", nullptr},           // a character cut off
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Host);
    fs::remove_all(C);
    fs::create_directory(C);
    WriteFile(C / K.Host, K.Host);
    const std::vector<std::string> Listed = Names(Search("C:*.*", 0));
    if (K.Listed == nullptr) {
      EXPECT_TRUE(Listed.empty()) << Listed[0];
      continue;
    }
    EXPECT_EQ(Listed, std::vector<std::string>{K.Listed});
    // A cut name reaches nothing.
    if (Listed != std::vector<std::string>{K.Listed} || Listed[0].size() == 12) continue;
    // The listed name reaches the host file.
    DosFile File;
    char Buffer[64] = {};
    size_t Done = 0;
    ASSERT_EQ(DosOpen(File, std::string("C:\\") + K.Listed), 0);
    ASSERT_EQ(DosBlockRead(File, Buffer, sizeof Buffer, Done), 0);
    EXPECT_EQ(std::string(Buffer, Done), K.Host);
    DosClose(File);
  }
}

// A DOS name with characters above 127 makes its host file in UTF-8; names
// with characters no DOS name holds are refused.
TEST_F(DirSearchTest, NewNamesAreMadeInUtf8AndBadCharactersRefused) {
  DosFile File;
  ASSERT_EQ(DosCreate(File, "C:\\\x82T\x82.TXT"), 0);
  DosClose(File);
  EXPECT_TRUE(fs::exists(C / "\u00e9t\u00e9.txt"));
  EXPECT_EQ(Names(Search("C:*.*", 0)), std::vector<std::string>{"\x82T\x82.TXT"});
  for (const char* Bad : {"C:\\A:B", "C:\\A*", "C:\\A?", "C:\\TAB\tX", "C:\\SUB\x01\\X"})
    EXPECT_EQ(DosCreate(File, Bad), IoPathNotFound) << Bad;
  EXPECT_EQ(std::distance(fs::directory_iterator(C), fs::directory_iterator()), 1);
}

TEST_F(DirSearchTest, FailedSearchesReportTheirDosCodes) {
  WriteFile(C / "plain.txt");
  fs::create_directory_symlink(D, C / "linkdir");
  struct Case {
    const char* Pattern;
    int Result;
  };
  const Case Cases[] = {
      {"C:*.DOC", IoNoMoreFiles},
      {"C:\\NOPE\\*.*", IoPathNotFound},
      {"Q:*.*", IoPathNotFound},
      {"C:\\..\\*.*", IoPathNotFound},
      {"C:\\LINKDIR\\*.*", IoPathNotFound},  // a link never leads out of the drive
      {"C:\\PLAIN.TXT\\*.*", IoPathNotFound},
  };
  for (const Case& K : Cases) {
    SearchRec Rec;
    EXPECT_EQ(FindFirst(K.Pattern, 0, Rec), K.Result) << K.Pattern;
  }
  SearchRec Rec;
  ASSERT_EQ(FindFirst("C:*.*", 0, Rec), 0);
  EXPECT_EQ(FindNext(Rec), IoNoMoreFiles);
  EXPECT_EQ(FindNext(Rec), IoNoMoreFiles);
  EXPECT_EQ(Rec.Name, "PLAIN.TXT");
}

TEST_F(DirSearchTest, NamesThatDifferOnlyInCaseListOnceAsTheLowerCaseOne) {
  WriteFile(C / "report.txt", "lower");
  fs::permissions(C / "report.txt", fs::perms::owner_read);
  WriteFile(C / "Report.TXT", "mixed");
  WriteFile(C / "NOTES.TXT", "upper");
  WriteFile(C / "Notes.txt", "mixed");
  // The lower-case spelling wins, else the first in byte order.
  EXPECT_EQ(Search("C:*.*", 0), (std::vector<SearchEntry>{{"NOTES.TXT", 32}, {"REPORT.TXT", 33}}));
  DosFile File;
  char Buffer[16] = {};
  size_t Done = 0;
  ASSERT_EQ(DosOpen(File, "C:\\REPORT.TXT"), 0);
  ASSERT_EQ(DosBlockRead(File, Buffer, sizeof Buffer, Done), 0);
  EXPECT_EQ(std::string(Buffer, Done), "lower");
  DosClose(File);
  ASSERT_EQ(DosOpen(File, "c:\\notes.txt"), 0);
  ASSERT_EQ(DosBlockRead(File, Buffer, sizeof Buffer, Done), 0);
  EXPECT_EQ(std::string(Buffer, Done), "upper");
  DosClose(File);
}

TEST_F(DirSearchTest, TheVolumeLabelIsTheDriveDirectorysLastName) {
  WriteFile(D / "file.txt");
  fs::create_directory(D / "sub");
  EXPECT_EQ(Search("D:*.*", VolumeIdAttr), (std::vector<SearchEntry>{{"DATA", 8}}));
  // Only the root holds it, and attribute 8 alone finds nothing else.
  EXPECT_TRUE(Search("D:\\SUB\\*.*", VolumeIdAttr).empty());
  EXPECT_EQ(Names(Search("D:*.*", VolumeIdAttr | DirectoryAttr)),
            (std::vector<std::string>{"DATA", "FILE.TXT", "SUB"}));

  const fs::path Long = Scratch / "a-very-long-directory-name";
  fs::create_directory(Long);
  Machine().Drives['E'] = Long.string() + "/";
  std::string Label;
  ASSERT_TRUE(VolumeLabel('e', Label));
  EXPECT_EQ(Label, "A-VERY-LONG");
  EXPECT_FALSE(VolumeLabel('F', Label));
  EXPECT_EQ(Label, "");
}

TEST_F(DirSearchTest, TheCDriveMadeForTheRunHasNoLabel) {
  ReleaseDrives();
  Machine().Drives = {{'D', D.string()}};
  std::string Error;
  ASSERT_TRUE(SetupDrives(Error)) << Error;
  std::string Label;
  EXPECT_FALSE(VolumeLabel('C', Label));
  SearchRec Rec;
  EXPECT_EQ(FindFirst("C:*.*", VolumeIdAttr, Rec), IoNoMoreFiles);
  EXPECT_TRUE(VolumeLabel('D', Label));
}

TEST_F(DirSearchTest, TheCurrentDriveCountsFromAAtZero) {
  EXPECT_EQ(CurrentDriveNumber(), 2);
  SetCurrentDrive('D');
  EXPECT_EQ(CurrentDriveNumber(), 3);
}

}  // namespace
}  // namespace dravo::platform
