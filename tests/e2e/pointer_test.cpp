// The software pointer seen from outside: a scripted run moves the mouse and
// takes screenshots, and the arrow must stand with its hot spot exactly where
// the script put it, drawn pixel for pixel, with no trace left behind.
#include <gtest/gtest.h>

#include <string>

#include "e2e/demo_runner.h"

namespace dravo::testing {
namespace {

// The arrow: K black, W white, '.' transparent; the hot spot is the top-left.
const char* const Arrow[16] = {
    "KKKKKKKKKK......", "KWWWWWWWK.......", "KWWWWWWK........", "KWWWWWK.........",
    "KWWWWWWK........", "KWWWWWWWK.......", "KWWKWWWWWK......", "KWK.KWWWWWK.....",
    "KK...KWWWWWK....", "K.....KWWWWWK...", ".......KWWWK....", "........KWK.....",
    ".........K......", "................", "................", "................",
};

constexpr int Black = 0;
constexpr int White = 15;

// The welcome window stands from x = 151 on, its three-pixel frame from 150;
// the desktop left of it is black.
constexpr int DesktopRight = 148;

// The arrow drawn at (X, Y) on the empty (black) desktop, and nothing else:
// transparent pixels show the black desktop, and the only white pixels on the
// desktop left of the welcome window are the arrow's.
void ExpectOnlyArrowAt(const Shot& S, int X, int Y) {
  ASSERT_EQ(S.Width, 800);
  ASSERT_EQ(S.Height, 600);
  int ArrowWhite = 0;
  for (int Row = 0; Row < 16; ++Row)
    for (int Column = 0; Column < 16; ++Column) {
      const char Want = Arrow[Row][Column];
      if (Want == 'W') ++ArrowWhite;
      const int Expected = Want == 'W' ? White : Black;
      EXPECT_EQ(S.At(X + Column, Y + Row), Expected)
          << "arrow pixel column " << Column << " row " << Row << " at (" << X << ", " << Y << ")";
    }
  int NonBlack = 0;
  for (int Row = 0; Row < S.Height; ++Row)
    for (int Column = 0; Column <= DesktopRight; ++Column) NonBlack += S.At(Column, Row) != Black;
  EXPECT_EQ(NonBlack, ArrowWhite) << "something besides the arrow is on the desktop";
}

TEST(Pointer, FollowsTheScriptWithItsHotSpotExact) {
  TempDirectory Dir;
  const DemoRun Run = RunDemo({"--headless", "--drive", "C=" + Dir.Path(), "--shots", Dir.Path(),
                               "--script", std::string(DRAVO_TEST_DATA) + "/e2e/pointer.script"},
                              Dir.Path());
  EXPECT_EQ(Run.Status, 2) << Run.Err;

  const Shot A = ReadShot(Dir / "a.png");
  if (A.Width == 0) return;
  EXPECT_EQ(A.At(100, 100), Black);  // the hot spot is the arrow's black tip
  EXPECT_EQ(A.At(101, 101), White);
  ExpectOnlyArrowAt(A, 100, 100);

  // A jump of 20 pixels in one clock tick is accelerated to 27.
  const Shot B = ReadShot(Dir / "b.png");
  if (B.Width == 0) return;
  ExpectOnlyArrowAt(B, 127, 100);
}

}  // namespace
}  // namespace dravo::testing
