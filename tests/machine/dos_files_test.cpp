// DOS files and drives: path mapping and its refusals, the file steps
// (rename, erase and commit too) and their I/O results, links and FIFOs
// planted at a name, the C: lock, the private C: directory and scripted
// faults, whose counts add up.
#include "dravo/machine/dos_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "dravo/machine/clock.h"
#include "dravo/machine/machine.h"
#include "support/headless_fixture.h"

namespace dravo::platform {
namespace {

namespace fs = std::filesystem;

std::string MakeTempDir() {
  std::string Template = (fs::temp_directory_path() / "dravo-test-XXXXXX").string();
  std::vector<char> Buffer(Template.begin(), Template.end());
  Buffer.push_back('\0');
  EXPECT_NE(mkdtemp(Buffer.data()), nullptr);
  return Buffer.data();
}

std::string ReadAll(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& Path, const std::string& Bytes) {
  std::ofstream(Path, std::ios::binary) << Bytes;
}

// Drives C: and D: on two fresh directories below one scratch directory, on
// a headless host so that scripts can arm faults.
class DosFilesTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    SavedDrives = Machine().Drives;
    Scratch = MakeTempDir();
    DirC = Scratch + "/c";
    DirD = Scratch + "/d";
    fs::create_directory(DirC);
    fs::create_directory(DirD);
    Machine().Drives = {{'C', DirC}, {'D', DirD}};
    std::string Error;
    ASSERT_TRUE(SetupDrives(Error)) << Error;
    ClearDiskFaults();
  }
  void TearDown() override {
    ClearDiskFaults();
    ReleaseDrives();
    Machine().Drives = SavedDrives;
    fs::remove_all(Scratch);
    HeadlessFixture::TearDown();
  }
  std::map<char, std::string> SavedDrives;
  std::string Scratch, DirC, DirD;
};

TEST_F(DosFilesTest, MapsDosPathsBelowTheirDrive) {
  struct Case {
    std::string Dos;
    std::string Host;  // relative to the scratch directory
  };
  const Case Cases[] = {
      {"c:\\dvwindow.1", "/c/dvwindow.1"},
      {"C:\\DIR\\FILE", "/c/dir/file"},
      {"dvwindow.1", "/c/dvwindow.1"},   // current drive, from its root
      {"\\sub\\x.txt", "/c/sub/x.txt"},  // rooted on the current drive
      {"c:dvwindow.2", "/c/dvwindow.2"},
      {"d:/a/b.txt", "/d/a/b.txt"},
      {"D:\\A\\\\B\\", "/d/a/b"},    // empty components dropped
      {"c:\\.\\a\\.\\b", "/c/a/b"},  // "." dropped
      {"c:\\...", "/c/..."},         // an ordinary host name
      {"c:\\", "/c"},
  };
  for (const Case& C : Cases) {
    std::string Host;
    ASSERT_TRUE(MapDosPath(C.Dos, Host)) << C.Dos;
    EXPECT_EQ(Host, Scratch + C.Host) << C.Dos;
  }
}

TEST_F(DosFilesTest, RefusesPathsThatCouldLeaveTheirDrive) {
  const std::string Refused[] = {
      "c:\\..\\x",
      "..\\x",
      "c:\\a\\..\\..\\b",
      "c:/a/../b",
      "c:..",
      "e:\\x",  // no such drive
      "1:\\x",
      "/etc/passwd",               // a host path, not a DOS one
      std::string("c:\\a\0b", 6),  // NUL byte
  };
  for (const std::string& Dos : Refused) {
    std::string Host = "unchanged";
    EXPECT_FALSE(MapDosPath(Dos, Host)) << Dos;
    DosFile File;
    EXPECT_EQ(DosCreate(File, Dos), IoPathNotFound) << Dos;
    EXPECT_EQ(File.Handle, -1);
  }
  EXPECT_FALSE(fs::exists(Scratch + "/x"));
  EXPECT_FALSE(fs::exists(Scratch + "/b"));
}

