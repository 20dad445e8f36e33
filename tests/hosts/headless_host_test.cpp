// The headless host's script timing: moves glide one step a tick and land
// exactly, clicks and typing take their ticks, everything due is carried
// out at the first wait at or after its time, and an input wait after the
// script is used up ends the run with status 2.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "dravo/graphics/graph.h"
#include "dravo/graphics/png_file.h"
#include "dravo/machine/clock.h"
#include "dravo/machine/dos_files.h"
#include "dravo/machine/printer.h"
#include "support/headless_fixture.h"
#include "support/test_env.h"

namespace dravo::platform {
namespace {

class HeadlessHostTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    MouseSetXLimits(0, 799);
    MouseSetYLimits(0, 599);
  }
};

TEST_F(HeadlessHostTest, MoveGlidesInStepsOfAtMost14PixelsAndArrivesExactly) {
  const struct {
    int FromX, FromY, ToX, ToY;
    int Steps;  // the fewest steps of at most 14 pixels on each axis
  } Cases[] = {
      {10, 10, 100, 30, 7}, {399, 299, 100, 100, 22}, {0, 0, 14, 0, 1}, {0, 0, 15, 0, 2},
      {0, 0, 0, 15, 2},     {700, 20, 690, 590, 41},  {5, 5, 6, 4, 1},  {100, 100, 100, 100, 0},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(::testing::Message() << "(" << Case.FromX << "," << Case.FromY << ") -> ("
                                      << Case.ToX << "," << Case.ToY << ")");
    MouseSetPosition(Case.FromX, Case.FromY);
    Script("move " + std::to_string(Case.ToX) + " " + std::to_string(Case.ToY) + "\nkey 65");
    const int64_t Start = ClockTicks();
    int LastX = Case.FromX, LastY = Case.FromY;
    for (int I = 1; I <= Case.Steps; ++I) {
      WaitClockTick();  // a program polling once a tick sees each step on its own
      int X = 0, Y = 0;
      Position(X, Y);
      EXPECT_LE(std::abs(X - LastX), 14);
      EXPECT_LE(std::abs(Y - LastY), 14);
      EXPECT_TRUE(X != LastX || Y != LastY) << "step " << I << " did not move";
      if (I < Case.Steps) {
        EXPECT_FALSE(X == Case.ToX && Y == Case.ToY) << "arrived early";
      }
      LastX = X;
      LastY = Y;
    }
    EXPECT_EQ(LastX, Case.ToX);
    EXPECT_EQ(LastY, Case.ToY);
    // The move took exactly its steps' ticks: the next command is due then.
    EXPECT_EQ(ReadKey(), 65);
    EXPECT_EQ(Host.NowMicros(), TickStart(Start + Case.Steps));
  }
}

TEST_F(HeadlessHostTest, MoveStartsFromWhereTheMouseIsWhenItStarts) {
  MouseSetPosition(0, 0);
  Script("jump 300 300\nmove 310 300");
  WaitClockTick();
  int X = 0, Y = 0;
  Position(X, Y);
  EXPECT_EQ(X, 310);  // one step from the jump's position, not twenty from (0, 0)
  EXPECT_EQ(Y, 300);
}

TEST_F(HeadlessHostTest, ClickPressesThenReleasesATickLater) {
  MouseSetPosition(50, 60);
  Script("click right\nkey 13");
  int Mask = 0, Count = 0, X = 0, Y = 0;
  WaitClockTick();
  MousePressInfo(1, Mask, Count, X, Y);
  EXPECT_EQ(Mask, 2);
  EXPECT_EQ(Count, 1);
  EXPECT_EQ(X, 50);
  EXPECT_EQ(Y, 60);
  WaitClockTick();
  MousePressInfo(1, Mask, Count, X, Y);
  EXPECT_EQ(Mask, 0);
  EXPECT_EQ(Count, 0);
  EXPECT_EQ(ReadKey(), 13);
  EXPECT_EQ(Host.NowMicros(), TickStart(2));  // two ticks in all
}

