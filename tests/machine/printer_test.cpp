// The printer: lines appended unchanged with CR LF, whole or not at all,
// devices and FIFOs that cannot take a line, a printer that stops taking
// bytes, signals while it stalls, scripted faults.
#include "dravo/machine/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "dravo/machine/clock.h"
#include "dravo/machine/dos_files.h"
#include "dravo/machine/host.h"
#include "dravo/machine/machine.h"
#include "support/headless_fixture.h"
#include "support/stalled_fifo.h"

namespace dravo::platform {
namespace {

namespace fs = std::filesystem;
using dravo::testing::StalledFifo;

// The printer file in the temporary directory, on a headless host so that
// scripts can arm faults.
class PrinterTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    Saved = Machine().PrinterFile;
    File = (fs::temp_directory_path() / ("dravo-lpt1-" + std::to_string(getpid()))).string();
    fs::remove(File);
    Machine().PrinterFile = File;
    ResetPrinter();
  }
  void TearDown() override {
    ResetPrinter();
    Machine().PrinterFile = Saved;
    fs::remove(File);
    HeadlessFixture::TearDown();
  }
  std::string Contents() {
    std::ifstream In(File, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
  }
  std::string Saved, File;
};

// The printer file is appended to, so it is never replaced: one with a
// second name is refused at start, and a line printed to it is a fault that
// leaves the file it shares as it was.
TEST_F(PrinterTest, AHardLinkedPrinterFileIsRefused) {
  std::string Error;
  EXPECT_TRUE(CheckPrinterFile(Error)) << "a missing file is made when a line is printed";
  EXPECT_EQ(PrinterWriteLine("one"), 0);
  EXPECT_TRUE(CheckPrinterFile(Error)) << "a file of its own is appended to";

  const std::string Outside = File + "-outside";
  fs::remove(File);
  std::ofstream(Outside) << "keep me";
  fs::create_hard_link(Outside, File);
  EXPECT_FALSE(CheckPrinterFile(Error));
  EXPECT_NE(Error.find(File + " has more than one name (a hard link)"), std::string::npos) << Error;
  EXPECT_EQ(PrinterWriteLine("two"), IoAccessDenied);
  std::ifstream In(Outside, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(In), {}), "keep me");
  fs::remove(Outside);
}

TEST_F(PrinterTest, AppendsLinesUnchangedWithCrLf) {
  const uint64_t Before = PrintedLines();
  EXPECT_EQ(PrinterWriteLine("\xFE TOTAL  "), 0);
  EXPECT_EQ(PrinterWriteLine(""), 0);
  EXPECT_EQ(Contents(), "\xFE TOTAL  \r\n\r\n");
  EXPECT_EQ(PrintedLines() - Before, 2u);
  EXPECT_EQ(fs::status(File).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(PrinterTest, ScriptedFaultsFailTheNextLinesAndSendNothing) {
  const uint64_t Before = PrintedLines();
  FailPrinterLines(2);
  EXPECT_NE(PrinterWriteLine("one"), 0);
  EXPECT_NE(PrinterWriteLine("one"), 0);
  EXPECT_EQ(PrinterWriteLine("two"), 0);
  EXPECT_EQ(Contents(), "two\r\n");
  EXPECT_EQ(PrintedLines() - Before, 1u) << "failed lines are not counted";
  FailPrinterLines(1);
  ResetPrinter();
  EXPECT_EQ(PrinterWriteLine("three"), 0);
  EXPECT_EQ(Contents(), "two\r\nthree\r\n");
}

TEST_F(PrinterTest, ALinkAtThePrinterFileIsAFault) {
  const std::string Target = File + "-target";
  std::ofstream(Target) << "keep";
  fs::create_symlink(Target, File);
  EXPECT_NE(PrinterWriteLine("x"), 0);
  std::ifstream In(Target);
  std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Text, "keep");
  fs::remove(Target);
}

TEST_F(PrinterTest, ScriptedFaultCountsAddUp) {
  Script("fail printer\nfail printer\nfail printer 2");
  Delay(0);  // the script runs at the first wait
  for (int Line = 1; Line <= 4; ++Line) EXPECT_NE(PrinterWriteLine("x"), 0) << "line " << Line;
  EXPECT_EQ(PrinterWriteLine("y"), 0);
  EXPECT_EQ(Contents(), "y\r\n");
}

TEST_F(PrinterTest, HeldLinesPrintBeforeThePendingFaults) {
  HoldPrinterFaults(2);
  FailPrinterLines(1);
  EXPECT_EQ(PrinterWriteLine("1"), 0);
  EXPECT_EQ(PrinterWriteLine("2"), 0);
  EXPECT_NE(PrinterWriteLine("3"), 0);
  EXPECT_EQ(PrinterWriteLine("3"), 0);
  EXPECT_EQ(Contents(), "1\r\n2\r\n3\r\n");
}

// A line that runs into the file size limit part-way is cut back out, so the
// file keeps only whole lines and a repeat of the line is not preceded by a
// fragment. The limit is set in a child process, which exits 0 when the line
// reported a fault.
TEST_F(PrinterTest, ALineFailingPartWayLeavesNothingOfItInTheFile) {
  ASSERT_EQ(PrinterWriteLine("first"), 0);
  const pid_t Child = fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit Limit{};
    getrlimit(RLIMIT_FSIZE, &Limit);
    Limit.rlim_cur = 7 + 4;  // "first\r\n" and four bytes of the next line
    if (setrlimit(RLIMIT_FSIZE, &Limit) != 0) _exit(2);
    _exit(PrinterWriteLine("second line") != 0 ? 0 : 1);
  }
  int Status = 0;
  ASSERT_EQ(waitpid(Child, &Status, 0), Child);
  ASSERT_TRUE(WIFEXITED(Status));
  EXPECT_EQ(WEXITSTATUS(Status), 0) << "the cut-off line was not reported as a fault";
  EXPECT_EQ(Contents(), "first\r\n");
  EXPECT_EQ(PrinterWriteLine("second line"), 0);  // the retry
  EXPECT_EQ(Contents(), "first\r\nsecond line\r\n");
}

