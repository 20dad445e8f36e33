// DOS paths reach existing host names whatever their case; new names are
// made in lower case.
#include <gtest/gtest.h>

#include "dravo/machine/dir_search.h"
#include "machine/drives_fixture.h"

namespace dravo::platform {
namespace {

using HostNamesTest = DrivesTest;

// Every name a search of Pattern lists.
std::vector<std::string> Listed(const std::string& Pattern) {
  std::vector<std::string> Names;
  SearchRec Rec;
  for (int R = FindFirst(Pattern, 0, Rec); R == 0; R = FindNext(Rec)) Names.push_back(Rec.Name);
  return Names;
}

TEST_F(HostNamesTest, DosPathsReachExistingHostNamesWhateverTheirCase) {
  fs::create_directory(C / "Docs");
  WriteFile(C / "Docs" / "Report.TXT", "old");
  DosFile File;
  size_t Done = 0;
  // An existing file is made afresh under its own name.
  ASSERT_EQ(DosCreate(File, "C:\\DOCS\\REPORT.TXT"), 0);
  ASSERT_EQ(DosBlockWrite(File, "new", 3, Done), 0);
  DosClose(File);
  EXPECT_EQ(ReadFile(C / "Docs" / "Report.TXT"), "new");
  EXPECT_FALSE(fs::exists(C / "Docs" / "report.txt"));
  // A new file is created in lower case, inside the existing directory.
  ASSERT_EQ(DosCreate(File, "c:\\docs\\NEW.TXT"), 0);
  DosClose(File);
  EXPECT_TRUE(fs::exists(C / "Docs" / "new.txt"));
  std::string Host;
  ASSERT_TRUE(MapDosPath("C:\\DOCS\\REPORT.TXT", Host));
  EXPECT_EQ(Host, (C / "Docs" / "Report.TXT").string());
  ASSERT_TRUE(MapDosPath("C:\\DOCS\\MISSING\\X.TXT", Host));
  EXPECT_EQ(Host, (C / "Docs" / "missing" / "x.txt").string());
  EXPECT_EQ(Listed("C:\\docs\\*.*"), (std::vector<std::string>{"NEW.TXT", "REPORT.TXT"}));
}

}  // namespace
}  // namespace dravo::platform
