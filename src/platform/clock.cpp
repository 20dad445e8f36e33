// The clock, delays and the vertical retrace, on the host's time. Tick k of
// the 18.2 Hz clock starts at floor(k * 10^7 / 182) microseconds and retrace
// k of the 70 Hz display at floor(k * 10^6 / 70); both are computed in exact
// integers so that scripted times and the program's ticks agree to the
// microsecond.
//
// The time of day starts at 00:00:00.00 when the program starts (a fixed
// origin keeps headless runs reproducible) and moves only when the clock ticks.
#include "platform/clock.h"

#include "platform/host.h"

namespace dravo::platform {

namespace {
constexpr int64_t HundredthsPerDay = 24LL * 60 * 60 * 100;

// floor(A / B) for B > 0, also for negative A.
int64_t FloorDiv(int64_t A, int64_t B) {
  int64_t Q = A / B;
  if ((A % B != 0) && (A < 0)) --Q;
  return Q;
}

int64_t RetraceStart(int64_t K) {
  return FloorDiv(K * 1000000, 70);
}

// The last retrace that starts at or before Micros.
int64_t RetraceAt(int64_t Micros) {
  int64_t K = FloorDiv(Micros * 70, 1000000);
  while (RetraceStart(K + 1) <= Micros) ++K;
  while (RetraceStart(K) > Micros) --K;
  return K;
}

void WaitFor(int64_t Until, WaitKind Kind) {
  CheckPendingSignal();
  CurrentHost().WaitUntil(Until, Kind);
  CheckPendingSignal();
}
}  // namespace

int64_t TickStart(int64_t Tick) {
  return FloorDiv(Tick * 10000000, 182);
}

int64_t TickAt(int64_t Micros) {
  int64_t K = FloorDiv(Micros * 182, 10000000);
  while (TickStart(K + 1) <= Micros) ++K;
  while (TickStart(K) > Micros) --K;
  return K;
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
  WaitFor(RetraceStart(RetraceAt(Now) + 1), WaitKind::Passive);
}

}  // namespace dravo::platform
