// The pieces the real window and the web page share: where the framebuffer
// stands in the display area and positions mapped both ways, typed text to
// code page 437, and the mouse position fed to the driver at input waits.
#include <gtest/gtest.h>

#include "support/headless_fixture.h"
#include "hosts/frame_fit.h"
#include "hosts/pointer_feed.h"
#include "hosts/typed_text.h"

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

TEST(TypedText, CharactersBecomeCodePage437OrNothing) {
  const struct {
    const char* Utf8;
    uint8_t Code;
  } Cases[] = {
      {"a", 'a'},
      {" ", ' '},
      {"~", '~'},
      {"\xC3\x87", 128},      // Ç
      {"\xC3\xA9", 130},      // é
      {"\xC2\xA3", 156},      // £
      {"\xCE\xB1", 224},      // α
      {"\xE2\x88\x9A", 251},  // √
      {"\xC2\xA0", 255},      // no-break space
      {"\x7F", 0},
      {"\t", 0},                // control characters
      {"\xE2\x82\xAC", 0},      // € is not in it
      {"\xF0\x9F\x98\x80", 0},  // nor an emoji
  };
  for (const auto& C : Cases) {
    size_t I = 0;
    EXPECT_EQ(Cp437FromUnicode(NextUtf8(C.Utf8, I)), C.Code) << C.Utf8;
    EXPECT_EQ(C.Utf8[I], '\0') << "one character read from " << C.Utf8;
  }
}

TEST(TypedText, InvalidUtf8GivesNoCharacter) {
  for (const char* Bad : {"\x80", "\xC3", "\xC3(", "\xFF"}) {
    size_t I = 0;
    EXPECT_EQ(NextUtf8(Bad, I), U'\0') << static_cast<int>(static_cast<unsigned char>(Bad[0]));
  }
}

class PointerFeedTest : public HeadlessFixture {};

TEST_F(PointerFeedTest, TheDriverGetsTheLatestPositionOnlyWhenDelivered) {
  PointerFeed Feed;
  int X = 0, Y = 0, Buttons = 0;
  MouseSetPosition(100, 100);
  Feed.Moved(10, 20);
  Feed.Moved(30, 40);
  MouseGetPosition(X, Y, Buttons);
  EXPECT_EQ(X, 100) << "not before the input wait";
  Feed.Deliver();
  MouseGetPosition(X, Y, Buttons);
  EXPECT_EQ(X, 30);
  EXPECT_EQ(Y, 40);
  MouseSetPosition(200, 150);
  Feed.Deliver();
  MouseGetPosition(X, Y, Buttons);
  EXPECT_EQ(X, 200) << "no movement since: the program's position stays";
}

TEST_F(PointerFeedTest, TheProgramsPositionWinsOverAMovementNotYetTakenIn) {
  const struct {
    const char* What;
    int SetX, SetY;
    bool MoveCursor;   // the host's cursor must follow
    int WantX, WantY;  // the driver after the next input wait
  } Cases[] = {
      {"the position the mouse gave: left alone, the movement counts", 30, 40, false, 50, 60},
      {"another position: the cursor follows, the movement is dropped", 300, 150, true, 300, 150},
  };
  for (const auto& C : Cases) {
    PointerFeed Feed;
    Feed.Moved(30, 40);
    Feed.Deliver();
    Feed.Moved(50, 60);  // moved again, not yet delivered
    MouseSetPosition(C.SetX, C.SetY);
    EXPECT_EQ(Feed.ProgramMoved(C.SetX, C.SetY), C.MoveCursor) << C.What;
    Feed.Deliver();
    int X = 0, Y = 0, Buttons = 0;
    MouseGetPosition(X, Y, Buttons);
    EXPECT_EQ(X, C.WantX) << C.What;
    EXPECT_EQ(Y, C.WantY) << C.What;
  }
}

}  // namespace
}  // namespace dravo::platform
