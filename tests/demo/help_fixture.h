// The help screen tests: the controls fixture (pointer on, C: for swap
// files, script helpers) plus a run of the whole screen on a script, a
// screen pattern to see what closing gives back, and the screenshots a tour
// takes on its way.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/control_pixels.h"
#include "controls/controls_fixture.h"
#include "demo/help_screen.h"
#include "dravo/graphics/graph.h"
#include "dravo/graphics/png_file.h"
#include "dravo/machine/host.h"
#include "support/ended_run.h"
#include "support/screen_pattern.h"

namespace dravo::testing {

class HelpScreenTest : public ControlsTest {
 protected:
  // Screen pixels of the help screen on 800 x 600 (window at X 31, Y 131).
  static constexpr int OkX = 718, OkY = 461;
  static constexpr int ClickHereX = 598, ClickHereY = 237;
  static constexpr int ToggleX = 698, ToggleY = 317;
  static constexpr int HelpTitleX = 600, HelpTitleY = 140;    // beside Help Screen Two
  static constexpr int CloseBoxTwoX = 17, CloseBoxTwoY = 18;  // Help Screen Two at (10, 10)

  void SetUp() override {
    ControlsTest::SetUp();
    Host->SetShotsDirectory(Drive);
  }

  // Runs the help screen on Text: true when it returned, false when the
  // script was used up while it still waited (its windows are left as they
  // were, the pointer taken off the screen).
  bool RunHelp(const std::string& Text) {
    Script(Text);
    Host->SetEndWhenScriptUsedUp(true);
    const int Status = EndStatus(RunHelpScreen);
    const bool Returned = Status == -1;
    if (!Returned) {
      EXPECT_EQ(Status, 2);
    }
    Host->SetEndWhenScriptUsedUp(false);
    TakePointerOff();
    return Returned;
  }

  // Script lines: the pointer to a corner no window reaches, then a shot.
  static std::string Shot(const std::string& Name) {
    return "move 795 595\nwait 2\nshot " + Name + "\n";
  }
  static std::string Click(int X, int Y) { return ClickAt(X, Y); }

  // The shot the run took under Name, as colour numbers.
  std::vector<uint8_t> ShotPixels(const std::string& Name) const {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Pixels;
    std::string Error;
    EXPECT_TRUE(platform::ReadPalettePng((std::filesystem::path(Drive) / (Name + ".png")).string(),
                                         Width, Height, Pixels, Error))
        << Name << ": " << Error;
    if (Width != ScreenMaxX + 1 || Height != ScreenMaxY + 1) {
      ADD_FAILURE() << Name << " is " << Width << " x " << Height;
      Pixels.assign(static_cast<size_t>(ScreenMaxX + 1) * (ScreenMaxY + 1), 0);
    }
    return Pixels;
  }
  static int At(const std::vector<uint8_t>& Pixels, int X, int Y) {
    return Pixels[static_cast<size_t>(Y) * (ScreenMaxX + 1) + X];
  }
};

}  // namespace dravo::testing
