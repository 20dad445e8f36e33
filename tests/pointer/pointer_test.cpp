// The software pointer: acceleration, clamps, freeze, show and hide, the
// save-under, the shapes on the screen and the button follow-up.
#include "dravo/pointer/pointer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dravo/graphics/graph.h"
#include "dravo/machine/machine.h"
#include "dravo/machine/mouse_driver.h"
#include "dravo/script/headless_script.h"
#include "dravo/windows/windows.h"
#include "support/screen_pattern.h"
#include "support/test_env.h"

namespace dravo {
namespace {

namespace gfx = platform;

constexpr int Cyan = 3;
constexpr int Black = 0;
constexpr int White = 15;

std::vector<uint8_t> ScreenBytes() {
  const gfx::Framebuffer Fb = gfx::Screen();
  return std::vector<uint8_t>(Fb.Pixels, Fb.Pixels + Fb.Width * Fb.Height);
}

std::pair<int, int> DriverPosition() {
  int X = 0, Y = 0, Buttons = 0;
  gfx::MouseGetPosition(X, Y, Buttons);
  return {X, Y};
}

// The pointer as start-up leaves it, but released: software pointer, limits
// of the whole screen, arrow at the centre.
class PointerTest : public testing::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    SavedMachine = gfx::Machine();
    ASSERT_TRUE(InitMouse());
    SetPointerLimits(0, 0, ScreenMaxX, ScreenMaxY);
    SetSoftwarePointer(true);
  }
  void TearDown() override {
    gfx::Machine() = SavedMachine;
    ToolkitTest::TearDown();
  }
  // The driver reports (X, Y); one pointer step takes it in.
  void StepTo(int X, int Y) {
    gfx::MouseFeedPosition(X, Y);
    UpdatePointer();
  }
  void RunScript(const std::string& Text) {
    std::vector<gfx::ScriptCommand> Commands;
    gfx::ScriptError Error;
    ASSERT_TRUE(gfx::ParseScript(Text, Commands, Error)) << Error.Line << ": " << Error.Reason;
    Host->SetScript(std::move(Commands));
  }
  gfx::MachineConfig SavedMachine;
};

TEST(AcceleratedCoordinate, StepsOfFifteenOrMoreGrowWithTheirSquare) {
  struct Case {
    int16_t Drawn, New, Expected;
  };
  static const Case Cases[] = {
      {100, 100, 100},  // no move
      {100, 114, 114},  // 14: unchanged
      {100, 86, 86},    // -14: unchanged
      {100, 115, 115},  // 15 stays 15
      {100, 116, 117},  // 256 / 15 = 17.07
      {100, 120, 127},  // 400 / 15 = 26.67
      {100, 130, 160},  // 900 / 15 = 60
      {100, 80, 73},    // -20 -> -27
      {100, 70, 40},    // -30 -> -60
      {0, 17, 19},      // 289 / 15 = 19.27
      {50, 68, 72},     // 324 / 15 = 21.6
  };
  for (const Case& C : Cases)
    EXPECT_EQ(AcceleratedCoordinate(C.Drawn, C.New), C.Expected)
        << "from " << C.Drawn << " to " << C.New;
}

TEST(AcceleratedCoordinate, HugeStepsSaturateInsteadOfWrapping) {
  EXPECT_EQ(AcceleratedCoordinate(0, 30000), INT16_MAX);
  EXPECT_EQ(AcceleratedCoordinate(0, -30000), INT16_MIN);
}

TEST_F(PointerTest, InitMouseCentresTheArrow) {
  EXPECT_EQ(PointerState, ArrowPointer);
  EXPECT_EQ(MouseX, 399);
  EXPECT_EQ(MouseY, 299);
  EXPECT_EQ(PointerDrawnX, 399);
  EXPECT_EQ(PointerDrawnY, 299);
  EXPECT_EQ(DriverPosition(), std::make_pair(399, 299));
}

TEST_F(PointerTest, InitMouseWithoutMouseChangesNothing) {
  ResetPointerState();
  gfx::Machine().MousePresent = false;
  MouseX = 123;
  MouseY = 45;
  PointerState = TextPointer;
  EXPECT_FALSE(InitMouse());
  EXPECT_EQ(MouseX, 123);
  EXPECT_EQ(MouseY, 45);
  EXPECT_EQ(PointerState, TextPointer);
  EXPECT_EQ(PointerImage[0][0], PointerTransparent);  // no shape loaded either
}

