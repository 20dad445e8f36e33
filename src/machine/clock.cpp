// The clock, delays and the vertical retrace, on the host's time. Tick k of
// the 18.2 Hz clock starts at floor(k * 10^7 / 182) microseconds and retrace
// k of the 70 Hz display at floor(k * 10^6 / 70); both are computed in exact
// integers so that scripted times and the program's ticks agree to the
// microsecond.
//
// The time of day starts at 00:00:00.00 when the program starts (a fixed
// origin keeps headless runs reproducible) and moves only when the clock ticks.
#include "dravo/machine/clock.h"

#include "dravo/machine/host.h"

namespace dravo::platform {

namespace {
constexpr int64_t HundredthsPerDay = 24LL * 60 * 60 * 100;

// floor(A / B) for B > 0, also for negative A.
int64_t FloorDiv(int64_t A, int64_t B) {
  int64_t Q = A / B;
  if ((A % B != 0) && (A < 0)) --Q;
  return Q;
}

// A periodic event that happens Per times in Span microseconds: when event K
// starts, and the last event that starts at or before Micros.
struct Periodic {
  int64_t Per, Span;
  int64_t Start(int64_t K) const { return FloorDiv(K * Span, Per); }
  int64_t At(int64_t Micros) const {
    int64_t K = FloorDiv(Micros * Per, Span);
    while (Start(K + 1) <= Micros) ++K;
    while (Start(K) > Micros) --K;
    return K;
  }
};
constexpr Periodic Ticks{182, 10000000};   // 18.2 Hz
constexpr Periodic Retraces{70, 1000000};  // 70 Hz

void WaitFor(int64_t Until, WaitKind Kind) {
  CheckPendingSignal();
  CurrentHost().WaitUntil(Until, Kind);
  CheckPendingSignal();
}
}  // namespace

int64_t TickStart(int64_t Tick) {
  return Ticks.Start(Tick);
}

int64_t TickAt(int64_t Micros) {
  return Ticks.At(Micros);
}

int64_t FirstTickFrom(int64_t Micros) {
  const int64_t Tick = TickAt(Micros);
  return TickStart(Tick) < Micros ? Tick + 1 : Tick;
}

int64_t ClockTicks() {
  return TickAt(CurrentHost().NowMicros());
}

int64_t TimeOfDayHundredths() {
  const int64_t TickTime = TickStart(ClockTicks());
  return FloorDiv(TickTime, 10000) % HundredthsPerDay;
}

void GetTime(int& Hour, int& Minute, int& Second, int& Hundredths) {
  int64_t T = TimeOfDayHundredths();
  Hundredths = static_cast<int>(T % 100);
  T /= 100;
  Second = static_cast<int>(T % 60);
  T /= 60;
  Minute = static_cast<int>(T % 60);
  Hour = static_cast<int>(T / 60);
}

void WaitClockTick() {
  WaitFor(TickStart(ClockTicks() + 1), WaitKind::Input);
}

void Delay(int Milliseconds) {
  const int64_t Now = CurrentHost().NowMicros();
  WaitFor(Now + static_cast<int64_t>(Milliseconds > 0 ? Milliseconds : 0) * 1000,
          WaitKind::Passive);
}

void WaitRetrace() {
  const int64_t Now = CurrentHost().NowMicros();
  WaitFor(Retraces.Start(Retraces.At(Now) + 1), WaitKind::Passive);
}

}  // namespace dravo::platform
