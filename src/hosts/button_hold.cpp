// Quick taps held down until the program has seen them.
#include "hosts/button_hold.h"

#include "dravo/machine/mouse_driver.h"

namespace dravo::platform {

namespace {
constexpr int ButtonCount = 3;

// The buttons the driver should hold: what the device holds, and what the
// driver holds that it has not yet reported to the program.
int ButtonsToHold(int DeviceDown, int DriverDown, int DriverReported) {
  return DeviceDown | (DriverDown & ~DriverReported);
}
}  // namespace

void ButtonHold::DeviceButton(int Button, bool Down) {
  if (Button < 0 || Button >= ButtonCount) return;
  const int Bit = 1 << Button;
  if (Down) {
    DeviceDown |= Bit;
    MouseFeedButton(Button, true);  // a button the driver still holds stays one press
  } else {
    DeviceDown &= ~Bit;
  }
}

void ButtonHold::ReleaseSeen() {
  const int Driver = MouseButtonsDown();
  const int Hold = ButtonsToHold(DeviceDown, Driver, MouseButtonsReported());
  for (int Button = 0; Button < ButtonCount; ++Button) {
    const int Bit = 1 << Button;
    if ((Driver & Bit) && !(Hold & Bit)) MouseFeedButton(Button, false);
  }
}

}  // namespace dravo::platform