TEST_F(PointerTest, VisiblePointerAcceleratesEachAxisOnItsOwn) {
  ShowPointer();
  StepTo(399 + 20, 299 + 14);  // x accelerated, y not
  EXPECT_TRUE(PointerMoved);
  EXPECT_EQ(MouseX, 399 + 27);
  EXPECT_EQ(MouseY, 299 + 14);
  EXPECT_EQ(PointerDrawnX, MouseX);
  EXPECT_EQ(PointerDrawnY, MouseY);
  // The driver continues from the accelerated position.
  EXPECT_EQ(DriverPosition(), std::make_pair(399 + 27, 299 + 14));
  StepTo(MouseX - 14, MouseY - 16);
  EXPECT_EQ(MouseX, 399 + 27 - 14);
  EXPECT_EQ(MouseY, 299 + 14 - 17);
}

TEST_F(PointerTest, WithoutAccelerationTheVisiblePointerStandsWhereTheDriverIs) {
  // As in the real window, whose cursor the desktop has accelerated already.
  gfx::Machine().PointerAcceleration = false;
  ShowPointer();
  const struct {
    int ToX, ToY;  // where the driver is after one tick
    int X, Y;      // where the pointer must stand
  } Steps[] = {
      {399 + 27, 299, 399 + 27, 299},  // would be 49 with acceleration
      {160, 88, 160, 88},              // would be thrown to (0, 0)
      {900, 700, 783, 599},            // the limits still hold
      {783 - 40, 599 - 40, 743, 559},
  };
  for (const auto& S : Steps) {
    SCOPED_TRACE(::testing::Message() << "to (" << S.ToX << ", " << S.ToY << ")");
    StepTo(S.ToX, S.ToY);
    EXPECT_EQ(MouseX, S.X);
    EXPECT_EQ(MouseY, S.Y);
    EXPECT_EQ(DriverPosition(), std::make_pair(S.X, S.Y));  // nothing handed back
    EXPECT_EQ(gfx::GetPixel(S.X, S.Y), Black);              // the arrow's tip is there
  }
}

TEST_F(PointerTest, HiddenPointerTakesThePositionAsItIs) {
  StepTo(399 + 30, 299 - 30);
  EXPECT_TRUE(PointerMoved);
  EXPECT_EQ(MouseX, 399 + 30);
  EXPECT_EQ(MouseY, 299 - 30);
}

TEST_F(PointerTest, DriverCursorTakesThePositionAsItIs) {
  SetSoftwarePointer(false);
  ShowPointer();
  StepTo(399 + 30, 299 + 30);
  EXPECT_EQ(MouseX, 399 + 30);
  EXPECT_EQ(MouseY, 299 + 30);
}

TEST_F(PointerTest, LimitsKeepTheImageWidthShortOfTheRightEdge) {
  EXPECT_EQ(PointerMaxX, 783);
  EXPECT_EQ(PointerMaxY, 599);
  ShowPointer();
  // The driver itself stops at its limits.
  StepTo(1000, 1000);
  EXPECT_EQ(DriverPosition().first, MouseX);
  // Accelerated far beyond the edge: the clamp holds x at 783, y reaches 599.
  for (int Step = 0; Step < 5; ++Step) StepTo(MouseX + 40, MouseY + 40);
  EXPECT_EQ(MouseX, 783);
  EXPECT_EQ(MouseY, 599);
  for (int Step = 0; Step < 10; ++Step) StepTo(MouseX - 60, MouseY - 60);
  EXPECT_EQ(MouseX, 0);
  EXPECT_EQ(MouseY, 0);
}

TEST_F(PointerTest, ClampAppliesToAcceleratedStepsInsideSmallerLimits) {
  SetPointerLimits(100, 50, 300, 200);
  EXPECT_EQ(PointerMaxX, 284);
  SetMousePosition(200, 100);
  ShowPointer();
  StepTo(250, 150);  // +50 becomes +167 on each axis
  EXPECT_EQ(MouseX, 284);
  EXPECT_EQ(MouseY, 200);
  StepTo(200, 100);  // -84 and -100, accelerated far below the minimum
  EXPECT_EQ(MouseX, 100);
  EXPECT_EQ(MouseY, 50);
}

