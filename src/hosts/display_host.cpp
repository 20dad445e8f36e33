#include "hosts/display_host.h"

#include "dravo/graphics/graph.h"
#include "dravo/machine/mouse_driver.h"
#include "hosts/typed_text.h"

namespace dravo::platform {

void DisplayHost::PushKey(const DosKey& Key) {
  if (PushDosKey(Key)) ++KeysPushed;
}

void DisplayHost::PushTyped(char32_t C) {
  if (const uint8_t Code = Cp437FromUnicode(C))
    if (KeyboardPush(Code)) ++KeysPushed;
}

void DisplayHost::Present() {
  if (!DisplayReady()) return;
  const uint64_t Generation = ScreenGeneration();
  ShowFrame();
  Pacing.Presented(Generation);
}

void DisplayHost::PresentAtWait(bool Short, int64_t Now) {
  if (!DisplayReady()) return;
  UpdateCursorVisibility();
  if (Pacing.Due(Short, Now, ScreenGeneration())) Present();
}

void DisplayHost::UpdateCursorVisibility() {
  const bool Want = MouseCursorVisible();
  if (Want == CursorShown) return;
  ShowHostCursor(Want);
  CursorShown = Want;
}

void DisplayHost::DeviceButton(int Button, bool Down, bool Placed) {
  if (Placed && AtInputWait) Pointer.Deliver();
  Buttons.DeviceButton(Button, Down);
}

void DisplayHost::SettleMouse() {
  Pointer.Deliver();
  Buttons.ReleaseSeen();
}

}  // namespace dravo::platform
