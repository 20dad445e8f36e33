/// \file
/// Closing windows: erase (the screen under it comes back) and free (record,
/// menu items and slot are given back).
#pragma once

#include <dravo/windows/windows.h>

namespace dravo {

void EraseWindow(WindowHandle Handle);
void FreeWindow(WindowHandle& Handle);
void CloseWindow(WindowHandle& Handle);
/// Closes the hit window when the pointer is on its close box (or always, with Force).
void CloseHitWindow(bool Force);

}  // namespace dravo