TEST_F(HeadlessHostTest, PressAndReleaseAreInstantHalves) {
  Script("press middle\nwait 3\nrelease middle");
  int X = 0, Y = 0, Buttons = 0;
  Delay(0);
  MouseGetPosition(X, Y, Buttons);
  EXPECT_EQ(Buttons, 4);
  Host.WaitUntil(TickStart(3) - 1, WaitKind::Input);
  MouseGetPosition(X, Y, Buttons);
  EXPECT_EQ(Buttons, 4);
  WaitClockTick();
  MouseGetPosition(X, Y, Buttons);
  EXPECT_EQ(Buttons, 0);
}

TEST_F(HeadlessHostTest, TypeDeliversOneCharacterPerTick) {
  Script("wait 2\ntype a b\nkey ENTER");
  const std::string Expected = "a b\r";
  for (size_t I = 0; I < Expected.size(); ++I) {
    EXPECT_EQ(ReadKey(), static_cast<uint8_t>(Expected[I]));
    // Characters at ticks 3, 4, 5; the ENTER when typing is done, at 5.
    EXPECT_EQ(Host.NowMicros(), TickStart(I < 3 ? 3 + static_cast<int64_t>(I) : 5));
  }
}

TEST_F(HeadlessHostTest, TypedCharactersQueueWhileTheProgramIsBusy) {
  Script("type xyz");
  Delay(1000);  // a passive wait carries out everything due, in order
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_EQ(ReadKey(), 'y');
  EXPECT_EQ(ReadKey(), 'z');
  EXPECT_EQ(Host.NowMicros(), 1000000);
}

TEST_F(HeadlessHostTest, TypingIntoAFullKeyboardWaitsForRoomAndLosesNothing) {
  Script("type ABCDEFGHIJKLMNOPQRST\nkey ENTER");
  Delay(3000);  // nobody reads: the first 15 characters fill the queue
  EXPECT_TRUE(KeyboardFull());
  std::string Read;
  for (int I = 0; I < KeyboardCapacity; ++I) Read += static_cast<char>(ReadKey());
  EXPECT_EQ(Read, "ABCDEFGHIJKLMNO");
  // The rest comes one a tick from the first tick after room was made.
  const int64_t Resume = TickAt(Host.NowMicros()) + 1;
  for (int I = 0; I < 5; ++I) {
    EXPECT_EQ(ReadKey(), 'P' + I);
    EXPECT_EQ(Host.NowMicros(), TickStart(Resume + I));
  }
  EXPECT_EQ(ReadKey(), KeyEnter);  // due when the typing is done
  EXPECT_EQ(Host.NowMicros(), TickStart(Resume + 4));
}

TEST_F(HeadlessHostTest, AKeyThatFindsTheKeyboardFullHoldsBackWhatFollows) {
  Script("type ABCDEFGHIJKLMNO\nkey ESC\njump 300 200");
  for (int I = 0; I < 20; ++I) WaitClockTick();
  int X = 0, Y = 0;
  Position(X, Y);
  EXPECT_NE(X, 300);  // the jump waits behind the key
  EXPECT_EQ(ReadKey(), 'A');
  WaitClockTick();  // room now: the key and the jump, at the next tick
  Position(X, Y);
  EXPECT_EQ(X, 300);
  EXPECT_EQ(Y, 200);
  std::string Read;
  while (KeyPressed()) Read += static_cast<char>(ReadKey());
  EXPECT_EQ(Read, "BCDEFGHIJKLMNO\x1b");
}

TEST_F(HeadlessHostTest, AProgramThatNeverReadsKeysEndsTheRunAfterAMinute) {
  Host.SetEndWhenScriptUsedUp(true);
  Script("type ABCDEFGHIJKLMNOP");  // one more than fits
  int64_t Polls = 0;
  ::testing::internal::CaptureStderr();
  const int Status = EndStatus([&] {
    for (; Polls < 100000; ++Polls) WaitClockTick();
  });
  const std::string Said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Status, 2);
  EXPECT_NE(Said.find("keyboard"), std::string::npos) << Said;
  // The 16th character first found no room at tick 16; about a minute later
  // the run ends, not sooner.
  EXPECT_GE(ClockTicks(), 16 + int64_t{60 * 182 / 10});
  EXPECT_LT(Polls, 100000);
}

