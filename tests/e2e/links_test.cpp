// End-to-end: files the program makes, with links planted at their names
// beforehand. Swap files on C: (hard links to a file outside the drive) and
// screenshots (symbolic and hard links: a script's shot, failed.png and
// --final-shot) replace the name; the file a link leads to keeps its bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/demo_runner.h"

namespace dravo::testing {
namespace {

namespace fs = std::filesystem;

TEST(Links, NoFileTheProgramMakesIsWrittenThroughALink) {
  TempDirectory Dir;
  fs::create_directories(Dir / "c");
  fs::create_directories(Dir / "shots");
  const struct {
    const char* Name;  // below Dir
    bool Symbolic;
  } Planted[] = {
      {"c/dvwindow.1", false},    {"shots/env.png", true}, {"shots/failed.png", true},
      {"shots/twice.png", false}, {"final.png", true},
  };
  for (const auto& P : Planted) {
    const std::string Outside = Dir / (fs::path(P.Name).filename().string() + ".outside");
    WriteTextFile(Outside, "keep me");
    if (P.Symbolic)
      fs::create_symlink(Outside, Dir / P.Name);
    else
      fs::create_hard_link(Outside, Dir / P.Name);
  }
  // The environment screen's window is swapped in and out; the last check
  // fails, so failed.png is written too.
  WriteTextFile(Dir / "run.script",
                "wait 40\nshot env\nshot twice\nclick-on HELP\nwait 10\nclick-on OK\nwait 10\n"
                "expect-text NO SUCH TEXT\n");
  const DemoRun Run =
      RunDemo({"--headless", "--script", Dir / "run.script", "--shots", Dir / "shots", "--drive",
               "C=" + Dir / "c", "--final-shot", Dir / "final.png"},
              Dir.Path());
  EXPECT_EQ(Run.Status, 3) << Run.Err;
  for (const auto& P : Planted) {
    SCOPED_TRACE(P.Name);
    const std::string Outside = Dir / (fs::path(P.Name).filename().string() + ".outside");
    EXPECT_EQ(ReadTextFile(Outside), "keep me");
    EXPECT_EQ(fs::hard_link_count(Outside), 1u);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Dir / P.Name)));
  }
  EXPECT_EQ(ReadShot(Dir / "shots/env.png").Width, 800);
  EXPECT_EQ(ReadShot(Dir / "final.png").Width, 800);
}

}  // namespace
}  // namespace dravo::testing
