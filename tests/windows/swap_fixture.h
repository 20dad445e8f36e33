// A toolkit fixture for swap-file and closing tests: a fresh directory as
// drive C:, SwapPath "c:\", windows put straight into table slots, and a
// patterned screen to save and compare.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "dravo/graphics/graph.h"
#include "dravo/machine/dos_files.h"
#include "dravo/machine/machine.h"
#include "dravo/startup/startup.h"
#include "dravo/windows/windows.h"
#include "support/scratch_dir.h"
#include "support/screen_pattern.h"
#include "support/test_env.h"

namespace dravo::testing {

class SwapFileTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    Drive = MakeScratchDir("dravo-swap");
    ASSERT_FALSE(Drive.empty());
    platform::Machine().Drives.clear();
    platform::Machine().Drives['C'] = Drive;
    std::string Error;
    ASSERT_TRUE(platform::SetupDrives(Error)) << Error;
    SwapPath = "c:\\";
  }
  void TearDown() override {
    platform::ClearDiskFaults();
    platform::ReleaseDrives();
    platform::Machine().Drives.clear();
    std::error_code Ignored;
    std::filesystem::remove_all(Drive, Ignored);
    ToolkitTest::TearDown();
  }

  // A window record in Slot, as CreateWindow leaves it (not drawn).
  static WindowHandle PutWindow(WindowHandle Slot, int16_t X, int16_t Y, int16_t Cols, int16_t Rows,
                                bool HasCloseBox = true) {
    auto Record = std::make_unique<WindowRecord>(WindowTemplate);
    Record->X = X;
    Record->Y = Y;
    Record->Cols = Cols;
    Record->Rows = Rows;
    Record->Active = true;
    Record->HasCloseBox = HasCloseBox;
    Record->Swapped = false;
    WindowTable[Slot] = std::move(Record);
    ++WindowCount;
    return Slot;
  }

  // Fills the screen rectangle (clipped) with Colour, as drawing a window would.
  static void Scribble(int Left, int Top, int Right, int Bottom, uint8_t Colour) {
    const platform::Framebuffer F = platform::Screen();
    for (int Y = std::max(Top, 0); Y <= std::min(Bottom, F.Height - 1); ++Y)
      for (int X = std::max(Left, 0); X <= std::min(Right, F.Width - 1); ++X)
        F.Pixels[Y * F.Width + X] = Colour;
  }
  static int Pixel(int X, int Y) {
    const platform::Framebuffer F = platform::Screen();
    return F.Pixels[Y * F.Width + X];
  }
  static std::vector<uint8_t> Snapshot() {
    const platform::Framebuffer F = platform::Screen();
    return std::vector<uint8_t>(F.Pixels, F.Pixels + F.Width * F.Height);
  }
  // How many pixels differ between two snapshots.
  static size_t Differences(const std::vector<uint8_t>& A, const std::vector<uint8_t>& B) {
    size_t Count = A.size() > B.size() ? A.size() - B.size() : B.size() - A.size();
    for (size_t I = 0; I < A.size() && I < B.size(); ++I) Count += A[I] != B[I];
    return Count;
  }

  std::filesystem::path HostFile(const std::string& Name) const {
    return std::filesystem::path(Drive) / Name;
  }
  std::string FileBytes(const std::string& Name) const {
    std::ifstream In(HostFile(Name), std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
  }

  std::string Drive;
};

}  // namespace dravo::testing
