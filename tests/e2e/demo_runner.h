// Runs the built dravo-demo as its own process, the way a user would, in a
// fresh temporary directory, and collects its exit status and output.
#pragma once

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