TEST_F(DosFilesTest, CurrentDriveChangesOnlyToAMappedDrive) {
  EXPECT_EQ(CurrentDrive(), 'C');
  SetCurrentDrive('q');
  EXPECT_EQ(CurrentDrive(), 'C');
  SetCurrentDrive('d');
  EXPECT_EQ(CurrentDrive(), 'D');
  std::string Host;
  ASSERT_TRUE(MapDosPath("x", Host));
  EXPECT_EQ(Host, DirD + "/x");
  EXPECT_TRUE(DriveExists('c'));
  EXPECT_FALSE(DriveExists('E'));
}

TEST_F(DosFilesTest, CreateWriteOpenReadRoundTrip) {
  std::vector<uint8_t> Data(100000);
  for (size_t I = 0; I < Data.size(); ++I) Data[I] = static_cast<uint8_t>(I * 7 + I / 251);
  DosFile File;
  ASSERT_EQ(DosCreate(File, "c:\\DATA.BIN"), 0);
  size_t Done = 0;
  EXPECT_EQ(DosBlockWrite(File, Data.data(), Data.size(), Done), 0);
  EXPECT_EQ(Done, Data.size());
  EXPECT_EQ(DosClose(File), 0);
  EXPECT_EQ(File.Handle, -1);

  struct stat St;
  ASSERT_EQ(stat((DirC + "/data.bin").c_str(), &St), 0);
  EXPECT_EQ(St.st_mode & 0777, 0600u);
  EXPECT_EQ(static_cast<size_t>(St.st_size), Data.size());

  std::vector<uint8_t> Back(Data.size() + 500, 0xAA);
  ASSERT_EQ(DosOpen(File, "c:\\data.bin"), 0);
  EXPECT_EQ(DosBlockRead(File, Back.data(), Back.size(), Done), 0);  // end of file is no error
  EXPECT_EQ(Done, Data.size());
  EXPECT_TRUE(std::equal(Data.begin(), Data.end(), Back.begin()));
  EXPECT_EQ(DosBlockRead(File, Back.data(), 10, Done), 0);
  EXPECT_EQ(Done, 0u);
  EXPECT_EQ(DosClose(File), 0);

  // A second create truncates.
  ASSERT_EQ(DosCreate(File, "c:\\data.bin"), 0);
  EXPECT_EQ(DosClose(File), 0);
  EXPECT_EQ(fs::file_size(DirC + "/data.bin"), 0u);
}

TEST_F(DosFilesTest, ReportsDosCodesForMissingFilesAndClosedHandles) {
  DosFile File;
  EXPECT_EQ(DosOpen(File, "c:\\missing"), IoFileNotFound);
  EXPECT_EQ(File.Handle, -1);
  EXPECT_EQ(DosOpen(File, "c:\\nodir\\missing"), IoPathNotFound);
  EXPECT_EQ(DosCreate(File, "c:\\nodir\\new"), IoPathNotFound);
  fs::create_directory(DirC + "/adir");
  EXPECT_EQ(DosCreate(File, "c:\\adir"), IoAccessDenied);  // a directory is no file
  EXPECT_EQ(DosOpen(File, "c:\\adir"), IoAccessDenied);
  EXPECT_EQ(File.Handle, -1);

  char Byte = 0;
  size_t Done = 99;
  EXPECT_EQ(DosBlockWrite(File, &Byte, 1, Done), IoFileNotOpen);
  EXPECT_EQ(Done, 0u);
  EXPECT_EQ(DosBlockRead(File, &Byte, 1, Done), IoFileNotOpen);
  EXPECT_EQ(DosClose(File), IoFileNotOpen);

  // Files in subdirectories are reached.
  ASSERT_EQ(DosCreate(File, "c:\\ADIR\\Inner.Txt"), 0);
  EXPECT_EQ(DosClose(File), 0);
  EXPECT_TRUE(fs::exists(DirC + "/adir/inner.txt"));
}

TEST_F(DosFilesTest, ReadOnlyFileStillOpensForReading) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores file modes";
  WriteAll(DirC + "/ro", "abc");
  fs::permissions(DirC + "/ro", fs::perms::owner_read);
  DosFile File;
  ASSERT_EQ(DosOpen(File, "c:\\ro"), 0);
  char Buffer[8];
  size_t Done = 0;
  EXPECT_EQ(DosBlockRead(File, Buffer, sizeof Buffer, Done), 0);
  EXPECT_EQ(std::string(Buffer, Done), "abc");
  EXPECT_EQ(DosBlockWrite(File, "x", 1, Done), IoWriteFault);
  DosClose(File);
  EXPECT_EQ(DosCreate(File, "c:\\ro"), IoAccessDenied);
}

