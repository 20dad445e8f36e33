// Timing helpers shared by the benchmarks: thread CPU time, best of several
// rounds, and the machine's own limits (memset, memcpy) measured the same way,
// so ratios survive a busy machine.
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "dravo/graphics/graph.h"
#include "dravo/machine/host.h"

namespace dravo::bench {

// CPU time of this thread, so that other processes do not skew the ratios.
inline double CpuSeconds() {
  timespec Now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
  return double(Now.tv_sec) + double(Now.tv_nsec) * 1e-9;
}

// CPU nanoseconds per call of Operation, best of a few rounds of Reps calls.
template <typename F>
double BestNanos(int Reps, F&& Operation) {
  double Best = 1e30;
  for (int Round = 0; Round < 5; ++Round) {
    const double Start = CpuSeconds();
    for (int I = 0; I < Reps; ++I) {
      Operation();
      benchmark::ClobberMemory();
    }
    Best = std::min(Best, (CpuSeconds() - Start) * 1e9 / Reps);
  }
  return Best;
}

// Enough repetitions to move about 16 MB when each touches Bytes bytes.
inline int RepsFor(size_t Bytes) {
  return int(std::max<size_t>(16, (size_t(1) << 24) / std::max<size_t>(Bytes, 1)));
}

// CPU nanoseconds per memset (or memcpy) of Bytes bytes.
inline double ReferenceNanos(size_t Bytes, bool Copy) {
  std::vector<uint8_t> From(Bytes, 1), To(Bytes, 0);
  int Fill = 0;
  return BestNanos(RepsFor(Bytes), [&] {
    if (Copy)
      std::memcpy(To.data(), From.data(), Bytes);
    else
      std::memset(To.data(), ++Fill & 15, Bytes);
    benchmark::DoNotOptimize(To.data());
  });
}

// Runs Operation for the benchmark's table, then measures it best of rounds
// and reports its bytes per second and Counter = its time / LimitNanos.
template <typename F>
void MeasureRatio(benchmark::State& State, size_t Bytes, const char* Counter, double LimitNanos,
                  F Operation) {
  for (auto _ : State) {
    Operation();
    benchmark::ClobberMemory();
  }
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(Bytes));
  const double Nanos = BestNanos(RepsFor(Bytes), Operation);
  State.counters[Counter] = Nanos / LimitNanos;
}

// Against memset or memcpy of the same bytes ("vs_memset" / "vs_memcpy").
template <typename F>
void Measure(benchmark::State& State, size_t Bytes, bool VsCopy, F Operation) {
  MeasureRatio(State, Bytes, VsCopy ? "vs_memcpy" : "vs_memset", ReferenceNanos(Bytes, VsCopy),
               Operation);
}

// A display that is always there and never waits.
class BenchHost : public platform::Host {
 public:
  bool OpenDisplay(int, int, std::string&) override { return true; }
  void CloseDisplay() override {}
  int64_t NowMicros() override { return 0; }
  void WaitUntil(int64_t, platform::WaitKind) override {}
  void WaitForKey() override {}
};

// Opens 800 x 600 graphics on a bench host with a clear screen.
inline void OpenScreen() {
  static BenchHost TheHost;
  platform::SetHost(&TheHost);
  int Driver = platform::InstallUserDriver("vesa16", nullptr);
  int Mode = 1;
  platform::InitGraph(Driver, Mode, "");
  platform::GraphResult();
}

inline void CloseScreen() {
  platform::CloseGraph();
  platform::SetHost(nullptr);
}

}  // namespace dravo::bench
