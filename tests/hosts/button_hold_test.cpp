// Quick taps in the window host: a press stays down in the mouse driver
// until function 3 or 5 has reported it, and a release goes through only at
// a wait for input.
#include "hosts/button_hold.h"

#include "support/headless_fixture.h"

namespace dravo::platform {
namespace {

// One step of a tap sequence: a device button goes down or up, the program
// looks (function 3, or function 5 for the left button), or the host waits
// for input; then the driver must hold Down, and a look must report Mask
// (and, for function 5, Count left presses).
struct TapStep {
  enum Op { Press, Release, Look3, Look5, InputWait } What;
  int Button = 0;
  int Down = 0;  // the driver's buttons after the step
  int Mask = -1, Count = -1;
};

using Op = TapStep::Op;

class ButtonHoldTest : public HeadlessFixture {
 protected:
  void Run(const std::vector<TapStep>& Steps) {
    ButtonHold Hold;
    for (size_t I = 0; I < Steps.size(); ++I) {
      const TapStep& S = Steps[I];
      SCOPED_TRACE(::testing::Message() << "step " << I);
      int Mask = 0, Count = 0, X = 0, Y = 0;
      switch (S.What) {
        case Op::Press:
        case Op::Release:
          Hold.DeviceButton(S.Button, S.What == Op::Press);
          break;
        case Op::Look3:
          MouseGetPosition(X, Y, Mask);
          break;
        case Op::Look5:
          MousePressInfo(0, Mask, Count, X, Y);
          break;
        case Op::InputWait:
          Hold.ReleaseSeen();
          break;
      }
      if (S.Mask >= 0) {
        EXPECT_EQ(Mask, S.Mask);
      }
      if (S.Count >= 0) {
        EXPECT_EQ(Count, S.Count);
      }
      EXPECT_EQ(MouseButtonsDown(), S.Down);
    }
  }
};

TEST_F(ButtonHoldTest, ATapBetweenTwoLooksIsShownOnceThenReleased) {
  Run({
      {Op::Press, 0, 1},
      {Op::Release, 0, 1},
      {Op::InputWait, 0, 1},  // not seen yet: held
      {Op::Look5, 0, 1, 1, 1},
      {Op::InputWait, 0, 0},
      {Op::Look5, 0, 0, 0, 0},
  });
}

TEST_F(ButtonHoldTest, FunctionThreeCountsAsShowingThePress) {
  Run({
      {Op::Press, 1, 2},
      {Op::Release, 1, 2},
      {Op::Look3, 0, 2, 2},
      {Op::InputWait, 0, 0},
      {Op::Look3, 0, 0, 0},
  });
}

TEST_F(ButtonHoldTest, AReleaseWaitsForAWaitForInputEvenAfterThePressWasSeen) {
  // The pointer reads function 3, may wait for a retrace, then reads
  // function 5: a release in between must not hide the press from the second.
  Run({
      {Op::Press, 0, 1},
      {Op::Look3, 0, 1, 1},
      {Op::Release, 0, 1},
      {Op::Look5, 0, 1, 1, 1},
      {Op::InputWait, 0, 0},
  });
}

TEST_F(ButtonHoldTest, AHeldButtonStaysDownThroughWaits) {
  Run({
      {Op::Press, 0, 1},
      {Op::Look5, 0, 1, 1, 1},
      {Op::InputWait, 0, 1},
      {Op::InputWait, 0, 1},
      {Op::Release, 0, 1},
      {Op::InputWait, 0, 0},
  });
}

TEST_F(ButtonHoldTest, TwoTapsBeforeALookAreOnePress) {
  Run({
      {Op::Press, 0, 1},
      {Op::Release, 0, 1},
      {Op::Press, 0, 1},
      {Op::Release, 0, 1},
      {Op::InputWait, 0, 1},
      {Op::Look5, 0, 1, 1, 1},
      {Op::InputWait, 0, 0},
  });
}

TEST_F(ButtonHoldTest, ATapOfOneButtonLeavesAnotherHeldButtonDown) {
  Run({
      {Op::Press, 1, 2},
      {Op::Look3, 0, 2, 2},
      {Op::Press, 0, 3},
      {Op::Release, 0, 3},
      {Op::InputWait, 0, 3},
      {Op::Look5, 0, 3, 3, 1},
      {Op::InputWait, 0, 2},
      {Op::Release, 1, 2},
      {Op::InputWait, 0, 0},
  });
}

TEST_F(ButtonHoldTest, ButtonsOutsideTheDriverAreIgnored) {
  Run({
      {Op::Press, 3, 0},
      {Op::Press, -1, 0},
      {Op::InputWait, 0, 0},
  });
}

}  // namespace
}  // namespace dravo::platform