TEST_F(DosFilesTest, NeverOpensThroughALinkPlantedAtTheName) {
  const std::string Target = Scratch + "/target";
  WriteAll(Target, "keep me");
  fs::create_symlink(Target, DirC + "/dvwindow.1");
  fs::create_symlink(Scratch + "/made-by-link", DirC + "/dvwindow.2");  // dangling

  DosFile File;
  EXPECT_EQ(DosCreate(File, "c:\\dvwindow.1"), IoAccessDenied);
  EXPECT_EQ(File.Handle, -1);
  EXPECT_EQ(DosOpen(File, "c:\\dvwindow.1"), IoAccessDenied);
  EXPECT_EQ(File.Handle, -1);
  EXPECT_EQ(DosCreate(File, "c:\\dvwindow.2"), IoAccessDenied);
  EXPECT_EQ(ReadAll(Target), "keep me");
  EXPECT_FALSE(fs::exists(Scratch + "/made-by-link"));

  // A link planted as a directory inside the drive leads nowhere either.
  fs::create_directory(Scratch + "/outside");
  fs::create_directory_symlink(Scratch + "/outside", DirC + "/sub");
  EXPECT_EQ(DosCreate(File, "c:\\sub\\file"), IoPathNotFound);
  EXPECT_EQ(DosOpen(File, "c:\\sub\\file"), IoPathNotFound);
  EXPECT_FALSE(fs::exists(Scratch + "/outside/file"));
}

// A hard link at the name of a file the program makes (a swap file, say)
// shares its bytes with a file elsewhere: creating replaces the name and the
// other file keeps what it held, also when the directory is given as a
// differently spelt DOS path.
TEST_F(DosFilesTest, CreateReplacesAHardLinkAtTheNameAndNeverWritesThroughIt) {
  const std::string Outside = Scratch + "/outside.bin";
  for (const char* Host : {"dvwindow.1", "DVWINDOW.2"}) {
    SCOPED_TRACE(Host);
    WriteAll(Outside, "keep me");
    fs::remove(DirC + "/" + Host);
    fs::create_hard_link(Outside, DirC + "/" + Host);
    DosFile File;
    ASSERT_EQ(DosCreate(File, std::string("C:\\") + Host), 0);
    size_t Done = 0;
    EXPECT_EQ(DosBlockWrite(File, "pixels", 6, Done), 0);
    EXPECT_EQ(DosClose(File), 0);
    EXPECT_EQ(ReadAll(Outside), "keep me");
    EXPECT_EQ(ReadAll(DirC + "/" + Host), "pixels");  // the name keeps its host spelling
    struct stat St;
    ASSERT_EQ(stat(Outside.c_str(), &St), 0);
    EXPECT_EQ(St.st_nlink, 1u);
    ASSERT_EQ(stat((DirC + "/" + Host).c_str(), &St), 0);
    EXPECT_EQ(St.st_mode & 0777, 0600u);
  }
}

