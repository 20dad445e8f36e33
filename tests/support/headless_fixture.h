// A bare headless host for the platform's own tests: no graphics, virtual
// time from 0, mouse driver and keyboard at power-on. Waits after the script
// is used up only move time on unless a test asks otherwise.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dravo/hosts/host_headless.h"
#include "dravo/machine/host.h"
#include "dravo/machine/keyboard.h"
#include "dravo/machine/mouse_driver.h"
#include "dravo/script/headless_script.h"
#include "support/ended_run.h"

namespace dravo::platform {

class HeadlessFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearPendingSignal();
    SetHost(&Host);
    Host.SetEndWhenScriptUsedUp(false);
    MouseDriverPowerOn();
    KeyboardClear();
  }
  void TearDown() override {
    ClearPendingSignal();
    KeyboardClear();
    MouseDriverPowerOn();
    SetHost(nullptr);
  }

  // Parses Text (it must be valid) and hands it to the host.
  void Script(const std::string& Text) {
    std::vector<ScriptCommand> Commands;
    ScriptError Error;
    ASSERT_TRUE(ParseScript(Text, Commands, Error)) << Error.Line << ": " << Error.Reason;
    Host.SetScript(std::move(Commands));
  }

  // Runs Step and returns the status it ended the program with, or -1.
  template <typename F>
  static int EndStatus(F Step) {
    return dravo::testing::EndStatus(Step);
  }

  static void Position(int& X, int& Y) {
    int Buttons = 0;
    MouseGetPosition(X, Y, Buttons);
  }

  HeadlessHost Host;
};

}  // namespace dravo::platform
