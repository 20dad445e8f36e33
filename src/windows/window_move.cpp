// Moving windows by their title bar.
#include "windows/window_move.h"

#include "controls/controls.h"
#include "pointer/pointer.h"
#include "windows/windows.h"

namespace dravo {

void MoveHitWindow() {
  const WindowRecord* W = WindowAt(HitWindow);
  if (HitWindow <= 0 || W == nullptr) return;
  ClickButton = 0;
  const Rect Drag = DragAreaRect(*W);
  const bool InDragArea = MouseX >= Drag.Left && MouseX <= Drag.Right && MouseY >= Drag.Top &&
                          MouseY <= Drag.Bottom;
  if (!InDragArea || !DragEnabled) return;  // this click is not a move
  // Picking the window up and following the pointer come with the move buffer.
}

}  // namespace dravo
