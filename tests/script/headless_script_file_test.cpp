// A script read from a file: in pieces, refused as soon as it passes 16 MiB
// or a line passes 4,096 characters, whether the file says its size (a
// regular file) or not (a FIFO, a device that never ends).
#include "dravo/script/headless_script_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace dravo::platform {
namespace {

namespace fs = std::filesystem;

// Whole lines of comment making exactly Bytes bytes, then Tail.
std::string Comments(size_t Bytes, const std::string& Tail = "") {
  const std::string Line = "# " + std::string(61, '-') + "\n";  // 64 bytes
  std::string Text;
  Text.reserve(Bytes + Tail.size());
  while (Text.size() + Line.size() < Bytes) Text += Line;  // 1 to 64 bytes left
  Text += "#" + std::string(Bytes - Text.size() - 1, '.');
  Text.back() = '\n';
  return Text + Tail;
}

class ScriptFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = fs::temp_directory_path() / ("dravo-script-file-" + std::to_string(getpid()));
    fs::create_directories(Dir);
  }
  void TearDown() override { fs::remove_all(Dir); }
  std::string Write(const std::string& Name, const std::string& Text) {
    const std::string Path = (Dir / Name).string();
    std::ofstream(Path, std::ios::binary) << Text;
    return Path;
  }
  fs::path Dir;
};

TEST_F(ScriptFileTest, ReadsAScriptUpToTheLimitsAndRefusesPastThem) {
  const std::string Long(MaxScriptLineLength, 'x');
  const struct {
    const char* Name;
    std::string Text;
    bool Loads;
    int Line;            // of the error
    const char* Reason;  // part of the error
  } Cases[] = {
      {"a plain script", "wait 1\nmove 10 20\n", true, 0, ""},
      {"exactly 16 MiB", Comments(MaxScriptFileBytes - 7, "wait 1\n"), true, 0, ""},
      {"one byte more", Comments(MaxScriptFileBytes - 6, "wait 1\n"), false, 0,
       "larger than 16 MiB"},
      {"a line of 4,096 characters and a CR", "wait 1\n#" + Long.substr(1) + "\r\nwait 2\n", false,
       2, "longer than 4096"},  // the CR counts, as the parser counts it
      {"a line of exactly 4,096", "wait 1\n#" + Long.substr(1) + "\nwait 2\n", true, 0, ""},
      {"a long last line without its end", "wait 1\nwait 2\n#" + Long, false, 3,
       "longer than 4096"},
      {"a wrong line", "wait 1\nmove 10\n", false, 2, ""},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    std::vector<ScriptCommand> Commands;
    ScriptError Error;
    EXPECT_EQ(LoadScriptFile(Write("case.script", Case.Text), Commands, Error), Case.Loads)
        << Error.Line << ": " << Error.Reason;
    if (Case.Loads) continue;
    EXPECT_EQ(Error.Line, Case.Line) << Error.Reason;
    EXPECT_NE(Error.Reason.find(Case.Reason), std::string::npos) << Error.Reason;
  }
}

TEST_F(ScriptFileTest, FilesThatAreNoScriptAreRefused) {
  fs::create_directory(Dir / "adir");
  const struct {
    std::string Path;
    int Line;
    const char* Reason;
  } Cases[] = {
      {(Dir / "missing").string(), 0, "No such file"},
      {(Dir / "adir").string(), 0, "it is a directory"},
      // Endless, and no line end in it: refused at its first line.
      {"/dev/zero", 1, "longer than 4096"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Path);
    std::vector<ScriptCommand> Commands;
    ScriptError Error;
    EXPECT_FALSE(LoadScriptFile(Case.Path, Commands, Error));
    EXPECT_EQ(Error.Line, Case.Line);
    EXPECT_NE(Error.Reason.find(Case.Reason), std::string::npos) << Error.Reason;
  }
}

// A FIFO says no size: the limit holds while it is read, and reading stops
// there although the writer has more.
TEST_F(ScriptFileTest, AStreamPastSixteenMiBIsRefusedWhileItIsRead) {
  const std::string Fifo = (Dir / "fifo").string();
  ASSERT_EQ(mkfifo(Fifo.c_str(), 0600), 0);
  const auto OldPipe = signal(SIGPIPE, SIG_IGN);  // the writer finds the reader gone
  std::thread Writer([&] {
    std::ofstream Out(Fifo, std::ios::binary);
    const std::string Text = Comments(1 << 20);
    for (int Mib = 0; Mib < 32 && Out; ++Mib) Out << Text;
  });
  std::vector<ScriptCommand> Commands;
  ScriptError Error;
  EXPECT_FALSE(LoadScriptFile(Fifo, Commands, Error));
  EXPECT_EQ(Error.Line, 0);
  EXPECT_NE(Error.Reason.find("larger than 16 MiB"), std::string::npos) << Error.Reason;
  Writer.join();
  signal(SIGPIPE, OldPipe);
}

}  // namespace
}  // namespace dravo::platform
