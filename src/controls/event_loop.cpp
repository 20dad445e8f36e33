// The event loop step, the window and control hit tests, and the click
// dispatch that runs the handlers in their fixed order.
#include "dravo/controls/event_loop.h"

#include "dravo/controls/control_registry.h"
#include "dravo/controls/controls.h"
#include "dravo/controls/menus.h"
#include "dravo/controls/text_fields.h"
#include "dravo/controls/toggles.h"
#include "dravo/pointer/pointer.h"
#include "dravo/startup/startup.h"
#include "dravo/windows/window_close.h"
#include "dravo/windows/window_move.h"

namespace dravo {

namespace {

constexpr int16_t LeftButtonAlone = 1;

bool IsField(int16_t Kind) {
  return Kind == TextField || Kind == NumberField;
}

// Re-evaluates the pointer's shape after a step in which it moved. Over
// the desktop no control counts, whatever the last hit test left behind.
void UpdatePointerShape(bool FoundWindow) {
  const int16_t Kind = FoundWindow ? HitControlKind : 0;
  if (IsField(Kind)) {
    if (PointerState == ArrowPointer) {
      SetTextShape();
      PointerState = TextPointer;
    }
  } else if (PointerState == TextPointer) {
    SetArrowShape();
    PointerState = ArrowPointer;
  }
  if (IsOverDragArea()) {
    if (PointerState == ArrowPointer) {
      SetMoveShape();
      PointerState = MovePointer;
    }
  } else if (PointerState == MovePointer) {
    SetArrowShape();
    PointerState = ArrowPointer;
  }
}

// A window closed by its close box while a dialog waited (in the dialog's
// own loop) has not been reported to its screen yet: this step reports it,
// as if its close box had just been clicked, with no control hit, so that
// the screen's loop asks WindowWasClosed.
bool ReportPendingClose() {
  for (WindowHandle Slot = 1; Slot <= MaxWindows; ++Slot) {
    if (!CloseNotReported[Slot] || WindowAt(Slot) != nullptr) continue;
    HitWindow = 0;
    HitWindowTag = 0;
    HitControl = 0;
    HitControlKind = -1;
    HitControlId = -1;
    return true;
  }
  return false;
}

}  // namespace

bool PollEvents() {
  bool Result = true;
  FreezePointer(false);
  ShowPointer();
  ReadButtons();
  const bool FoundWindow = WindowHitTest();
  if (FoundWindow) {
    ControlHitTest(HitWindow);
    if (ClickButton == LeftButtonAlone) {
      // Handlers and the screen's reaction draw with the pointer off the screen.
      HidePointer();
      FreezePointer(true);
      DispatchClick();
      Result = false;
    }
  } else {
    ClickButton = 0;  // a click on the desktop or an inactive window is dropped
  }
  if (PointerMoved) UpdatePointerShape(FoundWindow);
  if (Result && ReportPendingClose()) Result = false;
  return Result;
}

bool WindowHitTest() {
  HitWindowTag = 0;
  HitWindow = 0;
  bool Result = false;
  if (WindowCount <= 0) return false;
  int16_t Level = 0;
  for (WindowHandle Slot = 1; Slot <= MaxWindows; ++Slot) {
    const WindowRecord* W = WindowAt(Slot);
    // A window that is not on the screen cannot be clicked.
    if (W == nullptr || !W->Active || W->OffScreen) continue;
    const Rect Whole = WholeWindowRect(*W);
    // A waiting dialog may sit in a lower slot than a window over it: the
    // deepest dialog gets its area first; otherwise the highest slot wins.
    if (PointInRect(Whole.Left, Whole.Top, Whole.Right, Whole.Bottom) &&
        (!Result || W->ModalLevel >= Level)) {
      HitWindow = Slot;  // no early stop
      HitWindowTag = W->Tag;
      Level = W->ModalLevel;
      Result = true;
    }
  }
  return Result;
}

void ControlHitTest(WindowHandle Window) {
  HitControl = 0;
  HitControlKind = 0;
  HitControlId = 0;
  const WindowRecord* W = WindowAt(Window);
  if (Window <= 0 || W == nullptr) return;
  for (int16_t I = 1; I <= W->ControlCount && I <= MaxControls; ++I) {
    const ControlRecord& C = W->Controls[I];
    const ControlBox Box = ControlHitBox(*W, C);
    const bool Inside = PointInRect(Box.Left, Box.Top, Box.Right, Box.Bottom);
    if (Inside && C.Enabled) {
      HitControl = I;  // no early stop: the highest index wins
      HitControlKind = C.Kind;
      HitControlId = C.Id;
    }
  }
}

ControlBox ControlHitBox(const WindowRecord& W, const ControlRecord& C) {
  // One pixel inside the drawn box on every side.
  return ControlBox{CellLeft(W, C.Left) - 1, CellTop(W, C.Top) - 3, CellLeft(W, C.Right) + 1,
                    CellTop(W, C.Bottom) + 1};
}

bool PointInRect(int Left, int Top, int Right, int Bottom) {
  return Left <= MouseX && MouseX <= Right && Top <= MouseY && MouseY <= Bottom;
}

bool IsOverDragArea() {
  const WindowRecord* W = WindowAt(HitWindow);
  if (HitWindow <= 0 || W == nullptr) return false;
  ClickButton = 0;
  const Rect Drag = DragAreaRect(*W);
  return PointInRect(Drag.Left, Drag.Top, Drag.Right, Drag.Bottom) && DragEnabled;
}

void DispatchClick() {
  MoveHitWindow();
  CloseHitWindow(false);
  MenuClick();
  FieldClick();
  ArrowClick();
  ToggleClick();
  ClickButton = 0;
}

bool ControlWasClicked(WindowHandle Window, int16_t Control) {
  // Control 0 is a refused registration, not "no control": it never matches.
  return Window > 0 && Control > 0 && Window == HitWindow && Control == HitControl;
}

bool WindowWasClosed(WindowHandle& Window) {
  // A handle naming an open window was not closed, even when an earlier
  // window in the same slot was. The close is reported once, also when it
  // happened while a dialog waited and other windows were closed since.
  if (Window > 0 && Window <= MaxWindows && CloseNotReported[Window] && HitControlKind == -1 &&
      HitControlId == -1 && WindowAt(Window) == nullptr) {
    CloseNotReported[Window] = false;
    Window = 0;
    return true;
  }
  return false;
}

void SetDragEnabled(bool On) {
  DragEnabled = On;
}

}  // namespace dravo
