/// \file
/// The event loop: one step lets the pointer move, waits for the buttons to be
/// released, hit-tests windows and controls, and dispatches a left click.
#pragma once

#include <dravo/controls/buttons.h>
#include <dravo/windows/windows.h>

#include <cstdint>

namespace dravo {

/// One step. False when it dispatched a left click on an active window, and
/// also, with no control hit, while a window closed by its close box in a
/// dialog's wait has not been reported by WindowWasClosed yet.
bool PollEvents();
/// The active window under the pointer, highest slot first; sets HitWindow, HitWindowTag.
bool WindowHitTest();
/// The enabled control under the pointer, highest index first; sets
/// HitControl, HitControlKind, HitControlId.
void ControlHitTest(WindowHandle Window);
/// Where the pointer hits control C of window W (one pixel inside its drawn
/// box on every side), in screen pixels.
ControlBox ControlHitBox(const WindowRecord& W, const ControlRecord& C);
/// Left <= MouseX <= Right and Top <= MouseY <= Bottom.
bool PointInRect(int Left, int Top, int Right, int Bottom);
/// The pointer is in HitWindow's drag area and dragging is on. Clears ClickButton.
bool IsOverDragArea();
/// Runs the click handlers in their fixed order, then clears ClickButton.
void DispatchClick();
/// Control (an index AddControl reported, 1..25) of Window was hit by the last click.
bool ControlWasClicked(WindowHandle Window, int16_t Control);
/// Window was closed by its close box, in this loop's step or while a dialog
/// waited; then Window := 0. Each close is reported once.
bool WindowWasClosed(WindowHandle& Window);
void SetDragEnabled(bool On);

}  // namespace dravo
