// The mouse driver stand-in: press counters and last-press positions per
// button, the buttons-down mask, limits, the cursor counter, reset.
#include "support/headless_fixture.h"
#include "dravo/machine/machine.h"
#include "support/test_env.h"

namespace dravo::platform {
namespace {

// Remembers where the program put the host cursor.
class CursorSpyHost : public HeadlessHost {
 public:
  void MoveHostCursor(int X, int Y) override { Moves.push_back({X, Y}); }
  std::vector<std::pair<int, int>> Moves;
};

class MouseDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Machine().MousePresent = true;
    SetHost(&Host);
    MouseDriverPowerOn();
    MouseSetXLimits(0, 799);
    MouseSetYLimits(0, 599);
  }
  void TearDown() override {
    Machine().MousePresent = true;
    MouseDriverPowerOn();
    SetHost(nullptr);
  }
  CursorSpyHost Host;
};

// One step of a press-information table: feed the driver, or ask function 5
// for Button and expect (mask, count, x, y).
struct PressStep {
  enum Op { Move, Down, Up, Info } What;
  int A = 0, B = 0;                       // Move: x, y; Down/Up/Info: button
  int Mask = 0, Count = 0, X = 0, Y = 0;  // Info: expected
};

const PressStep PressSteps[] = {
    {PressStep::Move, 10, 20},
    {PressStep::Down, 0},
    {PressStep::Info, 0, 0, 1, 1, 10, 20},
    {PressStep::Info, 0, 0, 1, 0, 10, 20},  // counter cleared, position kept
    {PressStep::Move, 30, 40},
    {PressStep::Up, 0},
    {PressStep::Down, 0},
    {PressStep::Move, 50, 60},  // dragging does not move the press position
    {PressStep::Up, 0},
    {PressStep::Down, 0},
    {PressStep::Up, 0},
    {PressStep::Info, 0, 0, 0, 2, 50, 60},  // two presses; the last at (50, 60)
    {PressStep::Down, 1},
    {PressStep::Move, 70, 80},
    {PressStep::Down, 2},
    {PressStep::Down, 2},  // already down: no new press
    {PressStep::Info, 1, 0, 6, 1, 50, 60},
    {PressStep::Info, 2, 0, 6, 1, 70, 80},
    {PressStep::Info, 0, 0, 6, 0, 50, 60},  // other buttons leave the left counter alone
    {PressStep::Up, 1},
    {PressStep::Info, 2, 0, 4, 0, 70, 80},
    {PressStep::Up, 2},
    {PressStep::Info, 1, 0, 0, 0, 50, 60},
    {PressStep::Down, 7},  // no such button: ignored
    {PressStep::Info, 0, 0, 0, 0, 50, 60},
};

TEST_F(MouseDriverTest, PressInformationPerButton) {
  int Index = 0;
  for (const PressStep& Step : PressSteps) {
    SCOPED_TRACE(Index++);
    switch (Step.What) {
      case PressStep::Move:
        MouseFeedPosition(Step.A, Step.B);
        break;
      case PressStep::Down:
        MouseFeedButton(Step.A, true);
        break;
      case PressStep::Up:
        MouseFeedButton(Step.A, false);
        break;
      case PressStep::Info: {
        int Mask = -1, Count = -1, X = -1, Y = -1;
        MousePressInfo(Step.A, Mask, Count, X, Y);
        EXPECT_EQ(Mask, Step.Mask);
        EXPECT_EQ(Count, Step.Count);
        EXPECT_EQ(X, Step.X);
        EXPECT_EQ(Y, Step.Y);
        break;
      }
    }
  }
}

TEST_F(MouseDriverTest, PositionAndButtonsNow) {
  MouseFeedPosition(123, 456);
  MouseFeedButton(0, true);
  MouseFeedButton(2, true);
  int X = 0, Y = 0, Buttons = 0;
  MouseGetPosition(X, Y, Buttons);
  EXPECT_EQ(X, 123);
  EXPECT_EQ(Y, 456);
  EXPECT_EQ(Buttons, 5);
}

TEST_F(MouseDriverTest, LimitsKeepThePositionInside) {
  const struct {
    int MinX, MaxX, MinY, MaxY;  // limits as given (possibly swapped)
    int FeedX, FeedY;
    int X, Y;  // where the driver keeps it
  } Cases[] = {
      {0, 799, 0, 599, 800, 600, 799, 599},
      {0, 799, 0, 599, -5, -1, 0, 0},
      {0, 783, 0, 599, 790, 300, 783, 300},
      {100, 200, 50, 60, 150, 55, 150, 55},
      {100, 200, 50, 60, 10, 99, 100, 60},
      {200, 100, 60, 50, 500, 0, 200, 50},  // min above max: taken the other way round
      {300, 300, 20, 20, 0, 0, 300, 20},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(::testing::Message() << Case.MinX << ".." << Case.MaxX);
    MouseSetXLimits(Case.MinX, Case.MaxX);
    MouseSetYLimits(Case.MinY, Case.MaxY);
    MouseFeedPosition(Case.FeedX, Case.FeedY);
    int X = 0, Y = 0, Buttons = 0;
    MouseGetPosition(X, Y, Buttons);
    EXPECT_EQ(X, Case.X);
    EXPECT_EQ(Y, Case.Y);
    MouseSetPosition(Case.FeedX, Case.FeedY);  // function 4 clamps the same way
    MouseGetPosition(X, Y, Buttons);
    EXPECT_EQ(X, Case.X);
    EXPECT_EQ(Y, Case.Y);
  }
}

