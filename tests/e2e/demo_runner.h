// Runs the built dravo-demo as its own process, the way a user would, in a
// fresh temporary directory, and collects its exit status and output.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace dravo::testing {

struct DemoRun {
  int Status = -1;  // exit status; 128 + signal when killed; 124 when it timed out
  std::string Out;  // standard output
  std::string Err;  // standard error
};

// How a run is started besides its arguments.
struct DemoSetting {
  // "NAME=VALUE" sets a variable of the environment, "NAME" removes it.
  std::vector<std::string> Environment;
  // The largest file the run may write, in bytes (SIGXFSZ ignored, so a
  // write past it fails); -1 for no limit.
  long FileSizeLimit = -1;
};

// dravo-demo started with Arguments in the directory WorkDir (standard input
// from /dev/null, its output in files there), running until waited for.
class RunningDemo {
 public:
  RunningDemo(const std::vector<std::string>& Arguments, const std::string& WorkDir,
              const DemoSetting& Setting = {});
  // Kills a run not yet waited for.
  ~RunningDemo();
  RunningDemo(const RunningDemo&) = delete;
  RunningDemo& operator=(const RunningDemo&) = delete;
  pid_t Pid() const { return Process; }
  // Whether the run sleeps in the kernel: a headless run does only when
  // something outside it holds it up (a headless wait takes no real time).
  bool Sleeping() const;
  // Waits for the run to end, killing it when it takes longer than
  // TimeoutSeconds; Exited says whether it ended by itself with exit().
  DemoRun Wait(int TimeoutSeconds = 120, bool* Exited = nullptr);

 private:
  pid_t Process = -1;
  std::string Dir;
};

// Runs dravo-demo with Arguments in the directory WorkDir (standard input
// from /dev/null), killing it when it takes longer than TimeoutSeconds.
DemoRun RunDemo(const std::vector<std::string>& Arguments, const std::string& WorkDir,
                int TimeoutSeconds = 120);

void WriteTextFile(const std::string& Path, const std::string& Text);
std::string ReadTextFile(const std::string& Path);

// A screenshot read back as palette indices.
struct Shot {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;
  int At(int X, int Y) const { return Pixels[size_t(Y) * size_t(Width) + size_t(X)]; }
};
// Reads a PNG screenshot; on failure the test fails and Width stays 0.
Shot ReadShot(const std::string& Path);

}  // namespace dravo::testing
