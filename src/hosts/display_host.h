// What the real window and the web page share as hosts with a display of
// their own: keys pushed to the keyboard queue (and counted, so a key wait
// knows one came), the host's cursor standing for the driver's while that one
// is shown, the framebuffer presented at waits as PresentPacing says, and the
// mouse given to the driver at waits for input.
#pragma once

#include <cstdint>

#include "dravo/machine/host.h"
#include "hosts/button_hold.h"
#include "hosts/pointer_feed.h"
#include "hosts/present_pacing.h"
#include "machine/key_table.h"

namespace dravo::platform {

class DisplayHost : public Host {
 protected:
  // The host's own side: the display can be drawn on; draw the framebuffer
  // on it; show or hide the host's cursor over it.
  virtual bool DisplayReady() const = 0;
  virtual void ShowFrame() = 0;
  virtual void ShowHostCursor(bool Shown) = 0;

  // A named key, or a typed character (as code page 437; one with no code
  // is dropped). A key that finds the keyboard full is dropped, as the
  // machine drops it.
  void PushKey(const DosKey& Key);
  void PushTyped(char32_t C);
  // Keys taken in so far.
  uint64_t KeysTaken() const { return KeysPushed; }

  // Shows the framebuffer (when the display is ready) and notes what it showed.
  void Present();
  // Shows the framebuffer when it changed (or the display needs repainting).
  // A short passive wait shows only a change that has been waiting a while.
  void PresentAtWait(bool Short, int64_t Now);
  // While the mouse driver's own cursor is shown (before the toolkit draws
  // its pointer), the host's cursor stands for it.
  void UpdateCursorVisibility();

  // A device button went down or up. A press at a wait for input happens
  // where the mouse is (Placed: the host has just fed the position the event
  // came with); in the middle of a step, where the step has read it to be.
  void DeviceButton(int Button, bool Down, bool Placed);
  // At a wait for input: the mouse's latest position and the releases of
  // presses the program has seen go to the driver.
  void SettleMouse();

  PresentPacing Pacing;      // when the display is repainted
  bool CursorShown = true;   // the host's cursor over the display
  PointerFeed Pointer;       // where the hand put the cursor, for the driver
  ButtonHold Buttons;        // a quick tap stays down until the program saw it
  bool AtInputWait = false;  // events are being taken in at a wait for input

 private:
  uint64_t KeysPushed = 0;
};

}  // namespace dravo::platform
