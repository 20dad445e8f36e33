// Wrong input to the launcher and to scripts: every case ends with a message
// naming the problem and status 64 (the command line or the script) or 1
// (a drive, the screenshot directory, a printer file that is a hard link),
// never a crash; a printer file that cannot be written is a printer fault in
// the error dialog, not an abort.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "e2e/demo_runner.h"

namespace dravo::testing {
namespace {

const std::string TourScript = std::string(DRAVO_TEST_DATA) + "/../scripts/tour.script";

struct BadInputCase {
  const char* Name;
  // Makes the files the case needs in Dir and gives the command line.
  std::function<std::vector<std::string>(const TempDirectory& Dir)> Prepare;
  int Status;
  const char* Message;  // must appear on standard error ("$DIR" stands for Dir)
};

std::vector<std::string> Headless(const TempDirectory& Dir, const std::string& Script) {
  std::filesystem::create_directory(Dir / "c");
  return {"--headless", "--drive", "C=" + Dir / "c", "--shots", Dir.Path(), "--script", Script};
}

const BadInputCase BadInputCases[] = {
    {"unknown option",
     [](const TempDirectory&) { return std::vector<std::string>{"--frobnicate"}; }, 64,
     "unknown option '--frobnicate'"},
    {"option without its value",
     [](const TempDirectory&) {
       return std::vector<std::string>{"--headless", "--printer"};
     },
     64, "--printer"},
    {"missing script", [](const TempDirectory& Dir) { return Headless(Dir, Dir / "none.script"); },
     64, "cannot read the script $DIR/none.script"},
    {"directory as the script",
     [](const TempDirectory& Dir) {
       std::filesystem::create_directory(Dir / "adir");
       return Headless(Dir, Dir / "adir");
     },
     64, "$DIR/adir: it is a directory"},
    {"script with a 10 MB line",
     [](const TempDirectory& Dir) {
       WriteTextFile(Dir / "long.script", "wait 1\ntype " + std::string(10 << 20, 'a') + "\n");
       return Headless(Dir, Dir / "long.script");
     },
     64, "long.script:2: the line is longer than"},
    {"script larger than 16 MiB",
     [](const TempDirectory& Dir) {
       std::string Text;
       while (Text.size() <= (16u << 20)) Text += "# a comment line of the huge script\n";
       WriteTextFile(Dir / "huge.script", Text + "wait 1\n");
       return Headless(Dir, Dir / "huge.script");
     },
     64, "cannot read the script $DIR/huge.script: it is larger than 16 MiB"},
    {"endless device as the script",
     [](const TempDirectory& Dir) { return Headless(Dir, "/dev/zero"); }, 64,
     "/dev/zero:1: the line is longer than 4096 characters"},
    {"script of binary bytes",
     [](const TempDirectory& Dir) {
       std::string Bytes;
       for (int I = 0; I < 1024; ++I) Bytes += char((I * 37 + 11) & 0xFF);
       WriteTextFile(Dir / "bin.script", Bytes);
       return Headless(Dir, Dir / "bin.script");
     },
     64, "bin.script:"},
    {"script line of high bytes",
     [](const TempDirectory& Dir) {
       WriteTextFile(Dir / "high.script", "wait 1\n\xff\xfe\x80 12\n");
       return Headless(Dir, Dir / "high.script");
     },
     64, "high.script:2:"},
    {"drive C: missing",
     [](const TempDirectory& Dir) {
       WriteTextFile(Dir / "ok.script", "wait 1\n");
       return std::vector<std::string>{"--headless", "--drive", "C=" + Dir / "none", "--script",
                                       Dir / "ok.script"};
     },
     1, "drive C: ($DIR/none) cannot be used"},
    {"drive C: a regular file",
     [](const TempDirectory& Dir) {
       WriteTextFile(Dir / "ok.script", "wait 1\n");
       return std::vector<std::string>{"--headless", "--drive", "C=" + Dir / "ok.script",
                                       "--script", Dir / "ok.script"};
     },
     1, "drive C: ($DIR/ok.script) cannot be used"},
    {"printer file with a second name",
     [](const TempDirectory& Dir) {
       WriteTextFile(Dir / "ok.script", "wait 1\n");
       WriteTextFile(Dir / "outside.txt", "keep me\n");
       std::filesystem::create_hard_link(Dir / "outside.txt", Dir / "lpt1.txt");
       std::vector<std::string> Arguments = Headless(Dir, Dir / "ok.script");
       Arguments.insert(Arguments.end(), {"--printer", Dir / "lpt1.txt"});
       return Arguments;
     },
     1, "the printer file $DIR/lpt1.txt has more than one name (a hard link)"},
    {"shots directory under a regular file",
     [](const TempDirectory& Dir) {
       WriteTextFile(Dir / "shot.script", "shot first\n");
       std::vector<std::string> Arguments = Headless(Dir, Dir / "shot.script");
       Arguments.insert(Arguments.end(), {"--shots", Dir / "shot.script/sub"});
       return Arguments;
     },
     1, "cannot make the directory $DIR/shot.script/sub"},
};

std::string WithDir(std::string Text, const TempDirectory& Dir) {
  if (const size_t At = Text.find("$DIR"); At != std::string::npos) Text.replace(At, 4, Dir.Path());
  return Text;
}

TEST(BadInput, EndsWithAMessageAndAStatusNeverACrash) {
  for (const BadInputCase& Case : BadInputCases) {
    SCOPED_TRACE(Case.Name);
    TempDirectory Dir;
    const DemoRun Run = RunDemo(Case.Prepare(Dir), Dir.Path(), 60);
    EXPECT_EQ(Run.Status, Case.Status) << Run.Err;
    EXPECT_NE(Run.Err.find(WithDir(Case.Message, Dir)), std::string::npos) << Run.Err;
    EXPECT_EQ(Run.Err.find("Sanitizer"), std::string::npos) << Run.Err;
    EXPECT_LT(Run.Err.size(), 4096u) << "the message must not echo the input";
  }
}

// The tour with its PRINT answered by CANCEL in the error dialog, for a
// printer that cannot be written.
TEST(BadInput, PrinterThatCannotBeWrittenIsAPrinterFault) {
  std::string Tour = ReadTextFile(TourScript);
  const std::string Print = "move 43 210\nclick\nwait 10\n";
  const size_t At = Tour.find(Print);
  ASSERT_NE(At, std::string::npos) << "the tour's PRINT has moved";
  Tour.insert(At + Print.size(), "shot fault\nclick-on CANCEL\nwait 5\n");
  // Under a regular file, a kernel file that takes no writes, a directory:
  // none can be written, root or not.
  const char* Printers[] = {"ok.script/sub/lpt1.txt", "/proc/version", "adir"};
  for (const char* Printer : Printers) {
    SCOPED_TRACE(Printer);
    TempDirectory Dir;
    WriteTextFile(Dir / "ok.script", "wait 1\n");
    std::filesystem::create_directory(Dir / "adir");
    WriteTextFile(Dir / "tour.script", Tour);
    std::vector<std::string> Arguments = Headless(Dir, Dir / "tour.script");
    const std::string Path = Printer[0] == '/' ? Printer : Dir / Printer;
    Arguments.insert(Arguments.end(), {"--printer", Path});
    const DemoRun Run = RunDemo(Arguments, Dir.Path(), 120);
    EXPECT_EQ(Run.Status, 0) << Run.Err;
    const Shot Fault = ReadShot(Dir / "fault.png");
    ASSERT_EQ(Fault.Width, 800);
    // The error dialog's title bar at (271, 267), and its blue client area.
    EXPECT_EQ(Fault.At(300, 272), 15);
    EXPECT_EQ(Fault.At(400, 310), 1);
    EXPECT_FALSE(std::filesystem::exists(Dir / "ok.script/sub"));
    EXPECT_TRUE(std::filesystem::is_empty(Dir / "adir"));
  }
}

}  // namespace
}  // namespace dravo::testing
