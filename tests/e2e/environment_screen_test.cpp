// The environment screen seen from outside: every start shows it for 1.5
// seconds, centred, and its first drawing leaves the screen under it in the
// swap file dvwindow.1 on drive C:.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "dravo/windows/windows.h"
#include "e2e/demo_runner.h"

namespace dravo::testing {
namespace {

int Word(const std::string& Bytes, size_t Offset) {
  return static_cast<uint8_t>(Bytes[Offset]) | static_cast<uint8_t>(Bytes[Offset + 1]) << 8;
}

TEST(EnvironmentScreen, ShowsCentredAndSavesTheScreenUnderIt) {
  TempDirectory Dir;
  WriteTextFile(Dir / "env.script", "shot env\nwait 40\nshot after\n");
  const DemoRun Run = RunDemo({"--headless", "--no-mouse", "--drive", "C=" + Dir.Path(), "--shots",
                               Dir.Path(), "--script", Dir / "env.script"},
                              Dir.Path());
  // No mouse: the refusal waits for a key the script never gives.
  EXPECT_EQ(Run.Status, 2) << Run.Err;

  const Shot Env = ReadShot(Dir / "env.png");
  ASSERT_EQ(Env.Width, 800);
  // The 60 x 21-cell window spans 495 x 200 pixels from (151, 207).
  const int X = 151, Y = 207, Right = X + 494, Bottom = Y + 199;
  // The dark grey frame is three pixels thick, centred on the outline.
  EXPECT_EQ(Env.At(X - 2, Y - 2), 0) << "nothing left of or above the window";
  EXPECT_EQ(Env.At(Right + 2, Bottom + 2), 0);
  for (int I = -1; I <= 1; ++I) {
    EXPECT_EQ(Env.At(X + I, Y + 9), 8) << "left frame column " << I;
    EXPECT_EQ(Env.At(Right + I, Y + 9), 8) << "right frame column " << I;
    EXPECT_EQ(Env.At(X + 100, Bottom + I), 8) << "bottom frame row " << I;
  }
  EXPECT_EQ(Env.At(X + 2, Y + 9), 15) << "the title bar starts inside the frame";
  EXPECT_EQ(Env.At(X + 20, Y + 3), 15) << "white title bar";
  EXPECT_EQ(Env.At(X + 8, Y + 180), 1) << "blue client box";

  // "Release 0" in the 8x8 font at cell (25, 12): the client origin is
  // (X + 7, Y + 23), so the "R" stands in the cell at (350, 318). Its top row
  // holds the glyph's first row of set pixels on the blue background.
  int White = 0, Yellow = 0;
  for (int Row = 0; Row < 8; ++Row)
    for (int Column = 0; Column < 9 * 8; ++Column) White += Env.At(350 + Column, 318 + Row) == 15;
  EXPECT_GT(White, 40) << "Release 0 is written in white";
  // The stroked headings are yellow (colour 62 shows as 14) in rows 1 to 5.
  for (int Row = Y + ClientOffsetY; Row < Y + ClientOffsetY + 40; ++Row)
    for (int Column = X + ClientOffsetX; Column < Right - 3; ++Column)
      Yellow += Env.At(Column, Row) == 14;
  EXPECT_GT(Yellow, 200) << "the stroked headings are drawn";

  // After 1.5 seconds the window is gone and the screen under it is back.
  const Shot After = ReadShot(Dir / "after.png");
  ASSERT_EQ(After.Width, 800);
  for (int Row = Y; Row <= Bottom; Row += 7)
    for (int Column = X; Column <= Right; Column += 7)
      ASSERT_EQ(After.At(Column, Row), 0) << "at (" << Column << ", " << Row << ")";

  // The swap file: 13 blocks of 4794 bytes, each starting with the strip's
  // width - 1 (496) and height - 1 (16).
  const std::string Swap = ReadTextFile(Dir / "dvwindow.1");
  ASSERT_EQ(Swap.size(), 62322u);
  for (size_t Block = 0; Block < 13; ++Block) {
    EXPECT_EQ(Word(Swap, Block * 4794), 496) << "block " << Block;
    EXPECT_EQ(Word(Swap, Block * 4794 + 2), 16) << "block " << Block;
  }
}

}  // namespace
}  // namespace dravo::testing