TEST_F(DosFilesTest, RenameReplacesARegularFileInOneStepAndRefusesEverythingElse) {
  const std::string Target = Scratch + "/target";
  WriteAll(Target, "outside");
  fs::create_directory(DirC + "/adir");
  fs::create_symlink(Target, DirC + "/link");
  WriteAll(DirD + "/other", "on d");
  struct Case {
    const char* From;
    const char* To;
    int Result;
  };
  const Case Cases[] = {
      {"c:\\NEW.$$$", "c:\\CARDS.TXT", 0},               // replaces the old file
      {"c:\\new.$$$", "c:\\FRESH.TXT", 0},               // a new name, in lower case
      {"c:\\new.$$$", "d:\\other", IoNotSameDevice},     // another drive
      {"c:\\missing", "c:\\cards.txt", IoFileNotFound},  //
      {"c:\\new.$$$", "c:\\adir", IoAccessDenied},       // a directory at the new name
      {"c:\\new.$$$", "c:\\link", IoAccessDenied},       // a link at the new name
      {"c:\\link", "c:\\cards.txt", IoAccessDenied},     // a link is no file to rename
      {"c:\\new.$$$", "c:\\..\\x", IoPathNotFound},      // out of the drive
      {"c:\\new.$$$", "c:\\adir\\MOVED", 0},             // another directory, same drive
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string(C.From) + " -> " + C.To);
    WriteAll(DirC + "/cards.txt", "old");
    WriteAll(DirC + "/new.$$$", "new");
    EXPECT_EQ(DosRename(C.From, C.To), C.Result);
    if (C.Result == 0) {
      EXPECT_FALSE(fs::exists(DirC + "/new.$$$"));
    } else {
      EXPECT_EQ(ReadAll(DirC + "/new.$$$"), "new");
      EXPECT_EQ(ReadAll(DirC + "/cards.txt"), "old");
    }
  }
  EXPECT_EQ(ReadAll(DirC + "/fresh.txt"), "new");
  EXPECT_EQ(ReadAll(DirC + "/adir/moved"), "new");
  EXPECT_EQ(ReadAll(DirD + "/other"), "on d");
  EXPECT_EQ(ReadAll(Target), "outside");
  EXPECT_TRUE(fs::is_symlink(DirC + "/link"));
  // The old file's own spelling is kept, whatever case the new name has.
  WriteAll(DirC + "/new.$$$", "newer");
  ASSERT_EQ(DosRename("c:\\new.$$$", "c:\\Cards.Txt"), 0);
  EXPECT_EQ(ReadAll(DirC + "/cards.txt"), "newer");
}

// A replaced file's mode bits pass to the file that replaces it; a file
// without its owner-write bit is not replaced at all.
TEST_F(DosFilesTest, RenameKeepsTheReplacedFilesModeAndRefusesAReadOnlyOne) {
  struct Case {
    mode_t Old;
    int Result;
    mode_t After;
  };
  const Case Cases[] = {
      {0644, 0, 0644},
      {0640, 0, 0640},
      {0755, 0, 0755},
      {0444, IoAccessDenied, 0444},
      {0400, IoAccessDenied, 0400},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Old);
    WriteAll(DirC + "/cards.txt", "old");
    ASSERT_EQ(chmod((DirC + "/cards.txt").c_str(), C.Old), 0);
    WriteAll(DirC + "/new.tmp", "");
    ASSERT_EQ(chmod((DirC + "/new.tmp").c_str(), 0600), 0);
    EXPECT_EQ(DosRename("c:\\new.tmp", "c:\\cards.txt"), C.Result);
    struct stat St;
    ASSERT_EQ(stat((DirC + "/cards.txt").c_str(), &St), 0);
    EXPECT_EQ(St.st_mode & 07777, C.After);
    EXPECT_EQ(ReadAll(DirC + "/cards.txt"), C.Result == 0 ? "" : "old");
    fs::remove(DirC + "/new.tmp");
    chmod((DirC + "/cards.txt").c_str(), 0600);
  }
}

// Creating a new file never truncates or takes over what stands at the name.
TEST_F(DosFilesTest, CreateNewRefusesAnyExistingName) {
  WriteAll(DirC + "/taken.$$$", "another program's");
  fs::create_directory(DirC + "/adir");
  DosFile File;
  EXPECT_EQ(DosCreateNew(File, "c:\\TAKEN.$$$"), IoFileExists);
  EXPECT_EQ(File.Handle, -1);
  EXPECT_EQ(ReadAll(DirC + "/taken.$$$"), "another program's");
  EXPECT_EQ(DosCreateNew(File, "c:\\adir"), IoFileExists);
  EXPECT_EQ(DosCreateNew(File, "c:\\nodir\\x"), IoPathNotFound);
  ASSERT_EQ(DosCreateNew(File, "c:\\fresh.$$$"), 0);
  size_t Done = 0;
  EXPECT_EQ(DosBlockWrite(File, "abc", 3, Done), 0);
  EXPECT_EQ(DosClose(File), 0);
  EXPECT_EQ(ReadAll(DirC + "/fresh.$$$"), "abc");
  struct stat St;
  ASSERT_EQ(stat((DirC + "/fresh.$$$").c_str(), &St), 0);
  EXPECT_EQ(St.st_mode & 07777, 0600u);
}

