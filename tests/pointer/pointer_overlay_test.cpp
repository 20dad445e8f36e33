// What the pointer tells the hosts: between ticks a host shows a copy of the
// framebuffer with the pointer moved to where the hand is. That copy must be
// exactly the screen the next tick draws, wherever the hand goes, whatever
// lies under the pointer and whatever its shape.
#include <gtest/gtest.h>

#include <vector>

#include "dravo/graphics/graph.h"
#include "dravo/machine/machine.h"
#include "dravo/machine/mouse_driver.h"
#include "dravo/pointer/pointer.h"
#include "dravo/windows/windows.h"
#include "hosts/hand_pointer.h"
#include "machine/pointer_overlay.h"
#include "support/test_env.h"

namespace dravo {
namespace {

namespace gfx = platform;

std::vector<uint8_t> ScreenBytes() {
  const gfx::Framebuffer Fb = gfx::Screen();
  return std::vector<uint8_t>(Fb.Pixels, Fb.Pixels + Fb.Width * Fb.Height);
}

class PointerOverlayTest : public testing::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    SavedMachine = gfx::Machine();
    gfx::Machine().PointerAcceleration = false;  // as in the window: the hand is the position
    ASSERT_TRUE(InitMouse());
    SetPointerLimits(0, 0, ScreenMaxX, ScreenMaxY);
    SetSoftwarePointer(true);
    // A background that differs from pixel to pixel, so a wrong save-under shows.
    const gfx::Framebuffer Fb = gfx::Screen();
    for (int Y = 0; Y < Fb.Height; ++Y)
      for (int X = 0; X < Fb.Width; ++X) gfx::PutPixel(X, Y, (X * 7 + Y * 3) % 16);
  }
  void TearDown() override {
    gfx::Machine() = SavedMachine;
    ToolkitTest::TearDown();
  }
  // What a host at the display's rate shows with the hand at (X, Y), at a
  // clock-tick wait; the framebuffer itself when the pointer stays.
  std::vector<uint8_t> ShownWithHandAt(int X, int Y) {
    gfx::HandPointer Hand;
    Hand.HandAt(X, Y);
    Hand.TickWait(true);
    const auto At = Hand.Target(gfx::PointerRate::Display, gfx::DrawnPointer(), false);
    if (!At) return ScreenBytes();
    std::vector<uint8_t> Out;
    gfx::ComposeMovedPointer(gfx::Screen(), gfx::DrawnPointer(), *At, Out);
    return Out;
  }
  gfx::MachineConfig SavedMachine;
};

TEST_F(PointerOverlayTest, TheHostShowsWhatTheNextTickDraws) {
  ShowPointer();
  const struct {
    int HandX, HandY;
    void (*Shape)();
  } Steps[] = {
      {420, 310, SetArrowShape},  // a small move
      {100, 50, SetArrowShape},   // a jump
      {100, 50, SetArrowShape},   // no move at all
      {101, 50, SetTextShape},    // the shape changed since the last draw
      {900, 700, SetMoveShape},   // beyond the limits: clamped, the bottom rows cut off
      {-40, -40, SetArrowShape},  // beyond the top left
      {5, 8, SetArrowShape},      // overlapping where it was drawn
  };
  for (const auto& S : Steps) {
    SCOPED_TRACE(::testing::Message() << "hand at (" << S.HandX << ", " << S.HandY << ")");
    S.Shape();
    const std::vector<uint8_t> Shown = ShownWithHandAt(S.HandX, S.HandY);
    gfx::MouseFeedPosition(S.HandX, S.HandY);
    UpdatePointer();
    EXPECT_TRUE(Shown == ScreenBytes());
  }
}

TEST_F(PointerOverlayTest, TheHostMovesOnlyAPointerTheNextTickRedraws) {
  // Hidden, frozen hidden, or the driver's own cursor: the tick draws nothing.
  EXPECT_FALSE(gfx::DrawnPointer().Follows);
  ShowPointer();
  EXPECT_TRUE(gfx::DrawnPointer().Follows);
  EXPECT_EQ(gfx::DrawnPointer().DrawnX, 399);
  HidePointer();
  EXPECT_FALSE(gfx::DrawnPointer().Follows);
  FreezePointer(true);
  ShowPointer();  // refused while frozen
  EXPECT_FALSE(gfx::DrawnPointer().Follows);
  FreezePointer(false);
  SetSoftwarePointer(false);
  ShowPointer();
  EXPECT_FALSE(gfx::DrawnPointer().Follows);
  ResetPointerState();
  EXPECT_FALSE(gfx::DrawnPointer().Follows);
}

TEST(HandPointer, MovesAheadOnlyAtATickWaitAtTheDisplaysRate) {
  gfx::PointerOverlay Overlay;
  Overlay.Follows = true;
  Overlay.DrawnX = 10;
  Overlay.DrawnY = 20;
  Overlay.MaxX = 100;
  Overlay.MaxY = 80;
  const struct {
    bool HaveHand;
    int X, Y;
    bool TickWait;
    gfx::PointerRate Rate;
    bool Follows, Accelerated;
    bool Moves;
    int WantX, WantY;
  } Cases[] = {
      {true, 50, 60, true, gfx::PointerRate::Display, true, false, true, 50, 60},
      {true, 500, -5, true, gfx::PointerRate::Display, true, false, true, 100, 0},  // clamped
      {true, 10, 20, true, gfx::PointerRate::Display, true, false, false, 0, 0},  // where drawn
      {true, 500, 20, true, gfx::PointerRate::Display, true, false, true, 100, 20},
      {false, 50, 60, true, gfx::PointerRate::Display, true, false, false, 0, 0},  // no hand yet
      {true, 50, 60, false, gfx::PointerRate::Display, true, false, false, 0, 0},  // key wait
      {true, 50, 60, true, gfx::PointerRate::Tick, true, false, false, 0, 0},
      {true, 50, 60, true, gfx::PointerRate::Display, false, false, false, 0, 0},  // hidden
      {true, 50, 60, true, gfx::PointerRate::Display, true, true, false, 0, 0},  // accelerated
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(::testing::Message() << "hand (" << C.X << ", " << C.Y << ")");
    gfx::HandPointer Hand;
    if (C.HaveHand) Hand.HandAt(C.X, C.Y);
    Hand.TickWait(C.TickWait);
    Overlay.Follows = C.Follows;
    const auto At = Hand.Target(C.Rate, Overlay, C.Accelerated);
    ASSERT_EQ(At.has_value(), C.Moves);
    if (At) {
      EXPECT_EQ(*At, (gfx::FramePoint{C.WantX, C.WantY}));
    }
  }
}

}  // namespace
}  // namespace dravo
