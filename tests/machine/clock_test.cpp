// The clock: tick boundaries, time of day in tick steps, delays and the
// 70 Hz retrace, all on the headless host's virtual time.
#include "dravo/machine/clock.h"

#include <csignal>

#include "support/headless_fixture.h"

namespace dravo::platform {
namespace {

class ClockTest : public HeadlessFixture {};

TEST(ClockTicks, BoundariesAreExactIntegers) {
  const struct {
    int64_t Tick, Micros;
  } Cases[] = {{0, 0},       {1, 54945},      {2, 109890},         {3, 164835},
               {18, 989010}, {182, 10000000}, {67769, 3723571428}, {-1, -54946}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Tick);
    EXPECT_EQ(TickStart(Case.Tick), Case.Micros);
    EXPECT_EQ(TickAt(Case.Micros), Case.Tick);
    EXPECT_EQ(TickAt(Case.Micros - 1), Case.Tick - 1);
  }
  // 18.2 ticks a second, however far out.
  EXPECT_EQ(TickStart(182LL * 8640), 86400LL * 1000000);  // one day
}

TEST_F(ClockTest, WaitClockTickEndsAtTheNextBoundary) {
  EXPECT_EQ(ClockTicks(), 0);
  WaitClockTick();
  EXPECT_EQ(Host.NowMicros(), 54945);
  Delay(20);  // into the middle of tick 1
  EXPECT_EQ(ClockTicks(), 1);
  WaitClockTick();
  EXPECT_EQ(Host.NowMicros(), 109890);
  for (int I = 0; I < 180; ++I) WaitClockTick();
  EXPECT_EQ(ClockTicks(), 182);
  EXPECT_EQ(Host.NowMicros(), 10000000);
}

TEST_F(ClockTest, DelayMovesTimeByItsMilliseconds) {
  Delay(1500);
  EXPECT_EQ(Host.NowMicros(), 1500000);
  Delay(0);
  Delay(-5);
  EXPECT_EQ(Host.NowMicros(), 1500000);
  Delay(1);
  EXPECT_EQ(Host.NowMicros(), 1501000);
}

TEST_F(ClockTest, RetraceComesSeventyTimesASecond) {
  WaitRetrace();
  EXPECT_EQ(Host.NowMicros(), 14285);
  WaitRetrace();  // strictly after a retrace start: the next one
  EXPECT_EQ(Host.NowMicros(), 28571);
  Delay(1);
  WaitRetrace();
  EXPECT_EQ(Host.NowMicros(), 42857);
  for (int I = 3; I < 70; ++I) WaitRetrace();
  EXPECT_EQ(Host.NowMicros(), 1000000);
}

TEST_F(ClockTest, TimeOfDayMovesOnlyWithTicks) {
  EXPECT_EQ(TimeOfDayHundredths(), 0);
  Delay(54);  // still tick 0
  EXPECT_EQ(TimeOfDayHundredths(), 0);
  Delay(1);  // 55 ms: tick 1 began at 54.945 ms
  EXPECT_EQ(TimeOfDayHundredths(), 5);
  Delay(50);
  EXPECT_EQ(TimeOfDayHundredths(), 5);
  WaitClockTick();
  EXPECT_EQ(TimeOfDayHundredths(), 10);
  WaitClockTick();
  EXPECT_EQ(TimeOfDayHundredths(), 16);
  // Each tick is 5 or 6 hundredths, so the two-hundredths wait of the
  // pointer always ends at the next tick.
  int64_t Before = TimeOfDayHundredths();
  for (int I = 0; I < 400; ++I) {
    WaitClockTick();
    const int64_t After = TimeOfDayHundredths();
    EXPECT_GE(After - Before, 5);
    EXPECT_LE(After - Before, 6);
    Before = After;
  }
}

TEST_F(ClockTest, GetTimeSplitsTheTimeOfDay) {
  Host.WaitUntil(TickStart(67769) + 30000, WaitKind::Passive);  // inside tick 67769
  int Hour = -1, Minute = -1, Second = -1, Hundredths = -1;
  GetTime(Hour, Minute, Second, Hundredths);
  EXPECT_EQ(Hour, 1);
  EXPECT_EQ(Minute, 2);
  EXPECT_EQ(Second, 3);
  EXPECT_EQ(Hundredths, 57);
  // A day later the clock has wrapped round to the same time.
  Host.WaitUntil(TickStart(67769) + 86400LL * 1000000 + 30000, WaitKind::Passive);
  GetTime(Hour, Minute, Second, Hundredths);
  EXPECT_EQ(Hour, 1);
  EXPECT_EQ(Minute, 2);
}

TEST_F(ClockTest, SignalEndsTheProgramAtTheNextWait) {
  PendingSignal = SIGINT;
  EXPECT_EQ(EndStatus([] { Delay(10); }), 128 + SIGINT);
  EXPECT_EQ(PendingSignal, 0);
  EXPECT_EQ(Host.NowMicros(), 0);
  PendingSignal = SIGTERM;
  EXPECT_EQ(EndStatus([] { WaitClockTick(); }), 128 + SIGTERM);
  PendingSignal = SIGTERM;
  EXPECT_EQ(EndStatus([] { WaitRetrace(); }), 128 + SIGTERM);
}

TEST_F(ClockTest, SignalHandlerOnlyRecordsTheSignal) {
  struct sigaction Old[2];
  sigaction(SIGINT, nullptr, &Old[0]);
  sigaction(SIGTERM, nullptr, &Old[1]);
  InstallSignalHandlers();
  std::raise(SIGTERM);  // would end the test program without our handler
  EXPECT_EQ(PendingSignal, SIGTERM);
  EXPECT_EQ(EndStatus([] { CheckPendingSignal(); }), 128 + SIGTERM);
  EXPECT_EQ(EndStatus([] { CheckPendingSignal(); }), -1);
  sigaction(SIGINT, &Old[0], nullptr);
  sigaction(SIGTERM, &Old[1], nullptr);
}

}  // namespace
}  // namespace dravo::platform
