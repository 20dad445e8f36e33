// Closing windows: the screen under a window comes back (from its swap file,
// or black when there is none), its grid cells are released, and then its
// record, menu items and slot are given back.
#include "dravo/windows/window_close.h"

#include <algorithm>

#include "dravo/controls/controls.h"
#include "dravo/graphics/graph.h"
#include "dravo/pointer/pointer.h"
#include "dravo/startup/startup.h"
#include "dravo/windows/swap_files.h"

namespace dravo {

void EraseWindow(WindowHandle Handle) {
  WindowRecord* Window = WindowAt(Handle);
  if (Window == nullptr) return;
  Window->OffScreen = true;  // leaving the screen: no click reaches it any more
  if (Window->Swapped) {
    // Whatever the restore reports, the close goes on. A failing restore
    // waits in the error dialog, where this very window may be closed by its
    // close box: look the record up again afterwards.
    Window->Swapped = false;
    RestoreWindowBackground(Handle, SwapFileName(Handle));
    Window = WindowAt(Handle);
    if (Window == nullptr) return;
  } else {
    const Rect Covered = CoveredRect(*Window);
    platform::SetViewPort(0, 0, ScreenMaxX, ScreenMaxY, true);
    platform::SetFillStyle(platform::SolidFill, 0);
    platform::Bar(Covered.Left, Covered.Top, Covered.Right, Covered.Bottom);
  }
  // Released even where another window still covers the cell.
  const Rect Cells = GridCellsCovered(*Window);
  for (int C = std::max<int>(Cells.Left, 0); C <= std::min<int>(Cells.Right, GridSize - 1); ++C)
    for (int R = std::max<int>(Cells.Top, 0); R <= std::min<int>(Cells.Bottom, GridSize - 1); ++R)
      OccupancyGrid[C][R] = false;
}

void FreeWindow(WindowHandle& Handle) {
  WindowRecord* Window = WindowAt(Handle);
  if (Window == nullptr) return;
  // Every entry, not only 1..ControlCount: an unused entry has no list, and
  // no item can be left behind.
  for (int16_t I = 1; I <= MaxControls; ++I) {
    ControlRecord& Control = Window->Controls[I];
    MenuItem* Item = Control.FirstItem;
    while (Item != nullptr) {
      MenuItem* Next = Item->Next;
      delete Item;
      Item = Next;
    }
    Control.FirstItem = Control.SelectedItem = Control.TopItem = Control.LastItem = nullptr;
  }
  WindowTable[Handle].reset();
  Handle = 0;
  --WindowCount;
}

void CloseWindow(WindowHandle& Handle) {
  EraseWindow(Handle);
  FreeWindow(Handle);
  HitControlKind = -1;
  HitControlId = -1;
}

void CloseHitWindow(bool Force) {
  const WindowRecord* Window = WindowAt(HitWindow);
  if (HitWindow <= 0 || Window == nullptr) return;
  if (!Force) {
    // The close box reacts to where the pointer is now, not where it was pressed.
    const Rect Box = CloseBoxHitRect(*Window);
    const bool OnCloseBox =
        MouseX >= Box.Left && MouseX <= Box.Right && MouseY >= Box.Top && MouseY <= Box.Bottom;
    if (!OnCloseBox || !Window->HasCloseBox) return;
    ClosedWindow = HitWindow;
    CloseNotReported[HitWindow] = true;
  }
  // A local copy: the erase may wait in the error dialog, whose own close
  // sets HitWindow to 0 before this window is freed.
  WindowHandle Target = HitWindow;
  EraseWindow(Target);
  FreeWindow(Target);
  HitWindow = 0;
  HitControlKind = -1;
  HitControlId = -1;
}

}  // namespace dravo
