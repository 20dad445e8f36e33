// Swap files: the saved area and block size, the file layout, save and
// restore round trips, and the guarded steps on failing disks.
#include "dravo/windows/swap_files.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include "dravo/dialogs/error_control.h"
#include "swap_fixture.h"

namespace dravo::testing {
namespace {

namespace fs = std::filesystem;

// The image size of a (W + 6) x (2 CH + 3) strip with 8x8 cells: a 4-byte
// header, four bit planes per row, 2 spare bytes.
unsigned BlockSizeFor(int W) {
  return 6 + 4 * ((W + 6 + 7) / 8) * 19;
}

uint16_t WordAt(const std::string& Bytes, size_t At) {
  return static_cast<uint16_t>(static_cast<uint8_t>(Bytes[At]) |
                               (static_cast<uint8_t>(Bytes[At + 1]) << 8));
}

using SwapFiles = SwapFileTest;

struct AreaCase {
  int16_t X, Y, Cols, Rows;
  int16_t Left, Top, W, N;
};
const AreaCase AreaCases[] = {
    {100, 100, 30, 6, 99, 99, 256, 11},
    {151, 207, 60, 21, 150, 206, 496, 26},  // the environment screen
    {0, 0, 30, 6, 0, 0, 256, 11},           // raised to 0 ...
    {1, 1, 30, 6, 0, 0, 256, 11},           // ... the same area as at 1
    {544, 10, 30, 6, 543, 9, 256, 11},      // reaches pixel 799 exactly: not cut
    {545, 10, 30, 6, 544, 9, 255, 11},      // one further: cut to the screen
    {700, 100, 30, 6, 699, 99, 100, 11},
    {10, 10, 30, 7, 9, 9, 256, 12},     // even N
    {10, 560, 30, 6, 9, 559, 256, 11},  // below the screen: the height is not cut
};

TEST_F(SwapFiles, AreaAndBlockSize) {
  for (const AreaCase& C : AreaCases) {
    WindowRecord Window;
    Window.X = C.X;
    Window.Y = C.Y;
    Window.Cols = C.Cols;
    Window.Rows = C.Rows;
    const SwapArea Area = SwapAreaOf(Window);
    SCOPED_TRACE(::testing::Message() << "window at " << C.X << "," << C.Y);
    EXPECT_EQ(Area.Left, C.Left);
    EXPECT_EQ(Area.Top, C.Top);
    EXPECT_EQ(Area.W, C.W);
    EXPECT_EQ(Area.N, C.N);
    EXPECT_EQ(Area.BlockSize, BlockSizeFor(C.W));
  }
  WindowRecord Example;
  Example.X = Example.Y = 100;
  Example.Cols = 30;
  Example.Rows = 6;
  EXPECT_EQ(SwapAreaOf(Example).BlockSize, 2514u);
}

TEST_F(SwapFiles, FileNamesFollowTheSlot) {
  EXPECT_EQ(SwapFileName(1), "c:\\dvwindow.1");
  EXPECT_EQ(SwapFileName(12), "c:\\dvwindow.12");
  SwapPath = "d:\\swap\\";
  EXPECT_EQ(SwapFileName(3), "d:\\swap\\dvwindow.3");
}

// Each window is saved, the whole screen is painted over, and the restore
// must bring back exactly the saved area and nothing else.
TEST_F(SwapFiles, SaveWritesWholeBlocksAndRestorePutsBackExactlyTheArea) {
  for (const AreaCase& C : AreaCases) {
    SCOPED_TRACE(::testing::Message() << "window at " << C.X << "," << C.Y);
    const WindowHandle H = PutWindow(2, C.X, C.Y, C.Cols, C.Rows);
    PaintPattern();
    const std::vector<uint8_t> Before = Snapshot();
    ASSERT_TRUE(SaveWindowBackground(H, SwapFileName(H)));
    EXPECT_EQ(Snapshot(), Before);  // saving draws nothing

    const std::string Bytes = FileBytes("dvwindow.2");
    const unsigned S = BlockSizeFor(C.W);
    const int Blocks = C.N / 2 + C.N % 2;
    ASSERT_EQ(Bytes.size(), S * Blocks);
    for (int K = 0; K < Blocks; ++K) {
      const bool Short = (C.N % 2 == 1) && K == Blocks - 1;
      EXPECT_EQ(WordAt(Bytes, K * S), C.W) << "block " << K;
      EXPECT_EQ(WordAt(Bytes, K * S + 2), Short ? 8 : 16) << "block " << K;
    }

    Scribble(0, 0, 799, 599, 5);
    ASSERT_TRUE(RestoreWindowBackground(H, SwapFileName(H)));
    const std::vector<uint8_t> After = Snapshot();
    size_t Wrong = 0;
    for (int Y = 0; Y < 600; ++Y)
      for (int X = 0; X < 800; ++X) {
        const bool Inside = X >= C.Left && X <= C.Left + C.W && Y >= C.Top && Y <= C.Top + C.N * 8;
        Wrong += After[Y * 800 + X] != (Inside ? Before[Y * 800 + X] : 5);
      }
    EXPECT_EQ(Wrong, 0u);
    WindowTable[2].reset();
    --WindowCount;
  }
}

TEST_F(SwapFiles, AWindowAtZeroSavesWhatItWouldAtOne) {
  PaintPattern();
  const WindowHandle H = PutWindow(1, 0, 0, 12, 3);
  ASSERT_TRUE(SaveWindowBackground(H, SwapFileName(H)));
  const std::string AtZero = FileBytes("dvwindow.1");
  WindowTable[1]->X = WindowTable[1]->Y = 1;
  ASSERT_TRUE(SaveWindowBackground(H, SwapFileName(H)));
  EXPECT_EQ(FileBytes("dvwindow.1"), AtZero);
}

TEST_F(SwapFiles, AWindowWithoutRowsSavesAndRestoresNothing) {
  const WindowHandle H = PutWindow(1, 50, 50, 10, 0);
  EXPECT_FALSE(SaveWindowBackground(H, SwapFileName(H)));
  EXPECT_FALSE(fs::exists(HostFile("dvwindow.1")));
  EXPECT_FALSE(RestoreWindowBackground(H, SwapFileName(H)));
  EXPECT_FALSE(SaveWindowBackground(0, SwapFileName(0)));
  EXPECT_FALSE(SaveWindowBackground(5, SwapFileName(5)));  // an empty slot
}

// A fault on the way in or out: the error lines say which step failed (the
// dialog is cancelled by the test environment), and what the step leaves.
TEST_F(SwapFiles, AFaultIsReportedAndLeavesWhatWasDone) {
  struct Case {
    const char* What;
    bool SavedFirst;  // a complete file is written before the fault
    bool OnRestore;   // the fault hits the restore, else the save
    std::function<void()> Fault;
    const char* Line2;
    std::function<void()> Check;  // what the failed step left
  };
  std::vector<uint8_t> Scribbled;
  const auto ScreenUnchanged = [&] { EXPECT_EQ(Snapshot(), Scribbled); };
  const Case Cases[] = {
      {"write: cancel on the first block leaves a shorter file", true, false,
       [] { platform::FailDiskSteps(platform::DiskStep::Write, 1); }, "\xFE Can`t Write To File",
       [this] { EXPECT_LT(fs::file_size(HostFile("dvwindow.1")), 6u * 2514u); }},
      {"create: nothing is written", false, false,
       [] { platform::FailDiskSteps(platform::DiskStep::Create, 1); }, "\xFE Can`t Create File",
       [this] { EXPECT_FALSE(fs::exists(HostFile("dvwindow.1"))); }},
      {"open: a deleted file puts nothing", true, true,
       [this] { fs::remove(HostFile("dvwindow.1")); }, "\xFE Can`t Read File", ScreenUnchanged},
      {"read: cancel puts no further strip", true, true,
       [] { platform::FailDiskSteps(platform::DiskStep::Read, 1); }, "\xFE Can`t Read File",
       ScreenUnchanged},
  };
  const WindowHandle H = PutWindow(1, 100, 100, 30, 6);
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    fs::remove(HostFile("dvwindow.1"));
    PaintPattern();
    if (C.SavedFirst) {
      ASSERT_TRUE(SaveWindowBackground(H, SwapFileName(H)));
    }
    Scribble(0, 0, 799, 599, 3);
    Scribbled = Snapshot();
    ErrorLine1.clear();
    ErrorLine2.clear();
    C.Fault();
    EXPECT_FALSE(C.OnRestore ? RestoreWindowBackground(H, SwapFileName(H))
                             : SaveWindowBackground(H, SwapFileName(H)));
    EXPECT_EQ(ErrorLine1, "\xFE Disk Error");
    EXPECT_EQ(ErrorLine2, C.Line2);
    C.Check();
    platform::ClearDiskFaults();
  }
}

TEST_F(SwapFiles, ALinkPlantedAtTheSwapFileFailsTheSave) {
  const fs::path Target =
      fs::path(Drive).parent_path() / (fs::path(Drive).filename().string() + "-t");
  std::ofstream(Target) << "keep";
  fs::create_symlink(Target, HostFile("dvwindow.1"));
  const WindowHandle H = PutWindow(1, 100, 100, 30, 6);
  EXPECT_FALSE(SaveWindowBackground(H, SwapFileName(H)));
  EXPECT_EQ(ErrorLine2, "\xFE Can`t Create File");
  std::ifstream In(Target);
  std::string Text;
  In >> Text;
  EXPECT_EQ(Text, "keep");
  fs::remove(Target);
}

TEST_F(SwapFiles, OnlyWholeMatchingBlocksArePutBack) {
  const WindowHandle H = PutWindow(1, 100, 100, 30, 6);  // Top 99, blocks of 2514
  PaintPattern();
  const std::vector<uint8_t> Before = Snapshot();
  ASSERT_TRUE(SaveWindowBackground(H, SwapFileName(H)));
  std::string Bytes = FileBytes("dvwindow.1");
  Bytes[0] = '\xFF';  // block 0 claims a strip 0x..FF wide
  Bytes[1] = '\x7F';
  Bytes.resize(3 * 2514 + 100);  // blocks 3 to 5 missing or short
  std::ofstream(HostFile("dvwindow.1"), std::ios::binary | std::ios::trunc) << Bytes;

  Scribble(0, 0, 799, 599, 3);
  EXPECT_FALSE(RestoreWindowBackground(H, SwapFileName(H)));
  EXPECT_EQ(Pixel(150, 99 + 8), 3);                               // strip 0 refused
  EXPECT_EQ(Pixel(150, 99 + 24), Before[(99 + 24) * 800 + 150]);  // strip 1 put
  EXPECT_EQ(Pixel(150, 99 + 40), Before[(99 + 40) * 800 + 150]);  // strip 2 put
  EXPECT_EQ(Pixel(150, 99 + 60), 3);                              // strip 3 short
}

}  // namespace
}  // namespace dravo::testing
