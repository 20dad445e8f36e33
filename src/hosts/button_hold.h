// Mouse buttons for a host whose device reports each press and release the
// moment it happens (the real window). A program looks at the buttons once a
// clock tick, so a quick tap would fall between two looks and be lost. The
// host therefore keeps a press down in the mouse driver until the driver has
// reported it to the program, and lets the release through after that.
#pragma once

namespace dravo::platform {

class ButtonHold {
 public:
  // A device button (0 left, 1 right, 2 middle) went down or up. A press
  // reaches the driver at once; a release waits for the next ReleaseSeen.
  void DeviceButton(int Button, bool Down);
  // Lets through the releases of presses the program has been shown. Hosts
  // call it when the program waits for input (a clock tick, a key), never in
  // the middle of a step: the pointer reads the buttons twice a step, with a
  // retrace wait between, and both reads must see a tap's press.
  void ReleaseSeen();

 private:
  int DeviceDown = 0;  // the device's buttons down now
};

}  // namespace dravo::platform
