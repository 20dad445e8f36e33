// Drives C: and D: on directories "c" and "data" of a scratch directory of
// the test's own, for the tests of the DOS-side file machinery.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "dravo/machine/dos_files.h"
#include "dravo/machine/machine.h"
#include "support/scratch_dir.h"

namespace dravo::platform {

namespace fs = std::filesystem;

inline void WriteFile(const fs::path& Path, const std::string& Bytes = "x") {
  std::ofstream(Path, std::ios::binary) << Bytes;
}

inline std::string ReadFile(const fs::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// Drives C: and D: on directories "c" and "data" of one scratch directory.
class DrivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SavedDrives = Machine().Drives;
    Scratch = dravo::testing::MakeScratchDir("dravo-drives");
    ASSERT_FALSE(Scratch.empty());
    C = Scratch / "c";
    D = Scratch / "data";
    fs::create_directory(C);
    fs::create_directory(D);
    Machine().Drives = {{'C', C.string()}, {'D', D.string()}};
    std::string Error;
    ASSERT_TRUE(SetupDrives(Error)) << Error;
  }
  void TearDown() override {
    ReleaseDrives();
    Machine().Drives = SavedDrives;
    std::error_code Ignored;
    fs::remove_all(Scratch, Ignored);
  }

  // One host entry of every kind in C:.
  void MakeEveryKind() {
    WriteFile(C / "plain.txt");
    WriteFile(C / "locked.txt");
    fs::permissions(C / "locked.txt", fs::perms::owner_read | fs::perms::group_read |
                                          fs::perms::others_read);  // 0444
    WriteFile(C / ".profile");
    fs::create_directory(C / "sub");
    fs::create_directory(C / ".cache");
    fs::create_symlink(C / "plain.txt", C / "link.txt");
    fs::create_directory_symlink(C / "sub", C / "linkdir");
    ASSERT_EQ(mkfifo((C / "pipe").c_str(), 0600), 0);
  }

  std::map<char, std::string> SavedDrives;
  fs::path Scratch, C, D;
};

}  // namespace dravo::platform
