// The fixture of the graphics screen and data window tests: the controls
// fixture (software pointer, drive C:, script helpers) with a printer file and
// a shots directory of the test's own, a script that ends the run when it is
// used up, and helpers to read screenshots, the printer file and text cells.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "controls/controls_fixture.h"
#include "dravo/graphics/png_file.h"
#include "dravo/machine/host.h"
#include "dravo/machine/machine.h"
#include "dravo/windows/window_close.h"
#include "graphics/font_bitmap.h"
#include "support/ended_run.h"

namespace dravo::testing {

class GraphicsAndDataTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Host->SetEndWhenScriptUsedUp(true);
    Printer = (std::filesystem::path(Drive) / "printer.txt").string();
    platform::Machine().PrinterFile = Printer;
    Shots = (std::filesystem::path(Drive) / "shots").string();
    std::filesystem::create_directory(Shots);
    Host->SetShotsDirectory(Shots);
  }

  // Runs Screen on the script; true when it was still waiting for input as
  // the script ran out, false when it returned.
  static bool WaitsAtScriptEnd(const std::function<void()>& Screen) {
    const int Status = EndStatus(Screen);
    if (Status == -1) return false;
    EXPECT_EQ(Status, 2);
    return true;
  }

  // The pixels of the script's screenshot Name (empty when it is missing).
  std::vector<uint8_t> Shot(const std::string& Name) const {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Pixels;
    std::string Error;
    const std::string Path = (std::filesystem::path(Shots) / (Name + ".png")).string();
    EXPECT_TRUE(platform::ReadPalettePng(Path, Width, Height, Pixels, Error)) << Error;
    return Pixels;
  }

  std::string Printed() const {
    std::ifstream In(Printer, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
  }

  // Text cell (Column, Row) of Window shows Code as opaque text does: glyph
  // pixels in Foreground, the rest of the cell in Background; any pixel may
  // be CrossedBy instead (a line drawn over the cell later; -1 none).
  static bool CellShows(WindowHandle Window, int Column, int Row, char Code, int Foreground,
                        int Background, int CrossedBy = -1) {
    const int X = CellX(Window, Column), Y = CellY(Window, Row);
    const uint8_t* Glyph = platform::FontBitmap8x8[static_cast<uint8_t>(Code)];
    for (int DY = 0; DY < 8; ++DY)
      for (int DX = 0; DX < 8; ++DX) {
        const bool Set = (Glyph[DY] >> (7 - DX)) & 1;
        const int Found = Pixel(X + DX, Y + DY);
        if (Found != (Set ? Foreground : Background) && Found != CrossedBy) return false;
      }
    return true;
  }

  // The script line that clicks the error dialog's button at Column of its
  // row 5 (a 30 x 6 reserve window centred on the screen), once its beep is over.
  static std::string ClickErrorDialogButton(int Column) {
    WindowHandle Probe = CreateWindow(0, 0, 30, 6, 0, "", true, false, false, true);
    CentreWindow(Probe);
    const std::string Script = "wait 10\n" + ClickCell(Probe, Column, 5);
    FreeWindow(Probe);
    return Script;
  }

  std::string Printer;
  std::string Shots;
};

}  // namespace dravo::testing
