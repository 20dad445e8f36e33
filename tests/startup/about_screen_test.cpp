// The environment screen: what it shows during its pause, and that it leaves
// the screen, the window table and the grid as it found them.
#include "dravo/startup/about_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dravo/graphics/png_file.h"
#include "draw/window_fixture.h"

namespace dravo::testing {
namespace {

class AboutScreenTest : public WindowDrawingTest {
 protected:
  void SetUp() override {
    WindowDrawingTest::SetUp();
    platform::ScriptCommand Shot;
    Shot.What = platform::ScriptCommand::Verb::Shot;
    Shot.Text = "env";
    Host->SetScript({Shot});
    Host->SetShotsDirectory(Drive);  // taken at the screen's first wait: its pause
  }
};

TEST_F(AboutScreenTest, ShowsTheCentredTitleWindowDuringItsPause) {
  ShowAboutScreen();
  ASSERT_EQ(Host->ShotsWritten().size(), 1u);
  int Width = 0, Height = 0;
  std::vector<uint8_t> Shot;
  std::string Error;
  ASSERT_TRUE(platform::ReadPalettePng(Host->ShotsWritten()[0], Width, Height, Shot, Error))
      << Error;
  ASSERT_EQ(Width, 800);
  ASSERT_EQ(Height, 600);
  auto At = [&](int X, int Y) { return static_cast<int>(Shot[Y * Width + X]); };

  // 60 x 21 cells at X 151, Y 207: the whole window spans 495 x 200 pixels.
  const int X = 151, Y = 207, Right = X + 494, Bottom = Y + 199;
  EXPECT_EQ(At(X + 40, Y + 4), 15);  // title bar, active
  EXPECT_EQ(At(X, Y + 9), 8);        // frame, three pixels thick
  EXPECT_EQ(At(X - 1, Y + 9), 8);
  EXPECT_EQ(At(X + 1, Y + 9), 8);
  EXPECT_EQ(At(Right - 1, Y + 100), 8);
  EXPECT_EQ(At(X + 100, Bottom - 1), 8);
  EXPECT_EQ(At(X - 2, Y + 100), 0);                          // nothing left of the frame
  EXPECT_EQ(At(X + 20, Y + ClientOffsetY + 13 * 8 + 4), 1);  // client, an empty row

  // The heading in the stroked font, colour 62 (low bits: 14).
  int Heading = 0;
  for (int Py = Y + ClientOffsetY; Py < Y + ClientOffsetY + 7 * 8; ++Py)
    for (int Px = X + ClientOffsetX; Px < X + ClientOffsetX + 480; ++Px)
      Heading += At(Px, Py) == 14;
  EXPECT_GT(Heading, 200);

  // "Release 0" in the 8x8 font at cell (25, 12): the same pixels as the font
  // gives when drawn there over the client colour.
  const int Tx = X + ClientOffsetX + 24 * 8, Ty = Y + ClientOffsetY + 11 * 8;
  platform::SetFillStyle(platform::SolidFill, 1);
  platform::Bar(Tx, Ty, Tx + 9 * 8 - 1, Ty + 7);
  platform::SetColor(15);
  platform::OutTextXY(Tx, Ty, "Release 0");
  int Ink = 0;
  for (int Py = Ty; Py < Ty + 8; ++Py)
    for (int Px = Tx; Px < Tx + 9 * 8; ++Px) {
      EXPECT_EQ(At(Px, Py), Pixel(Px, Py)) << Px << "," << Py;
      Ink += At(Px, Py) == 15;
    }
  EXPECT_GT(Ink, 50);
}

TEST_F(AboutScreenTest, LeavesScreenTableAndGridAsTheyWere) {
  platform::SetFillStyle(platform::SolidFill, 2);
  platform::Bar(100, 100, 700, 500);
  const std::vector<uint8_t> Before = Snapshot();
  const auto Grid = OccupancyGrid;
  ShowAboutScreen();
  EXPECT_EQ(WindowCount, 0);
  EXPECT_EQ(WindowTable[1], nullptr);
  EXPECT_EQ(Snapshot(), Before);
  EXPECT_EQ(OccupancyGrid, Grid);
  // The swap file stays: 13 blocks of 4794 bytes.
  EXPECT_EQ(std::filesystem::file_size(HostFile("dvwindow.1")), 62322u);
  // Back to the default font: a string of n characters is 8n pixels wide.
  EXPECT_EQ(platform::TextWidth("Release 0"), 72);
}

}  // namespace
}  // namespace dravo::testing
