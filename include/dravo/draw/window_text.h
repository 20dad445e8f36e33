/// \file
/// Text in windows, placed by character cell in the client area, or captured
/// into the print page while print capture is on.
#pragma once

#include <dravo/windows/windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace dravo {

/// The longest text one call writes; longer text is cut.
constexpr size_t WindowTextMax = 255;

void WindowWriteText(WindowHandle Window, int16_t Column, int16_t Row, std::string Text);
void SetWindowTextColours(WindowHandle Window, int16_t Foreground, int16_t Background);
void GetWindowTextColours(WindowHandle Window, int16_t& Foreground, int16_t& Background);
void SetWindowTextOpaque(WindowHandle Window, bool Opaque);

/// Where captured text goes. While the hook takes the text (returns true),
/// WindowWriteText draws nothing; the print page installs the hook, so window
/// text needs to know nothing of printing. nullptr: text is always drawn.
using TextCaptureHook = bool (*)(int16_t Column, int16_t Row, const std::string& Text);
void SetTextCapture(TextCaptureHook Hook);

}  // namespace dravo
