/*
 * Writes text at character cells inside a window's client area, using the colours and opaque flag
 * kept in the window's record. A capture hook, stored by SetTextCapture, sees each text first and
 * takes over the write when it returns true. Drawing hides the pointer and narrows the viewport to
 * the client area, then restores both.
 */
#include "dravo/draw/window_text.h"

#include <algorithm>

#include "dravo/machine/cp437.h"
#include "dravo/graphics/graph.h"
#include "dravo/pointer/pointer.h"
#include "dravo/startup/startup.h"

namespace dravo {

namespace {

TextCaptureHook Capture = nullptr;

}  // namespace

void WindowWriteText(WindowHandle Window, int16_t Column, int16_t Row, std::string Text) {
  WindowRecord* W = WindowAt(Window);
  if (Window <= 0 || !W) return;
  // The cut comes first, so the hook sees exactly what would be drawn.
  Text = CutText(std::move(Text), WindowTextMax);
  if (Capture && Capture(Column, Row, Text)) return;

  const Rect Client = ClientViewport(*W);
  if (Client.Empty()) return;  // nothing can be inside it
  HidePointer();
  platform::SetViewPort(Client.Left, Client.Top, Client.Right, Client.Bottom, true);
  const int Y = (Row - 1) * CharHeight;
  // Opaque text first lays one FullBlock per character in the back colour; four characters at
  // column 3 cover cells 3 to 6.
  if (W->OpaqueText) {
    const char Block[] = {FullBlock};
    platform::SetColor(W->BackColour);
    for (size_t i = 0; i < Text.size(); ++i)
      platform::OutTextXY((Column - 1 + static_cast<int>(i)) * CharWidth, Y,
                          std::string_view(Block, 1));
  }
  platform::SetColor(W->TextColour);
  platform::OutTextXY((Column - 1) * CharWidth, Y, Text);
  platform::SetViewPort(0, 0, ScreenMaxX, ScreenMaxY, true);
  ShowPointer();
}

void SetTextCapture(TextCaptureHook Hook) {
  Capture = Hook;
}

void SetWindowTextColours(WindowHandle Window, int16_t Foreground, int16_t Background) {
  WindowRecord* W = WindowAt(Window);
  if (Window <= 0 || !W) return;
  W->TextColour = Foreground;
  W->BackColour = Background;
}

void GetWindowTextColours(WindowHandle Window, int16_t& Foreground, int16_t& Background) {
  const WindowRecord* W = WindowAt(Window);
  if (Window <= 0 || !W) return;
  Foreground = W->TextColour;
  Background = W->BackColour;
}

void SetWindowTextOpaque(WindowHandle Window, bool Opaque) {
  WindowRecord* W = WindowAt(Window);
  if (Window <= 0 || !W) return;
  W->OpaqueText = Opaque;
}

}  // namespace dravo