TEST_F(HeadlessHostTest, CommandsHappenAtTheFirstWaitAtOrAfterTheirTime) {
  Script("wait 3\njump 200 150\nwait 2\njump 201 151\nwait 2\njump 202 152");
  int X = 0, Y = 0;
  Host.WaitUntil(TickStart(3) - 1, WaitKind::Passive);
  Position(X, Y);
  EXPECT_NE(X, 200);  // not yet due
  Delay(5);           // the first wait reaching tick 3
  Position(X, Y);
  EXPECT_EQ(X, 200);
  EXPECT_EQ(Host.NowMicros(), TickStart(3) - 1 + 5000);
  // A long wait carries out everything due meanwhile, in order.
  Delay(1000);
  Position(X, Y);
  EXPECT_EQ(X, 202);
  EXPECT_EQ(Y, 152);
}

TEST_F(HeadlessHostTest, TimeOnlyMovesWhileTheProgramWaits) {
  Script("jump 10 10\nwait 4\njump 20 20");
  // Without a wait nothing happens, however much the program does.
  int X = 0, Y = 0;
  for (int I = 0; I < 1000; ++I) KeyPressed();
  Position(X, Y);
  EXPECT_NE(X, 10);
  EXPECT_EQ(Host.NowMicros(), 0);
}

TEST_F(HeadlessHostTest, InputWaitAfterTheScriptEndsTheRun) {
  Host.SetEndWhenScriptUsedUp(true);
  Script("wait 3");
  for (int I = 0; I < 3; ++I) WaitClockTick();
  EXPECT_EQ(ClockTicks(), 3);
  EXPECT_TRUE(Host.ScriptUsedUp());
  Delay(500);  // passive waits only move time on
  WaitRetrace();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(EndStatus([] { WaitClockTick(); }), 2);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "script ended\n");
}

TEST_F(HeadlessHostTest, TheScriptIsUsedUpOnlyWhenItsLastWaitIsOver) {
  Host.SetEndWhenScriptUsedUp(true);
  Script("key 65\nwait 10");
  Delay(0);  // carries out the key and starts the wait
  EXPECT_FALSE(Host.ScriptUsedUp());
  // An input wait that starts before the end may run past it...
  Host.WaitUntil(TickStart(20), WaitKind::Input);
  // ...the next one ends the run.
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(EndStatus([] { WaitClockTick(); }), 2);
  ::testing::internal::GetCapturedStderr();
}

TEST_F(HeadlessHostTest, EmptyScriptEndsAtTheFirstInputWait) {
  Host.SetEndWhenScriptUsedUp(true);
  Script("# nothing to do");
  Delay(100);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(EndStatus([] { ReadKey(); }), 2);
  ::testing::internal::GetCapturedStderr();
}

TEST_F(HeadlessHostTest, WithoutEndingInputWaitsOnlyMoveTime) {
  Script("wait 1");
  for (int I = 0; I < 10; ++I) WaitClockTick();
  EXPECT_EQ(ClockTicks(), 10);
}

TEST_F(HeadlessHostTest, FailCommandsArmTheFaultsAtOnce) {
  Script("fail disk write 2\nfail printer");
  Delay(0);  // they take no time
  EXPECT_EQ(Host.NowMicros(), 0);
  EXPECT_TRUE(Host.ScriptUsedUp());
  DosFile File;  // not open: only a scripted fault gives a write fault here
  size_t Done = 0;
  EXPECT_EQ(DosBlockWrite(File, "x", 1, Done), IoWriteFault);
  EXPECT_EQ(DosBlockWrite(File, "x", 1, Done), IoWriteFault);
  EXPECT_EQ(DosBlockWrite(File, "x", 1, Done), IoFileNotOpen);
  EXPECT_NE(PrinterWriteLine("line"), 0);
  ClearDiskFaults();
  ResetPrinter();
}