TEST_F(PointerTest, ReleasingAFreezeReturnsToTheSavedPositionAndTellsTheDriver) {
  SetMousePosition(200, 150);
  MouseX = 200;
  MouseY = 150;
  FreezePointer(true);
  EXPECT_TRUE(PointerFrozen);
  gfx::MouseFeedPosition(500, 400);  // the hand moved meanwhile
  MouseX = 500;
  MouseY = 400;
  FreezePointer(false);
  EXPECT_FALSE(PointerFrozen);
  EXPECT_EQ(MouseX, 200);
  EXPECT_EQ(MouseY, 150);
  EXPECT_EQ(DriverPosition(), std::make_pair(200, 150));
}

TEST_F(PointerTest, ShowAndHideDoNotNest) {
  struct Case {
    const char* Requests;  // S show, H hide, in order
    bool Visible;
  };
  static const Case Cases[] = {
      {"S", true}, {"H", false}, {"HHS", true}, {"SSH", false}, {"SHSS", true}, {"HSHH", false},
  };
  testing::PaintPattern();
  const std::vector<uint8_t> Before = ScreenBytes();
  for (bool Software : {true, false}) {
    SetSoftwarePointer(Software);
    for (const Case& C : Cases) {
      for (const char* R = C.Requests; *R; ++R) (*R == 'S') ? ShowPointer() : HidePointer();
      EXPECT_EQ(PointerVisible, C.Visible) << C.Requests << (Software ? " software" : " driver");
      if (!Software) {
        EXPECT_EQ(gfx::MouseCursorVisible(), C.Visible) << C.Requests << " driver cursor";
        EXPECT_EQ(ScreenBytes(), Before) << "the driver cursor draws nothing";
      }
      HidePointer();
      EXPECT_EQ(ScreenBytes(), Before) << C.Requests << ": hiding gives the screen back";
    }
  }
}

TEST_F(PointerTest, HidingRestoresTheScreenExactly) {
  testing::PaintPattern();
  const std::vector<uint8_t> Before = ScreenBytes();
  ShowPointer();
  EXPECT_NE(ScreenBytes(), Before);
  HidePointer();
  EXPECT_EQ(ScreenBytes(), Before);
  // Also after moves, near the edges, and across a shape change.
  ShowPointer();
  StepTo(10, 10);
  StepTo(783, 599);  // the saved square reaches below the last row
  SetMoveShape();
  StepTo(700, 590);
  HidePointer();
  EXPECT_EQ(ScreenBytes(), Before);
}

TEST_F(PointerTest, FrozenPointerIgnoresShowAndHide) {
  testing::PaintPattern();
  FreezePointer(true);
  const std::vector<uint8_t> Hidden = ScreenBytes();
  ShowPointer();
  EXPECT_FALSE(PointerVisible);
  EXPECT_EQ(ScreenBytes(), Hidden);
  FreezePointer(false);
  ShowPointer();
  const std::vector<uint8_t> Shown = ScreenBytes();
  FreezePointer(true);
  HidePointer();
  HidePointer();
  EXPECT_TRUE(PointerVisible);
  EXPECT_EQ(ScreenBytes(), Shown);
}

TEST_F(PointerTest, PointerStandingStillRedrawsNothing) {
  ShowPointer();
  const std::vector<uint8_t> Before = ScreenBytes();
  const uint64_t Generation = gfx::ScreenGeneration();
  UpdatePointer();
  UpdatePointer();
  EXPECT_FALSE(PointerMoved);
  EXPECT_EQ(gfx::ScreenGeneration(), Generation);
  EXPECT_EQ(ScreenBytes(), Before);
}

TEST_F(PointerTest, ShowWithoutMouseDoesNoHarm) {
  ResetPointerState();
  gfx::Machine().MousePresent = false;
  gfx::MouseDriverPowerOn();
  const std::vector<uint8_t> Before = ScreenBytes();
  ShowPointer();
  HidePointer();
  ShowPointer();
  EXPECT_TRUE(PointerVisible);
  EXPECT_FALSE(gfx::MouseCursorVisible());
  EXPECT_EQ(ScreenBytes(), Before);
}

