// Closing windows: erase (the screen under it comes back) and free (record,
// menu items and slot are given back).
#pragma once

#include "windows/windows.h"

namespace dravo {

void EraseWindow(WindowHandle Handle);
void FreeWindow(WindowHandle& Handle);
void CloseWindow(WindowHandle& Handle);
void CloseHitWindow(bool Force);

}  // namespace dravo