TEST_F(DosFilesTest, EraseRemovesOnlyRegularFiles) {
  const std::string Target = Scratch + "/target";
  WriteAll(Target, "outside");
  WriteAll(DirC + "/old.$$$", "x");
  fs::create_directory(DirC + "/adir");
  fs::create_symlink(Target, DirC + "/link");
  EXPECT_EQ(DosErase("c:\\OLD.$$$"), 0);
  EXPECT_FALSE(fs::exists(DirC + "/old.$$$"));
  EXPECT_EQ(DosErase("c:\\old.$$$"), IoFileNotFound);
  EXPECT_EQ(DosErase("c:\\adir"), IoAccessDenied);
  EXPECT_EQ(DosErase("c:\\link"), IoAccessDenied);
  EXPECT_TRUE(fs::is_directory(DirC + "/adir"));
  EXPECT_TRUE(fs::is_symlink(DirC + "/link"));
  EXPECT_EQ(ReadAll(Target), "outside");
}

TEST_F(DosFilesTest, CommitNeedsAnOpenFile) {
  DosFile File;
  EXPECT_EQ(DosCommit(File), IoFileNotOpen);
  ASSERT_EQ(DosCreate(File, "c:\\data"), 0);
  size_t Done = 0;
  EXPECT_EQ(DosBlockWrite(File, "abc", 3, Done), 0);
  EXPECT_EQ(DosCommit(File), 0);
  EXPECT_EQ(DosClose(File), 0);
  EXPECT_EQ(ReadAll(DirC + "/data"), "abc");
}

TEST_F(DosFilesTest, AFifoAtTheNameIsRefusedWithoutBlocking) {
  ASSERT_EQ(mkfifo((DirC + "/dvwindow.3").c_str(), 0600), 0);
  DosFile File;
  EXPECT_EQ(DosCreate(File, "c:\\dvwindow.3"), IoAccessDenied);
  EXPECT_EQ(DosOpen(File, "c:\\dvwindow.3"), IoAccessDenied);
  EXPECT_EQ(File.Handle, -1);
}

TEST_F(DosFilesTest, ScriptedFaultsFailTheNextStepsOfTheirKindOnly) {
  DosFile File;
  FailDiskSteps(DiskStep::Create, 1);
  EXPECT_NE(DosCreate(File, "c:\\f"), 0);
  EXPECT_EQ(File.Handle, -1);
  EXPECT_FALSE(fs::exists(DirC + "/f"));  // the file system was not touched
  ASSERT_EQ(DosCreate(File, "c:\\f"), 0);

  FailDiskSteps(DiskStep::Write, 2);
  size_t Done = 7;
  EXPECT_EQ(DosBlockWrite(File, "abcd", 4, Done), IoWriteFault);
  EXPECT_EQ(Done, 0u);
  EXPECT_EQ(DosBlockWrite(File, "abcd", 4, Done), IoWriteFault);
  EXPECT_EQ(DosBlockWrite(File, "abcd", 4, Done), 0);
  EXPECT_EQ(Done, 4u);
  EXPECT_EQ(DosClose(File), 0);
  EXPECT_EQ(ReadAll(DirC + "/f"), "abcd");

  FailDiskSteps(DiskStep::Open, 1);
  EXPECT_NE(DosOpen(File, "c:\\f"), 0);
  EXPECT_EQ(File.Handle, -1);
  ASSERT_EQ(DosOpen(File, "c:\\f"), 0);
  FailDiskSteps(DiskStep::Read, 1);
  char Buffer[4];
  EXPECT_EQ(DosBlockRead(File, Buffer, 4, Done), IoReadFault);
  EXPECT_EQ(DosBlockRead(File, Buffer, 4, Done), 0);
  EXPECT_EQ(std::string(Buffer, Done), "abcd");
  DosClose(File);

  FailDiskSteps(DiskStep::Rename, 1);
  EXPECT_NE(DosRename("c:\\f", "c:\\h"), 0);
  EXPECT_EQ(ReadAll(DirC + "/f"), "abcd");  // nothing was renamed
  EXPECT_FALSE(fs::exists(DirC + "/h"));
  EXPECT_EQ(DosRename("c:\\f", "c:\\h"), 0);

  FailDiskSteps(DiskStep::Create, 3);
  ClearDiskFaults();
  EXPECT_EQ(DosCreate(File, "c:\\g"), 0);
  DosClose(File);
}

