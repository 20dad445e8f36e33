/// \file
/// Time: the time-of-day clock that advances 18.2 times a second, delays and
/// the display's vertical retrace at 70 Hz. Every wait blocks in the host.
#pragma once

#include <cstdint>

namespace dravo::platform {

/// Length of one clock tick (1/18.2 s) in microseconds, and the tick that
/// starts at or before a given time.
constexpr double TickMicros = 1e6 / 18.2;
int64_t TickStart(int64_t Tick);
int64_t TickAt(int64_t Micros);
/// The first tick that starts at or after a given time.
int64_t FirstTickFrom(int64_t Micros);

/// Clock ticks since the program started.
int64_t ClockTicks();
/// Time of day in hundredths of a second; it moves only when the clock ticks.
int64_t TimeOfDayHundredths();
void GetTime(int& Hour, int& Minute, int& Second, int& Hundredths);
/// Waits for the next clock tick (an input wait).
void WaitClockTick();
/// Waits Milliseconds (a passive wait).
void Delay(int Milliseconds);
/// Returns at the start of the next vertical retrace (a passive wait).
void WaitRetrace();

}  // namespace dravo::platform
