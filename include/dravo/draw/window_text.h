// Text in windows, placed by character cell in the client area, or captured
// into the print page while print capture is on.
#pragma once

#include <cstdint>
#include <string>

#include <dravo/windows/windows.h>

namespace dravo {

void WindowWriteText(WindowHandle Window, int16_t Column, int16_t Row, std::string Text);
void SetWindowTextColours(WindowHandle Window, int16_t Foreground, int16_t Background);
void GetWindowTextColours(WindowHandle Window, int16_t& Foreground, int16_t& Background);
void SetWindowTextOpaque(WindowHandle Window, bool Opaque);

}  // namespace dravo