// Each shape drawn at the hot spot: rows typed out from the drawings, K
// black, W white, '.' the background that must show through.
TEST_F(PointerTest, ShapesAreDrawnWithTheirTopLeftAtThePointerPosition) {
  struct Row {
    int Number;
    const char* Pixels;
  };
  struct Case {
    void (*Load)();
    const char* Name;
    std::vector<Row> Rows;
  };
  const Case Cases[] = {
      {SetArrowShape,
       "arrow",
       {{0, "KKKKKKKKKK......"},
        {6, "KWWKWWWWWK......"},
        {9, "K.....KWWWWWK..."},
        {12, ".........K......"},
        {15, "................"}}},
      {SetTextShape,
       "text",
       {{0, "...KKKKKKKKK...."},
        {2, "...KKKKWKKKK...."},
        {8, "......KWK......."},
        {14, "...KWWWWWWWK...."}}},
      {SetMoveShape,
       "move",
       {{0, ".......K........"},
        {4, "...KWWWKWWWK...."},
        {7, "KWWWK.....KWWWK."},
        {10, "..KWWWK.KWWWK..."},
        {15, ".......K........"}}},
  };
  const int X = 100, Y = 120;
  for (const Case& C : Cases) {
    gfx::SetFillStyle(gfx::SolidFill, Cyan);
    gfx::Bar(0, 0, ScreenMaxX, ScreenMaxY);
    SetMoveShape();  // a new shape replaces the old one whole
    C.Load();
    MouseX = X;
    MouseY = Y;
    DrawPointer();
    for (const Row& R : C.Rows) {
      for (int Column = 0; Column < 16; ++Column) {
        const char Cell = R.Pixels[Column];
        const int Expected = Cell == 'K' ? Black : Cell == 'W' ? White : Cyan;
        EXPECT_EQ(gfx::GetPixel(X + Column, Y + R.Number), Expected)
            << C.Name << " row " << R.Number << " column " << Column;
      }
    }
    // The seventeenth column and row belong to the save-under only.
    for (int I = 0; I <= 16; ++I) {
      EXPECT_EQ(gfx::GetPixel(X + 16, Y + I), Cyan) << C.Name;
      EXPECT_EQ(gfx::GetPixel(X + I, Y + 16), Cyan) << C.Name;
    }
    EXPECT_EQ(PointerSaveUnder.size(), gfx::ImageSize(0, 0, 16, 16));
  }
}

TEST_F(PointerTest, ReadButtonsFollowsThePointerUntilTheRelease) {
  SetMousePosition(100, 100);
  MouseX = 100;
  MouseY = 100;
  ShowPointer();
  RunScript("press left\nwait 1\nmove 150 120\nwait 1\nrelease left\n");
  ReadButtons();
  EXPECT_EQ(ClickButton, 1);
  EXPECT_EQ(MouseX, 150);
  EXPECT_EQ(MouseY, 120);
  EXPECT_EQ(PressX, 100);
  EXPECT_EQ(PressY, 100);
  // The pointer was drawn where the movement ended: the arrow's tip.
  EXPECT_EQ(gfx::GetPixel(150, 120), Black);
  EXPECT_EQ(gfx::GetPixel(151, 121), White);
}

TEST_F(PointerTest, ReadButtonsKeepsTheMaskOfTheLastMomentAButtonWasDown) {
  ShowPointer();
  RunScript("press left\nwait 1\npress right\nwait 2\nrelease left\nwait 2\nrelease right\n");
  ReadButtons();
  EXPECT_EQ(ClickButton, 2);
}

// The plain loop the program runs on an empty screen: a glide arrives exactly
// (steps of at most 14 pixels are never accelerated), a jump is accelerated.
TEST_F(PointerTest, GlideArrivesExactlyAndAJumpIsAccelerated) {
  auto Step = [] {
    FreezePointer(false);
    ShowPointer();
    ReadButtons();
  };
  // 399 - 100 = 299 pixels: 22 steps of at most 14, then two ticks to spare.
  RunScript("move 100 100\nwait 2\n");
  for (int I = 0; I < 30; ++I) Step();
  EXPECT_EQ(MouseX, 100);
  EXPECT_EQ(MouseY, 100);
  EXPECT_EQ(gfx::GetPixel(100, 100), Black);
  EXPECT_EQ(gfx::GetPixel(101, 101), White);
  RunScript("jump 120 100\nwait 2\n");
  for (int I = 0; I < 3; ++I) Step();
  EXPECT_EQ(MouseX, 127);
  EXPECT_EQ(MouseY, 100);
  EXPECT_EQ(gfx::GetPixel(127, 100), Black);
}

TEST_F(PointerTest, ReadButtonsNeverClearsAPendingClick) {
  ClickButton = 4;
  ReadButtons();  // no button down: one step
  EXPECT_EQ(ClickButton, 4);
}

}  // namespace
}  // namespace dravo
