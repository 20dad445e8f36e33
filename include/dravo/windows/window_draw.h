/// \file
/// Drawing windows: frame, title bar, boxes, client box and controls; the
/// first drawing saves the screen under the window to its swap file.
#pragma once

#include <dravo/windows/windows.h>

namespace dravo {

void DrawWindow(WindowHandle Handle);
void DrawControls(WindowHandle Handle);
/// Draws control Index alone, clipped to the client viewport.
void DrawControl(WindowHandle Handle, int16_t Index);
void SetWindowActive(WindowHandle Handle, bool Active);
void CentreWindow(WindowHandle Handle);

}  // namespace dravo