TEST_F(MouseDriverTest, NewLimitsPullThePositionIn) {
  MouseFeedPosition(700, 500);
  MouseSetXLimits(0, 639);
  MouseSetYLimits(0, 479);
  int X = 0, Y = 0, Buttons = 0;
  MouseGetPosition(X, Y, Buttons);
  EXPECT_EQ(X, 639);
  EXPECT_EQ(Y, 479);
}

TEST_F(MouseDriverTest, SetPositionMovesTheHostCursor) {
  MouseSetPosition(399, 299);
  MouseSetPosition(5000, 10);
  ASSERT_EQ(Host.Moves.size(), 2u);
  EXPECT_EQ(Host.Moves[0], std::make_pair(399, 299));
  EXPECT_EQ(Host.Moves[1], std::make_pair(799, 10));
  MouseFeedPosition(20, 20);  // the device moving is not the program moving it
  EXPECT_EQ(Host.Moves.size(), 2u);
}

TEST_F(MouseDriverTest, ResetCentresAndClearsCounters) {
  MouseFeedPosition(3, 4);
  MouseFeedButton(0, true);
  MouseFeedButton(0, false);
  MouseShowCursor();
  ASSERT_TRUE(MouseReset());
  int X = 0, Y = 0, Buttons = 0;
  MouseGetPosition(X, Y, Buttons);
  EXPECT_EQ(X, 319);  // no graphics open: the driver's 640 x 200 screen
  EXPECT_EQ(Y, 99);
  int Count = -1;
  MousePressInfo(0, Buttons, Count, X, Y);
  EXPECT_EQ(Count, 0);
  EXPECT_FALSE(MouseCursorVisible());
}

TEST_F(MouseDriverTest, NoMouseAnswersResetWithFalseAndDoesNoHarm) {
  MouseFeedPosition(40, 50);
  Machine().MousePresent = false;
  EXPECT_FALSE(MouseReset());
  int X = 0, Y = 0, Buttons = -1;
  MouseGetPosition(X, Y, Buttons);
  EXPECT_EQ(X, 40);  // reset refused: nothing changed
  EXPECT_EQ(Y, 50);
  EXPECT_EQ(Buttons, 0);
  MouseShowCursor();
  MouseHideCursor();
  MouseFeedButton(0, true);
  MouseFeedPosition(1, 1);
  int Count = -1;
  MousePressInfo(0, Buttons, Count, X, Y);
  EXPECT_EQ(Buttons, 0);
  EXPECT_EQ(Count, 0);
  EXPECT_FALSE(MouseCursorVisible());
  EXPECT_TRUE(Host.Moves.empty());
}

TEST_F(MouseDriverTest, CursorCounterShowsAtZero) {
  ASSERT_TRUE(MouseReset());
  const struct {
    bool Show;
    bool Visible;
  } Steps[] = {
      {true, true},    // -1 -> 0
      {true, true},    // stays at 0
      {false, false},  // -1
      {false, false},  // -2
      {true, false},   // -1: hides nest in the driver
      {true, true},    // 0
  };
  int Index = 0;
  for (const auto& Step : Steps) {
    SCOPED_TRACE(Index++);
    if (Step.Show)
      MouseShowCursor();
    else
      MouseHideCursor();
    EXPECT_EQ(MouseCursorVisible(), Step.Visible);
  }
}

// Until the program sets limits, the driver's limits are the whole screen of
// the mode that is on, whenever graphics were opened.
class MouseDriverOnScreenTest : public dravo::testing::ToolkitTest {};

TEST_F(MouseDriverOnScreenTest, DefaultLimitsFollowTheScreen) {
  int X = 0, Y = 0, Buttons = 0;
  MouseFeedPosition(790, 590);
  MouseGetPosition(X, Y, Buttons);
  EXPECT_EQ(X, 790);
  EXPECT_EQ(Y, 590);
  MouseFeedPosition(900, 700);
  MouseGetPosition(X, Y, Buttons);
  EXPECT_EQ(X, 799);
  EXPECT_EQ(Y, 599);
  MouseSetXLimits(0, 100);
  ASSERT_TRUE(MouseReset());  // a reset gives the whole screen back, and centres
  MouseGetPosition(X, Y, Buttons);
  EXPECT_EQ(X, 399);
  EXPECT_EQ(Y, 299);
  MouseFeedPosition(799, 0);
  MouseGetPosition(X, Y, Buttons);
  EXPECT_EQ(X, 799);
}

}  // namespace
}  // namespace dravo::platform