TEST_F(DosFilesTest, ScriptedFaultCountsAddUp) {
  Script("fail disk create\nfail disk create\nfail disk write 2\nfail disk write");
  Delay(0);  // the script runs at the first wait
  DosFile File;
  EXPECT_NE(DosCreate(File, "c:\\f"), 0);
  EXPECT_NE(DosCreate(File, "c:\\f"), 0);
  ASSERT_EQ(DosCreate(File, "c:\\f"), 0);
  size_t Done = 0;
  for (int Step = 1; Step <= 3; ++Step)
    EXPECT_EQ(DosBlockWrite(File, "x", 1, Done), IoWriteFault) << "write " << Step;
  EXPECT_EQ(DosBlockWrite(File, "x", 1, Done), 0);
  DosClose(File);
}

// A write fault "after BYTES" lets that much of the block in before it
// fails, as a disk filling up does; DosCutAt takes the part back out.
TEST_F(DosFilesTest, APartWriteFaultLeavesItsBytesAndCutAtTakesThemBack) {
  static const struct {
    size_t After;
    const char* Left;  // the file after "head" and the failed "body"
  } Cases[] = {{0, "head"}, {2, "headbo"}, {4, "headbody"}, {100, "headbody"}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.After);
    DosFile File;
    ASSERT_EQ(DosCreate(File, "c:\\part"), 0);
    size_t Done = 0;
    ASSERT_EQ(DosBlockWrite(File, "head", 4, Done), 0);
    uint64_t Start = 0;
    ASSERT_EQ(DosFilePos(File, Start), 0);
    EXPECT_EQ(Start, 4u);
    FailDiskWrites(1, C.After);
    EXPECT_EQ(DosBlockWrite(File, "body", 4, Done), IoWriteFault);
    EXPECT_EQ(Done, std::min<size_t>(C.After, 4));
    EXPECT_EQ(ReadAll(DirC + "/part"), C.Left);
    ASSERT_EQ(DosCutAt(File, Start), 0);
    ASSERT_EQ(DosBlockWrite(File, "BODY", 4, Done), 0);
    EXPECT_EQ(DosClose(File), 0);
    EXPECT_EQ(ReadAll(DirC + "/part"), "headBODY");
  }
  DosFile Closed;
  uint64_t Pos = 7;
  EXPECT_EQ(DosFilePos(Closed, Pos), IoFileNotOpen);
  EXPECT_EQ(DosCutAt(Closed, 0), IoFileNotOpen);
}

// Plain and part-way write faults queue in the order they were armed.
TEST_F(DosFilesTest, WriteFaultsOfBothKindsAreTakenInTurn) {
  Script("fail disk write\nfail disk write 2 after 1\nfail disk write after 3");
  Delay(0);
  DosFile File;
  ASSERT_EQ(DosCreate(File, "c:\\f"), 0);
  size_t Done = 0;
  for (size_t Expected : {0u, 1u, 1u, 3u}) {
    EXPECT_EQ(DosBlockWrite(File, "abcd", 4, Done), IoWriteFault);
    EXPECT_EQ(Done, Expected);
  }
  EXPECT_EQ(DosBlockWrite(File, "abcd", 4, Done), 0);
  DosClose(File);
  EXPECT_EQ(ReadAll(DirC + "/f"), "aaabcabcd");
}

