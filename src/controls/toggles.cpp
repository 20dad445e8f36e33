// The toggle handler: a click flips the check mark.
#include "dravo/controls/toggles.h"

#include "dravo/controls/buttons.h"
#include "dravo/controls/control_registry.h"
#include "dravo/controls/controls.h"
#include "dravo/machine/cp437.h"
#include "dravo/graphics/graph.h"

namespace dravo {

void ToggleClick() {
  if (HitWindow <= 0 || HitControlKind != ToggleButton) return;
  const WindowRecord* W = WindowAt(HitWindow);
  ControlRecord* C = ControlAt(HitWindow, HitControl);
  if (W == nullptr || C == nullptr) return;
  // Drawing is clipped to the window's client area while the button is repainted.
  const Rect Client = ClientViewport(*W);
  platform::SetViewPort(Client.Left, Client.Top, Client.Right, Client.Bottom, true);
  // Any nonzero value counts as checked and becomes 0; only 0 becomes 1, and the caption follows:
  // the check mark for 1, a blank for 0.
  C->Value = C->Value == 0 ? 1 : 0;
  C->Caption = std::string(1, C->Value == 1 ? CheckMark : ' ');
  DrawButton(HitWindow, HitControl);
  // The whole screen becomes the viewport again, so later drawing is not clipped to this window.
  platform::SetViewPort(0, 0, ScreenMaxX, ScreenMaxY, true);
}

}  // namespace dravo
