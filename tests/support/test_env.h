// Test fixtures: a headless host whose waits only move virtual time on,
// graphics opened in a chosen mode, and every subsystem reset.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dravo/hosts/host_headless.h"

namespace dravo::testing {

// Installs a fresh headless host, opens graphics in Mode (0, 1, 2), measures
// the font and resets every subsystem (the environment screen is not shown).
// Returns the host, owned by the test environment until the next call.
platform::HeadlessHost& StartHeadless(int Mode = 1);
// Closes graphics and puts every subsystem back to its start state.
void StopHeadless();
// What start-up does once it has found the mouse: the software arrow at the
// screen centre, limits on the whole screen, frozen until the first event
// loop step. Expects a present mouse.
void TurnOnSoftwarePointer();
// Parses Text (it must be valid) and hands it to Host; it starts at the next tick.
void SetHostScript(platform::HeadlessHost& Host, const std::string& Text);

// A fixture that runs StartHeadless(1) before each test and StopHeadless after.
class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override { Host = &StartHeadless(GraphicsMode()); }
  void TearDown() override { StopHeadless(); }
  virtual int GraphicsMode() const { return 1; }
  platform::HeadlessHost* Host = nullptr;
};

}  // namespace dravo::testing