TEST(AddFaultsTest, AddsPositiveCountsAndStopsAtTheLargestInt) {
  constexpr int Max = std::numeric_limits<int>::max();
  static const struct {
    int Pending, N, Expected;
  } Cases[] = {
      {0, 1, 1}, {1, 1, 2}, {2, 3, 5}, {4, 0, 4}, {4, -3, 4}, {Max - 1, 5, Max}, {Max, Max, Max},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(AddFaults(Case.Pending, Case.N), Case.Expected) << Case.Pending << " + " << Case.N;
}

TEST_F(DosFilesTest, AGivenDriveCIsLockedForTheRun) {
  // flock locks belong to an open file description, so a second open of the
  // directory in this process stands in for another program.
  int Other = open(DirC.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(Other, 0);
  EXPECT_EQ(flock(Other, LOCK_EX | LOCK_NB), -1);
  EXPECT_EQ(errno, EWOULDBLOCK);
  ReleaseDrives();
  EXPECT_EQ(flock(Other, LOCK_EX | LOCK_NB), 0);

  // Now the other program holds it: setting up stops with its name.
  std::string Error;
  EXPECT_FALSE(SetupDrives(Error));
  EXPECT_NE(Error.find(DirC), std::string::npos) << Error;
  EXPECT_NE(Error.find("in use by another Dravo program"), std::string::npos) << Error;
  close(Other);
  EXPECT_TRUE(SetupDrives(Error)) << Error;
  EXPECT_TRUE(fs::exists(DirC));  // a given drive keeps its directory
}

TEST_F(DosFilesTest, AGivenDriveCMustBeADirectory) {
  ReleaseDrives();
  const std::string Missing = Scratch + "/missing";
  const std::string Plain = Scratch + "/plain";
  WriteAll(Plain, "x");
  for (const std::string& Dir : {Missing, Plain}) {
    Machine().Drives = {{'C', Dir}, {'D', DirD}};
    std::string Error;
    EXPECT_FALSE(SetupDrives(Error)) << Dir;
    EXPECT_NE(Error.find(Dir), std::string::npos) << Error;
  }
  EXPECT_FALSE(fs::exists(Missing));
}

// The private C: directory and the default D:, with $XDG_RUNTIME_DIR set to
// a scratch directory, to one that does not exist, or unset.
class PrivateDriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SavedDrives = Machine().Drives;
    Machine().Drives.clear();
    if (const char* Runtime = std::getenv("XDG_RUNTIME_DIR")) SavedRuntime = Runtime;
    Scratch = MakeTempDir();
  }
  void TearDown() override {
    ReleaseDrives();
    Machine().Drives = SavedDrives;
    if (SavedRuntime)
      setenv("XDG_RUNTIME_DIR", SavedRuntime->c_str(), 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
    fs::remove_all(Scratch);
  }
  std::map<char, std::string> SavedDrives;
  std::optional<std::string> SavedRuntime;
  std::string Scratch;
};

TEST_F(PrivateDriveTest, MadeForTheRunAndRemovedWithItsContents) {
  setenv("XDG_RUNTIME_DIR", Scratch.c_str(), 1);
  std::string Error;
  ASSERT_TRUE(SetupDrives(Error)) << Error;
  ASSERT_TRUE(DriveExists('C'));
  const std::string Dir = Machine().Drives.at('C');
  EXPECT_TRUE(fs::equivalent(fs::path(Dir).parent_path(), Scratch)) << Dir;
  struct stat St;
  ASSERT_EQ(stat(Dir.c_str(), &St), 0);
  EXPECT_TRUE(S_ISDIR(St.st_mode));
  EXPECT_EQ(St.st_mode & 0777, 0700u);
  EXPECT_EQ(Machine().Drives.at('D'), fs::current_path().string());
  EXPECT_EQ(CurrentDrive(), 'C');

  DosFile File;
  ASSERT_EQ(DosCreate(File, "c:\\dvwindow.1"), 0);
  DosClose(File);
  fs::create_directory(Dir + "/sub");
  const std::string Outside = Scratch + "/outside";
  WriteAll(Outside, "survives");
  fs::create_symlink(Outside, Dir + "/sub/link");
  fs::create_directory_symlink(Scratch, Dir + "/dirlink");

  ReleaseDrives();
  EXPECT_FALSE(fs::exists(Dir));
  EXPECT_EQ(ReadAll(Outside), "survives");
  EXPECT_FALSE(DriveExists('C'));
  EXPECT_FALSE(DriveExists('D'));
}

// The private C: is named after the run's process and locked while it runs,
// so a later run's clean-up can tell it is alive.
TEST_F(PrivateDriveTest, NamedAfterTheProcessAndLocked) {
  setenv("XDG_RUNTIME_DIR", Scratch.c_str(), 1);
  std::string Error;
  ASSERT_TRUE(SetupDrives(Error)) << Error;
  const std::string Name = fs::path(Machine().Drives.at('C')).filename().string();
  const std::string Prefix = "dravo-c-" + std::to_string(getpid()) + "-";
  EXPECT_EQ(Name.rfind(Prefix, 0), 0u) << Name;
  EXPECT_EQ(Name.size(), Prefix.size() + 6) << Name;
  const int Fd = open(Machine().Drives.at('C').c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(Fd, 0);
  EXPECT_NE(flock(Fd, LOCK_EX | LOCK_NB), 0) << "the run holds no lock on its C:";
  close(Fd);
}

// A process number no process has: a child that has ended and been reaped.
pid_t DeadProcess() {
  const pid_t Child = fork();
  if (Child == 0) _exit(0);
  int Status = 0;
  waitpid(Child, &Status, 0);
  return Child;
}

// At setup, private C: directories of runs that no longer exist go, and
// nothing else: not a live run's (by its process, or by its lock when the
// process number does not show it), not a look-alike name, not a link or a
// file, not another user's.
TEST_F(PrivateDriveTest, SetupRemovesOnlyWhatDeadRunsLeft) {
  setenv("XDG_RUNTIME_DIR", Scratch.c_str(), 1);
  const std::string Dead = std::to_string(DeadProcess());
  const std::string Live = std::to_string(getpid());
  const std::string Outside = Scratch + "/outside";
  fs::create_directory(Outside);
  WriteAll(Outside + "/kept", "x");

  enum Kind { Directory, Locked, Link, File, OtherUser };
  struct Case {
    std::string Name;
    Kind What;
    bool Removed;
  };
  const std::vector<Case> Cases = {
      {"dravo-c-" + Dead + "-a1B2c3", Directory, true},
      {"dravo-c-" + Live + "-a1B2c3", Directory, false},
      {"dravo-c-" + Dead + "-LOCKED", Locked, false},
      {"dravo-c-" + Dead + "-link12", Link, false},
      {"dravo-c-" + Dead + "-file12", File, false},
      {"dravo-c-" + Dead + "-other1", OtherUser, false},
      {"dravo-c-" + Dead + "-a1B2c", Directory, false},
      {"dravo-c-" + Dead, Directory, false},
      {"dravo-c-x" + Dead + "-a1B2c3", Directory, false},
      {"dravo-d-" + Dead + "-a1B2c3", Directory, false},
  };
  std::vector<int> Locks;
  for (const Case& C : Cases) {
    const std::string Path = Scratch + "/" + C.Name;
    if (C.What == Link) {
      fs::create_directory_symlink(Outside, Path);
    } else if (C.What == File) {
      WriteAll(Path, "x");
    } else {
      fs::create_directory(Path);
      fs::create_directory(Path + "/sub");
      WriteAll(Path + "/sub/dvwindow.1", "swap");
    }
    if (C.What == Locked) {
      Locks.push_back(open(Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      ASSERT_EQ(flock(Locks.back(), LOCK_EX), 0);
    }
    if (C.What == OtherUser && (geteuid() != 0 || chown(Path.c_str(), 65534, 65534) != 0))
      fs::remove_all(Path);  // only root can make one here
  }

  std::string Error;
  ASSERT_TRUE(SetupDrives(Error)) << Error;
  for (const Case& C : Cases) {
    const std::string Path = Scratch + "/" + C.Name;
    if (C.What == OtherUser && !fs::exists(fs::symlink_status(Path))) continue;
    EXPECT_EQ(!fs::exists(fs::symlink_status(Path)), C.Removed) << C.Name;
    if (!C.Removed && C.What != Link && C.What != File) {
      EXPECT_TRUE(fs::exists(Path + "/sub/dvwindow.1")) << C.Name;
    }
  }
  EXPECT_TRUE(fs::exists(Outside + "/kept"));
  for (int Fd : Locks) close(Fd);
}

TEST_F(PrivateDriveTest, FallsBackToTheTemporaryDirectory) {
  const std::string Missing = Scratch + "/missing";
  for (bool Set : {true, false}) {
    if (Set)
      setenv("XDG_RUNTIME_DIR", Missing.c_str(), 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
    std::string Error;
    ASSERT_TRUE(SetupDrives(Error)) << Error;
    const std::string Dir = Machine().Drives.at('C');
    EXPECT_TRUE(fs::equivalent(fs::path(Dir).parent_path(), fs::temp_directory_path())) << Dir;
    ReleaseDrives();
    EXPECT_FALSE(fs::exists(Dir));
  }
  EXPECT_FALSE(fs::exists(Missing));
}

}  // namespace
}  // namespace dravo::platform