TEST_F(HeadlessHostTest, DisplayOpensUnlessToldToFail) {
  std::string Error;
  EXPECT_TRUE(Host.OpenDisplay(800, 600, Error));
  EXPECT_TRUE(Host.DisplayOpen());
  Host.CloseDisplay();
  EXPECT_FALSE(Host.DisplayOpen());
  Host.SetDisplayFails(true);
  EXPECT_FALSE(Host.OpenDisplay(800, 600, Error));
  EXPECT_NE(Error.find("display unavailable"), std::string::npos);
  EXPECT_FALSE(Host.DisplayOpen());
}

TEST_F(HeadlessHostTest, ShotWithoutAScreenEndsTheRunWithStatus1) {
  Script("shot nothing");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(EndStatus([] { Delay(0); }), 1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("shot nothing"), std::string::npos);
}

// Screenshots need the framebuffer: the full toolkit fixture.
class ShotTest : public dravo::testing::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    Directory =
        std::filesystem::path(::testing::TempDir()) / ("dravo-shots-" + std::to_string(::getpid()));
    std::filesystem::remove_all(Directory);
  }
  void TearDown() override {
    std::filesystem::remove_all(Directory);
    ToolkitTest::TearDown();
  }
  void Script(const std::string& Text) {
    std::vector<ScriptCommand> Commands;
    ScriptError Error;
    ASSERT_TRUE(ParseScript(Text, Commands, Error)) << Error.Reason;
    Host->SetScript(std::move(Commands));
  }
  std::filesystem::path Directory;
};

TEST_F(ShotTest, ShotWritesTheFramebufferAsAPalettePng) {
  // Every colour, and a colour number above 15 that shows as its low 4 bits.
  for (int Colour = 0; Colour < 16; ++Colour) {
    SetFillStyle(SolidFill, Colour);
    Bar(Colour * 10, 0, Colour * 10 + 9, 9);
  }
  PutPixel(5, 20, 62);
  Host->SetShotsDirectory((Directory / "sub").string());  // made when missing
  Script("shot first\nwait 1\nshot second");
  Delay(0);
  ASSERT_EQ(Host->ShotsWritten().size(), 1u);
  EXPECT_EQ(Host->ShotsWritten()[0], (Directory / "sub" / "first.png").string());

  const Framebuffer Frame = Screen();
  ASSERT_NE(Frame.Pixels, nullptr);
  int Width = 0, Height = 0;
  std::vector<uint8_t> Indices;
  std::string Error;
  ASSERT_TRUE(ReadPalettePng(Host->ShotsWritten()[0], Width, Height, Indices, Error)) << Error;
  EXPECT_EQ(Width, 800);
  EXPECT_EQ(Height, 600);
  ASSERT_EQ(Indices.size(), size_t{800} * 600);
  EXPECT_TRUE(std::equal(Indices.begin(), Indices.end(), Frame.Pixels));
  EXPECT_EQ(Indices[20 * 800 + 5], 14);
  for (int Colour = 0; Colour < 16; ++Colour) EXPECT_EQ(Indices[Colour * 10 + 3], Colour);

  std::vector<uint32_t> Colours;
  ASSERT_TRUE(ReadPngPalette(Host->ShotsWritten()[0], Colours, Error)) << Error;
  EXPECT_EQ(Colours, std::vector<uint32_t>(Palette, Palette + 16));

  WaitClockTick();
  EXPECT_EQ(Host->ShotsWritten().size(), 2u);
}

TEST_F(ShotTest, UnwritableShotEndsTheRunWithStatus1) {
  std::filesystem::create_directories(Directory);
  std::ofstream(Directory / "blocker") << "not a directory";
  Host->SetShotsDirectory((Directory / "blocker").string());
  Script("shot x");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(dravo::testing::EndStatus([] { Delay(0); }), 1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("shot x"), std::string::npos);
  EXPECT_TRUE(Host->ShotsWritten().empty());
}

}  // namespace
}  // namespace dravo::platform
