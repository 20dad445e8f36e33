// A toolkit fixture for tests that draw windows: a fresh directory as drive
// C: (swap files go there), and helpers to read the framebuffer.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dravo/graphics/graph.h"
#include "dravo/machine/dos_files.h"
#include "dravo/machine/machine.h"
#include "dravo/startup/startup.h"
#include "dravo/windows/window_draw.h"
#include "dravo/windows/windows.h"
#include "support/scratch_dir.h"
#include "support/test_env.h"

namespace dravo::testing {

class WindowDrawingTest : public ToolkitTest {
 public:
  // Screen pixel (X, Y), whatever the viewport.
  static int Pixel(int X, int Y) {
    const platform::Framebuffer F = platform::Screen();
    return F.Pixels[Y * F.Width + X];
  }

 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    Drive = MakeScratchDir("dravo-draw");
    ASSERT_FALSE(Drive.empty());
    platform::Machine().Drives['C'] = Drive;
    std::string Error;
    ASSERT_TRUE(platform::SetupDrives(Error)) << Error;
    SwapPath = "c:\\";
  }
  void TearDown() override {
    platform::ReleaseDrives();
    platform::Machine().Drives.clear();
    std::error_code Ignored;
    std::filesystem::remove_all(Drive, Ignored);
    ToolkitTest::TearDown();
  }

  static std::vector<uint8_t> Snapshot() {
    const platform::Framebuffer F = platform::Screen();
    return std::vector<uint8_t>(F.Pixels, F.Pixels + F.Width * F.Height);
  }
  // Pixels of colour Colour inside a screen rectangle, corners included.
  static int CountColour(int Left, int Top, int Right, int Bottom, int Colour) {
    int Count = 0;
    for (int Y = Top; Y <= Bottom; ++Y)
      for (int X = Left; X <= Right; ++X) Count += Pixel(X, Y) == Colour;
    return Count;
  }
  static int CountColour(const Rect& R, int Colour) {
    return CountColour(R.Left, R.Top, R.Right, R.Bottom, Colour);
  }
  // Indices of the pixels that differ between two snapshots, as (x, y).
  static std::vector<std::pair<int, int>> Changed(const std::vector<uint8_t>& Before,
                                                  const std::vector<uint8_t>& After) {
    const int Width = platform::Screen().Width;
    std::vector<std::pair<int, int>> Result;
    for (size_t i = 0; i < Before.size() && i < After.size(); ++i)
      if (Before[i] != After[i])
        Result.emplace_back(static_cast<int>(i) % Width, static_cast<int>(i) / Width);
    return Result;
  }
  std::filesystem::path HostFile(const std::string& Name) const {
    return std::filesystem::path(Drive) / Name;
  }

  std::string Drive;
};

}  // namespace dravo::testing
