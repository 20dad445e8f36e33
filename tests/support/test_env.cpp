#include "support/test_env.h"

#include "controls/controls.h"
#include "dialogs/print_page.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/graph.h"
#include "platform/headless_script.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"
#include "platform/printer.h"
#include "platform/speaker.h"
#include "pointer/pointer.h"
#include "startup/startup.h"
#include "windows/window_close.h"
#include "windows/windows.h"

namespace dravo::testing {

namespace {
std::unique_ptr<platform::HeadlessHost> TheHost;

void ResetAll() {
  platform::MouseDriverPowerOn();
  platform::KeyboardClear();
  platform::ClearDiskFaults();
  platform::ResetPrinter();
  platform::Machine() = platform::MachineConfig{};
  platform::ClearSpeakerLog();
  platform::ConsoleReset();
  ResetStartUpState();
  ResetPointerState();
  ResetHitState();
  ResetPrintPage();
}
}  // namespace

platform::HeadlessHost& StartHeadless(int Mode) {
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
    WindowHandle Handle = Slot;
    FreeWindow(Handle);
  }
  platform::CloseGraph();
  ResetAll();
  platform::ExitProc = nullptr;
  platform::SetHost(nullptr);
  TheHost.reset();
}

}  // namespace dravo::testing
