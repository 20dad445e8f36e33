// Where the framebuffer stands in the display area, and positions mapped both
// ways between the two.
#include "hosts/frame_fit.h"

#include <gtest/gtest.h>

namespace dravo::platform {
namespace {

TEST(FrameFit, LargestWholeScaleCentredOrShrunkKeepingTheShape) {
  const struct {
    int AreaW, AreaH;
    FrameRect Want;
  } Cases[] = {
      {800, 600, {0, 0, 800, 600}},         // exactly scale 1
      {1000, 800, {100, 100, 800, 600}},    // scale 1, centred
      {1700, 1300, {50, 50, 1600, 1200}},   // scale 2
      {2500, 1250, {450, 25, 1600, 1200}},  // the height limits the scale
      {400, 600, {0, 150, 400, 300}},       // too narrow: half size, centred
      {0, 600, {0, 0, 800, 600}},           // no area: left as it is
  };
  for (const auto& C : Cases) {
    const FrameRect Got = FitFramebuffer(800, 600, C.AreaW, C.AreaH);
    EXPECT_EQ(Got.X, C.Want.X) << C.AreaW << "x" << C.AreaH;
    EXPECT_EQ(Got.Y, C.Want.Y) << C.AreaW << "x" << C.AreaH;
    EXPECT_EQ(Got.W, C.Want.W) << C.AreaW << "x" << C.AreaH;
    EXPECT_EQ(Got.H, C.Want.H) << C.AreaW << "x" << C.AreaH;
  }
}

TEST(FrameFit, AreaPositionsMapToThePixelUnderThem) {
  const FrameRect Scale3{10, 20, 2400, 1800};
  const struct {
    int AreaX, AreaY, X, Y;
  } Cases[] = {
      {10, 20, 0, 0},   // the first area pixel of frame pixel 0
      {12, 22, 0, 0},   // the last one
      {13, 23, 1, 1},   // the next frame pixel
      {9, 19, -1, -1},  // left of and above the frame: outside, not 0
      {2409, 1819, 799, 599},
  };
  for (const auto& C : Cases) {
    const FramePoint P = AreaToFrame(C.AreaX, C.AreaY, Scale3, 800, 600);
    EXPECT_EQ(P.X, C.X) << C.AreaX;
    EXPECT_EQ(P.Y, C.Y) << C.AreaY;
  }
}

TEST(FrameFit, APixelsCentreMapsBackToThatPixel) {
  for (const FrameRect Dest :
       {FrameRect{0, 0, 800, 600}, FrameRect{7, 3, 2400, 1800}, FrameRect{0, 150, 400, 300}})
    for (const FramePoint P :
         {FramePoint{0, 0}, FramePoint{1, 1}, FramePoint{399, 300}, FramePoint{799, 599}}) {
      const FramePoint Area = FrameToArea(P.X, P.Y, Dest, 800, 600);
      const FramePoint Back = AreaToFrame(Area.X, Area.Y, Dest, 800, 600);
      // Shrunk below scale 1, two frame pixels share an area pixel.
      const int Slack = Dest.W < 800 ? 1 : 0;
      EXPECT_NEAR(Back.X, P.X, Slack) << Dest.W << ": " << P.X;
      EXPECT_NEAR(Back.Y, P.Y, Slack) << Dest.W << ": " << P.Y;
    }
}

}  // namespace
}  // namespace dravo::platform
