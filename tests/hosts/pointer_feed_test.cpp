// The mouse position fed to the driver at input waits.
#include "hosts/pointer_feed.h"

#include <gtest/gtest.h>

#include "support/headless_fixture.h"

namespace dravo::platform {
namespace {

// The fixture comes from the shared test support; each test below builds its own PointerFeed, so
// no feed state carries from one test into the next.
class PointerFeedTest : public HeadlessFixture {};

// Moved only stores a position. The driver's position changes at Deliver, which stands for an
// input wait, and only the latest of the moves reaches it. A Deliver with no move since it leaves
// alone a position the program set itself.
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
    // Each case starts from a delivered move to 30,40 followed by a pending move to 50,60.
    // ProgramMoved returns whether the host must move its cursor. Setting the very position last
    // delivered keeps the pending move, while any other position drops it.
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
