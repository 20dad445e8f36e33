// A recorded headless run replayed: dravo-demo runs a script with --record,
// then runs the recording; both end at the same point with the same screen,
// pixel for pixel. Each row of the first test cuts the session at another
// point, so the screens compared are the help screen, a field in the middle
// of its edit, the edit accepted, and Help Screen Two over the inactive help
// screen. The whole tour replays to the same printout and the same end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/demo_runner.h"

namespace dravo::testing {
namespace {

std::string Repeat(const std::string& Line, int Times) {
  std::string Lines;
  for (int I = 0; I < Times; ++I) Lines += Line;
  return Lines;
}

// The way through: start-up, HELP, an edit of the help screen's text field
// (the caption cut back, new text, a key the field refuses, a cursor move), the toggle, CLICK HERE.
// Glides, clicks and typing are timed commands; the recording has none.
const std::vector<std::string> Steps = {
    "wait 40\nmove 198 421\nclick\nwait 10\n",
    "fail printer 1\nmove 600 288\nclick\nwait 2\n" + Repeat("key BACKSPACE\n", 9) +
        "type dravo\nkey LEFT\nkey F3\ntype X\njump 300 500\nwait 3\n",
    "key ENTER\nwait 2\nmove 698 317\nclick\nwait 3\n",
    "move 598 237\npress left\nwait 1\nrelease left\nwait 10\n",
};

struct Ended {
  DemoRun Result;
  Shot Final;
};

// Runs the demo headless on Script with fixed drives in Dir; Extra options after.
Ended RunHeadless(const TempDirectory& Dir, const std::string& Script, const std::string& Name,
                  std::vector<std::string> Extra) {
  WriteTextFile(Dir / (Name + ".script"), Script);
  std::vector<std::string> Arguments = {
      "--headless",       "--script",     Dir / (Name + ".script"), "--drive",
      "C=" + (Dir / "c"), "--drive",      "D=" + (Dir / "d"),       "--printer",
      Dir / "lpt1.txt",   "--final-shot", Dir / (Name + ".png")};
  Arguments.insert(Arguments.end(), Extra.begin(), Extra.end());
  Ended R;
  R.Result = RunDemo(Arguments, Dir.Path());
  R.Final = ReadShot(Dir / (Name + ".png"));
  return R;
}

TEST(Recording, AHeadlessRunAndItsRecordingEndOnTheSameScreen) {
  std::string Script;
  std::vector<uint8_t> Before;  // the screen the previous cut ended on
  for (size_t Cut = 0; Cut < Steps.size(); ++Cut) {
    SCOPED_TRACE("cut after step " + std::to_string(Cut + 1));
    Script += Steps[Cut];
    TempDirectory Dir;
    std::filesystem::create_directories(Dir / "c");
    std::filesystem::create_directories(Dir / "d");
    const Ended Original = RunHeadless(Dir, Script, "original", {"--record", Dir / "recording"});
    ASSERT_EQ(Original.Result.Status, 2) << Original.Result.Err;
    const std::string Recording = ReadTextFile(Dir / "recording");
    ASSERT_EQ(Recording.rfind("# dravo-demo session recorded headless", 0), 0u) << Recording;
    EXPECT_NE(Recording.find("\n# replay: dravo-demo --headless --script FILE --drive C="),
              std::string::npos)
        << Recording;
    EXPECT_NE(Recording.find("\nacceleration on\n"), std::string::npos) << Recording;
    EXPECT_EQ(Recording.find("\nfail printer 1\n") != std::string::npos, Cut >= 1) << Recording;
    for (const char* Timed : {"\nmove ", "\nclick", "\ntype "})
      EXPECT_EQ(Recording.find(Timed), std::string::npos) << Recording;
    EXPECT_EQ(
        std::filesystem::status(Dir / "recording").permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    const Ended Replay = RunHeadless(Dir, Recording, "replay", {});
    ASSERT_EQ(Replay.Result.Status, 2) << Replay.Result.Err;
    ASSERT_EQ(Original.Final.Width, 800);
    ASSERT_EQ(Replay.Final.Width, 800);
    EXPECT_TRUE(Replay.Final.Pixels == Original.Final.Pixels) << "the replay's screen differs";
    EXPECT_TRUE(Original.Final.Pixels != Before) << "the session showed nothing new";
    Before = Original.Final.Pixels;
  }
}

// The guided tour, recorded and replayed: both print the same page and end
// with the quit dialog's OK on the same screen.
TEST(Recording, TheTourAndItsRecordingPrintTheSameAndQuit) {
  TempDirectory Dir;
  std::filesystem::create_directories(Dir / "c");
  std::filesystem::create_directories(Dir / "d");
  const std::string Tour = ReadTextFile(std::string(DRAVO_TEST_DATA) + "/../scripts/tour.script");
  const Ended Original =
      RunHeadless(Dir, Tour, "original", {"--record", Dir / "recording", "--shots", Dir / "shots"});
  ASSERT_EQ(Original.Result.Status, 0) << Original.Result.Err;
  const std::string Printed = ReadTextFile(Dir / "lpt1.txt");
  ASSERT_FALSE(Printed.empty());
  std::filesystem::remove(Dir / "lpt1.txt");

  const Ended Replay = RunHeadless(Dir, ReadTextFile(Dir / "recording"), "replay", {});
  EXPECT_EQ(Replay.Result.Status, 0) << Replay.Result.Err;
  EXPECT_EQ(ReadTextFile(Dir / "lpt1.txt"), Printed);
  ASSERT_EQ(Replay.Final.Width, 800);
  EXPECT_TRUE(Replay.Final.Pixels == Original.Final.Pixels) << "the replay's screen differs";
}

// A recording that cannot be created stops the run before it starts.
TEST(Recording, ARecordingThatCannotBeCreatedIsAWrongCommandLine) {
  TempDirectory Dir;
  std::filesystem::create_directories(Dir / "c");
  std::filesystem::create_symlink(Dir / "target", Dir / "link");
  const struct {
    std::string File;
    std::string Says;
  } Cases[] = {
      {Dir / "link", "cannot record to " + (Dir / "link") + ": it is a symbolic link"},
      {Dir / "missing/recording", "No such file or directory"},
      {Dir.Path(), "Is a directory"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.File);
    const DemoRun R =
        RunDemo({"--headless", "--drive", "C=" + (Dir / "c"), "--record", Case.File}, Dir.Path());
    EXPECT_EQ(R.Status, 64);
    EXPECT_NE(R.Err.find(Case.Says), std::string::npos) << R.Err;
  }
  EXPECT_FALSE(std::filesystem::exists(Dir / "target"));
}

// A recording whose file stops taking bytes part-way (a file size limit
// stands in for a full disk): the first failed write is reported, once, and
// a run that ended well ends with status 4; one that ended with a status of
// its own keeps it.
TEST(Recording, ARecordingCutShortIsReportedAndShowsInTheStatus) {
  const struct {
    const char* Name;
    std::string Script;
    int Status;
  } Cases[] = {
      {"no mouse, a key: status 0",
       ReadTextFile(std::string(DRAVO_TEST_DATA) + "/e2e/no_mouse.script"), 4},
      {"script ended", "", 2},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TempDirectory Dir;
    std::filesystem::create_directories(Dir / "c");
    WriteTextFile(Dir / "run.script", Case.Script);
    const std::string Recording = Dir / "recording";
    RunningDemo Run({"--headless", "--no-mouse", "--drive", "C=" + (Dir / "c"), "--script",
                     Dir / "run.script", "--record", Recording},
                    Dir.Path(), {{}, 200});
    const DemoRun R = Run.Wait(60);
    EXPECT_EQ(R.Status, Case.Status) << R.Err;
    const std::string Says = "the recording " + Recording + " stops here: it cannot be written";
    const size_t At = R.Err.find(Says);
    EXPECT_NE(At, std::string::npos) << R.Err;
    EXPECT_EQ(R.Err.find(Says, At + 1), std::string::npos) << "said more than once:\n" << R.Err;
    const std::string Written = ReadTextFile(Recording);
    EXPECT_FALSE(Written.empty()) << "nothing was recorded before the limit";
    EXPECT_LE(Written.size(), 200u);
  }
}

}  // namespace
}  // namespace dravo::testing
