// Redrawing one control after an operation changed it, only while its window
// stands on the screen.
#pragma once

#include <cstdint>

#include "dravo/windows/windows.h"

namespace dravo {

// Draws control Index of Window again, with the pointer kept off it; a
// dynamic menu's scroll arrows are drawn again over it. Nothing when the
// window is not on the screen.
void RedrawControl(WindowHandle Window, int16_t Index);

}  // namespace dravo
