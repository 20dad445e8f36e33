/*
 * Keeps one headless host for the running test. StartHeadless replaces any earlier host, resets
 * every subsystem, opens graphics, measures the font and readies the window manager. StopHeadless
 * frees every window slot, closes graphics, resets again and drops the host. Because ResetAll runs
 * at both ends, a test starts from the same state whether or not the one before it stopped
 * cleanly.
 */
#include "support/test_env.h"

#include "dravo/controls/controls.h"
#include "dravo/dialogs/error_control.h"
#include "dravo/dialogs/print_page.h"
#include "dravo/graphics/console.h"
#include "dravo/graphics/graph.h"
#include "dravo/machine/dos_files.h"
#include "dravo/machine/keyboard.h"
#include "dravo/machine/machine.h"
#include "dravo/machine/mouse_driver.h"
#include "dravo/machine/printer.h"
#include "dravo/machine/speaker.h"
#include "dravo/pointer/pointer.h"
#include "dravo/script/headless_script.h"
#include "dravo/startup/startup.h"
#include "dravo/windows/window_close.h"
#include "dravo/windows/windows.h"

namespace dravo::testing {

namespace {
// Owns the installed host. It is null when no host is started, and StopHeadless then returns at
// once.
std::unique_ptr<platform::HeadlessHost> TheHost;

void ResetAll() {
  platform::MouseDriverPowerOn();
  platform::KeyboardClear();
  platform::ClearDiskFaults();
  platform::ResetPrinter();
  platform::ResetMachine();
  platform::ClearPendingSignal();
  platform::ClearSpeakerLog();
  platform::ConsoleReset();
  ResetStartUpState();
  ResetPointerState();
  ResetHitState();
  ResetPrintPage();
  ResetErrorLines();
}
}  // namespace

platform::HeadlessHost& StartHeadless(int Mode) {
  // Tears down any host left by an earlier start, so that two starts in a row still leave exactly
  // one host and one set of windows.
  StopHeadless();
  TheHost = std::make_unique<platform::HeadlessHost>();
  TheHost->SetEndWhenScriptUsedUp(false);
  platform::SetHost(TheHost.get());
  ResetAll();
  int Driver = platform::InstallUserDriver("vesa16", nullptr);
  platform::InitGraph(Driver, Mode, "");
  EXPECT_EQ(platform::GraphResult(), platform::grOk);
  MeasureFont();
  ResetWindowManager();
  return *TheHost;
}

void TurnOnSoftwarePointer() {
  ASSERT_TRUE(InitMouse());
  SetPointerLimits(0, 0, static_cast<uint16_t>(ScreenMaxX), static_cast<uint16_t>(ScreenMaxY));
  SetSoftwarePointer(true);
  PointerVisible = false;
  FreezePointer(true);
}

void SetHostScript(platform::HeadlessHost& Host, const std::string& Text) {
  std::vector<platform::ScriptCommand> Commands;
  platform::ScriptError Error;
  ASSERT_TRUE(platform::ParseScript(Text, Commands, Error)) << Error.Line << ": " << Error.Reason;
  Host.SetScript(std::move(Commands));
}

void StopHeadless() {
  if (!TheHost) return;
  // Free every window so records and menu items do not outlive the test.
  for (WindowHandle Slot = 1; Slot <= MaxWindows; ++Slot) {
    // A copy is passed, so whatever FreeWindow does to its argument leaves the loop counter alone.
    WindowHandle Handle = Slot;
    FreeWindow(Handle);
  }
  // Windows are freed while graphics are still open, and the host is unset only after ResetAll,
  // which therefore still runs with it installed.
  platform::CloseGraph();
  ResetAll();
  platform::SetHost(nullptr);
  TheHost.reset();
}

}  // namespace dravo::testing
