// A bare program on the real window for the real-window test: the software
// pointer on an empty screen, polled as the event loop polls it, and one line
// "click MASK at X Y" on standard output for every click it takes in. A click
// xdotool makes (press and release at once) must show up here. Closing the
// window ends it with status 0.
#include <cstdio>

#include "dravo/graphics/graph.h"
#include "dravo/machine/host.h"
#include "dravo/hosts/host_sdl.h"
#include "dravo/machine/machine.h"
#include "dravo/pointer/pointer.h"
#include "dravo/startup/startup.h"

int main() {
  namespace platform = dravo::platform;
  platform::SdlHostOptions Options;
  Options.Scale = 1;
  auto Host = platform::MakeSdlHost(Options);
  platform::SetHost(Host.get());
  int Status = 0;
  try {
    dravo::InitGraphics("vesa16", "", 1);
    if (!dravo::InitMouse()) platform::EndProgram(1, "click_probe: no mouse");
    dravo::SetPointerLimits(0, 0, static_cast<uint16_t>(platform::GetMaxX()),
                            static_cast<uint16_t>(platform::GetMaxY()));
    dravo::SetSoftwarePointer(true);
    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
      dravo::ShowPointer();
      dravo::ReadButtons();
      if (dravo::ClickButton != 0) {
        std::printf("click %d at %d %d\n", dravo::ClickButton, dravo::MouseX, dravo::MouseY);
        std::fflush(stdout);
        dravo::ClickButton = 0;
      }
    }
  } catch (const platform::ProgramEnded& Ended) {
    Status = Ended.Status;
  }
  platform::RunExitProcedures();
  platform::SetHost(nullptr);
  return Status;
}
