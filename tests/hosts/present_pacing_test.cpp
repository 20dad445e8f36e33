// When the real window and the web page repaint: every change at a wait,
// but a short passive wait (a retrace in the middle of drawing) shows only a
// change that has waited a while, unless the display must be repainted.
#include "hosts/present_pacing.h"

#include <gtest/gtest.h>

namespace dravo::platform {
namespace {

TEST(PresentPacing, TheRule) {
  const struct {
    bool Forced, Changed, Short;
    int64_t Waited;
    bool Want;
  } Cases[] = {
      {false, false, false, 0, false},      // nothing new
      {false, false, true, 100000, false},  // nothing new, however long
      {false, true, false, 0, true},        // a change at an ordinary wait: at once
      {false, true, true, 0, false},        // in the middle of drawing: not yet
      {false, true, true, 29999, false},
      {false, true, true, 30000, true},  // it has waited long enough
      {true, false, true, 0, true},      // exposed or resized: always
      {true, true, true, 0, true},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(PresentDue(C.Forced, C.Changed, C.Short, C.Waited), C.Want)
        << C.Forced << C.Changed << C.Short << " " << C.Waited;
}

TEST(PresentPacing, ShortWaitsArePassiveAndUnder20Ms) {
  const struct {
    WaitKind Kind;
    int64_t Until, Now;
    bool Want;
  } Cases[] = {
      {WaitKind::Passive, 1000, 0, true},
      {WaitKind::Passive, 19999, 0, true},
      {WaitKind::Passive, 20000, 0, false},
      {WaitKind::Input, 1000, 0, false},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(PresentPacing::ShortWait(C.Kind, C.Until, C.Now), C.Want) << C.Until;
}

// A sequence of waits: the time a change has waited counts from the first
// wait that saw it, and showing it starts the count afresh.
TEST(PresentPacing, AChangeWaitsFromTheFirstWaitThatSawIt) {
  PresentPacing Pacing;
  const struct {
    bool Short;
    int64_t Now;
    uint64_t Generation;
    bool Want;
    bool Shown;  // the host presents when due
  } Steps[] = {
      {true, 0, 1, true, true},         // the first wait paints the new display
      {true, 1000, 1, false, false},    // unchanged
      {true, 5000, 2, false, false},    // a change in the middle of drawing
      {true, 20000, 3, false, false},   // still drawing: 15 ms waited
      {true, 35000, 3, true, true},     // 30 ms after it was first seen
      {true, 40000, 4, false, false},   // the count starts afresh
      {false, 41000, 4, true, true},    // an ordinary wait shows it at once
      {true, 100000, 4, false, false},  // unchanged since
      {true, 100000, 5, false, false},  // first seen at 100 ms
      {false, 200000, 5, true, false},  // due, but the host did not present
      {true, 210000, 5, true, true},    // waiting since 100 ms: shown at a short wait
  };
  for (const auto& S : Steps) {
    EXPECT_EQ(Pacing.Due(S.Short, S.Now, S.Generation), S.Want) << S.Now;
    if (S.Shown) Pacing.Presented(S.Generation);
  }
}

TEST(PresentPacing, InvalidatedRepaintsEvenUnchanged) {
  PresentPacing Pacing;
  Pacing.Presented(7);
  EXPECT_FALSE(Pacing.Due(true, 0, 7));
  Pacing.Invalidate();
  EXPECT_TRUE(Pacing.Due(true, 0, 7));
  Pacing.Presented(7);
  EXPECT_FALSE(Pacing.Due(false, 0, 7));
}

}  // namespace
}  // namespace dravo::platform
