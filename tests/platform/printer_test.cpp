// The printer: lines appended unchanged with CR LF, scripted faults.
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/dos_files.h"
#include "platform/machine.h"

namespace dravo::platform {
namespace {

namespace fs = std::filesystem;

// The fixture gives each process its own printer file in the temporary directory and puts the
// machine's printer setting back afterwards, so parallel test processes never share a file.
class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Saved = Machine().PrinterFile;
    File = (fs::temp_directory_path() / ("dravo-lpt1-" + std::to_string(getpid()))).string();
    // Each test starts with no printer file, so the first line printed creates it and the file's
    // contents hold only that test's lines.
    fs::remove(File);
    Machine().PrinterFile = File;
    // Clears any faults armed earlier, since they would otherwise fail this test's first lines.
    ResetPrinter();
  }
  void TearDown() override {
    ResetPrinter();
    Machine().PrinterFile = Saved;
    fs::remove(File);
  }
  std::string Contents() {
    std::ifstream In(File, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
  }
  std::string Saved, File;
};

TEST_F(PrinterTest, AppendsLinesUnchangedWithCrLf) {
  EXPECT_EQ(PrinterWriteLine("\xFE TOTAL  "), 0);
  EXPECT_EQ(PrinterWriteLine(""), 0);
  EXPECT_EQ(Contents(), "\xFE TOTAL  \r\n\r\n");
  // A file the printer creates is readable and writable by its owner only.
  EXPECT_EQ(fs::status(File).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(PrinterTest, ScriptedFaultsFailTheNextLinesAndSendNothing) {
  FailPrinterLines(2);
  EXPECT_NE(PrinterWriteLine("one"), 0);
  EXPECT_NE(PrinterWriteLine("one"), 0);
  EXPECT_EQ(PrinterWriteLine("two"), 0);
  EXPECT_EQ(Contents(), "two\r\n");
  FailPrinterLines(1);
  // ResetPrinter drops the one armed fault, which is why "three" prints.
  ResetPrinter();
  EXPECT_EQ(PrinterWriteLine("three"), 0);
  EXPECT_EQ(Contents(), "two\r\nthree\r\n");
}

TEST_F(PrinterTest, ALinkAtThePrinterFileIsAFault) {
  const std::string Target = File + "-target";
  std::ofstream(Target) << "keep";
  // The printer file is a symlink here: the write must fail without touching the target.
  fs::create_symlink(Target, File);
  EXPECT_NE(PrinterWriteLine("x"), 0);
  std::ifstream In(Target);
  std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Text, "keep");
  fs::remove(Target);
}

}  // namespace
}  // namespace dravo::platform
