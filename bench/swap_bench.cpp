// Saving and restoring the help window's background through its swap file on
// a tmpfs, against the least that job needs: the same area taken and put in
// one piece, plus one write and one read of the same bytes.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_measure.h"
#include "dravo/machine/dos_files.h"
#include "dravo/graphics/graph.h"
#include "dravo/machine/machine.h"
#include "dravo/startup/startup.h"
#include "dravo/windows/swap_files.h"
#include "dravo/windows/window_close.h"
#include "dravo/windows/windows.h"

namespace dravo {
namespace {

using namespace platform;

// One write and one read of Bytes bytes through a file at Path.
void WriteThenRead(const std::string& Path, std::vector<uint8_t>& Bytes) {
  int File = open(Path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
  benchmark::DoNotOptimize(write(File, Bytes.data(), Bytes.size()));
  close(File);
  File = open(Path.c_str(), O_RDONLY);
  benchmark::DoNotOptimize(read(File, Bytes.data(), Bytes.size()));
  close(File);
}

void Ratio_swap_roundtrip(benchmark::State& State) {
  std::string Dir = "/dev/shm/dravo-bench-XXXXXX";
  if (!mkdtemp(Dir.data())) {
    State.SkipWithError("no tmpfs at /dev/shm");
    return;
  }
  bench::OpenScreen();
  MeasureFont();
  ResetWindowManager();
  Machine().Drives.clear();
  Machine().Drives['C'] = Dir;
  std::string Error;
  if (!SetupDrives(Error)) State.SkipWithError(Error.c_str());
  SwapPath = "c:\\";

  // The help window as the demo opens it.
  WindowHandle Help = CreateWindow(10, 10, 90, 40, 123, "Help Screen", true, false, false, false);
  const SwapArea Area = SwapAreaOf(*WindowTable[Help]);
  const int Right = Area.Left + Area.W, Bottom = Area.Top + Area.N * CharHeight - 1;
  const size_t Pixels = size_t(Area.W + 1) * size_t(Area.N * CharHeight);
  std::vector<uint8_t> Image(ImageSize(Area.Left, Area.Top, Right, Bottom));
  std::vector<uint8_t> Bytes(Image.size());
  const std::string Scratch = Dir + "/scratch";
  const double Limit = bench::BestNanos(bench::RepsFor(Pixels), [&] {
    GetImage(Area.Left, Area.Top, Right, Bottom, Image.data());
    PutImage(Area.Left, Area.Top, Image.data(), CopyPut);
    WriteThenRead(Scratch, Bytes);
  });
  const std::string Name = SwapFileName(Help);
  bench::MeasureRatio(State, Pixels, "ratio", Limit, [&] {
    SaveWindowBackground(Help, Name);
    RestoreWindowBackground(Help, Name);
  });

  FreeWindow(Help);
  ReleaseDrives();
  Machine().Drives.clear();
  bench::CloseScreen();
  std::error_code Ignored;
  std::filesystem::remove_all(Dir, Ignored);
}
BENCHMARK(Ratio_swap_roundtrip);

}  // namespace
}  // namespace dravo