TEST_F(PrinterTest, AFullDeviceIsAFault) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  Machine().PrinterFile = "/dev/full";
  EXPECT_EQ(PrinterWriteLine("x"), IoWriteFault);
}

// A FIFO is a printer only while something reads it; without a reader the
// open fails at once instead of waiting for one.
TEST_F(PrinterTest, AFifoPrintsOnlyWhileItHasAReader) {
  ASSERT_EQ(mkfifo(File.c_str(), 0600), 0);
  EXPECT_NE(PrinterWriteLine("nobody reads"), 0);

  const int Reader = open(File.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(Reader, 0);
  EXPECT_EQ(PrinterWriteLine("read"), 0);
  char Buffer[16] = {};
  EXPECT_EQ(read(Reader, Buffer, sizeof Buffer), 6);
  EXPECT_EQ(std::string(Buffer, 6), "read\r\n");
  close(Reader);
}

// A printer that takes nothing for five seconds of real time is a fault, not
// a hang; once it reads again, the line prints on the retry.
TEST_F(PrinterTest, APrinterThatTakesNothingIsAFaultAndARetryPrints) {
  StalledFifo Fifo(File);
  const auto Start = std::chrono::steady_clock::now();
  EXPECT_EQ(PrinterWriteLine("stalled"), IoWriteFault);
  EXPECT_GE(std::chrono::steady_clock::now() - Start, std::chrono::seconds(4));
  Fifo.Drain();
  EXPECT_EQ(PrinterWriteLine("retried"), 0);
  char Buffer[16] = {};
  EXPECT_EQ(read(Fifo.Reader(), Buffer, sizeof Buffer), 9);
  EXPECT_EQ(std::string(Buffer, 9), "retried\r\n");
}

// A signal that ends the program ends it while a line waits on a stalled
// printer, with 128 + the signal, through EndProgram. The line runs in a
// child process, which exits 0 when it ended that way, 1 when the line came
// back instead; a child still blocked is killed.
TEST_F(PrinterTest, AnEndingSignalEndsALineWaitingOnAStalledPrinter) {
  for (int Signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(Signal));
    fs::remove(File);
    StalledFifo Fifo(File);
    int Ready[2];
    ASSERT_EQ(pipe(Ready), 0);
    const pid_t Child = fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
      InstallSignalHandlers();
      static_cast<void>(write(Ready[1], "r", 1) == 1);
      try {
        PrinterWriteLine("waits");
        _exit(1);
      } catch (const ProgramEnded& Ended) {
        _exit(Ended.Status == 128 + Signal ? 0 : 2);
      }
    }
    close(Ready[1]);
    char Byte = 0;
    ASSERT_EQ(read(Ready[0], &Byte, 1), 1);
    close(Ready[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // into the wait
    kill(Child, Signal);
    int Status = 0;
    pid_t Done = 0;
    for (int Tries = 0; Tries < 100 && Done == 0; ++Tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      Done = waitpid(Child, &Status, WNOHANG);
    }
    if (Done == 0) {
      kill(Child, SIGKILL);
      waitpid(Child, &Status, 0);
      ADD_FAILURE() << "the signal did not end the blocked line";
      continue;
    }
    ASSERT_TRUE(WIFEXITED(Status)) << "killed by signal " << WTERMSIG(Status);
    EXPECT_EQ(WEXITSTATUS(Status), 0);
  }
}

}  // namespace
}  // namespace dravo::platform
