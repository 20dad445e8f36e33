// Redrawing a changed control through the window's own drawing of each kind.
#include "controls/control_redraw.h"

#include "dravo/controls/control_registry.h"
#include "dravo/pointer/pointer.h"
#include "dravo/windows/window_draw.h"

namespace dravo {

void RedrawControl(WindowHandle Window, int16_t Index) {
  const ControlRecord* C = ControlAt(Window, Index);
  if (C == nullptr || !WindowOnScreen(Window)) return;
  // Drawn in several steps: hold the pointer off the screen until the last
  // (after a click the event loop has done so already).
  const bool Guard = !PointerFrozen;
  if (Guard) {
    HidePointer();
    FreezePointer(true);
  }
  DrawControl(Window, Index);
  if (C->Kind == DynamicMenu) {
    const WindowRecord* W = WindowAt(Window);
    for (int16_t I = 1; I <= W->ControlCount && I <= MaxControls; ++I) {
      const ControlRecord& A = W->Controls[I];
      if ((A.Kind == ScrollUpArrow || A.Kind == ScrollDownArrow) && A.Id == Index)
        DrawControl(Window, I);
    }
  }
  if (Guard) {
    FreezePointer(false);
    ShowPointer();
  }
}

}  // namespace dravo
