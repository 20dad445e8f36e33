#include "dravo/draw/window_text.h"

#include <algorithm>

#include "dravo/dialogs/print_page.h"
#include "dravo/machine/cp437.h"
#include "dravo/graphics/graph.h"
#include "dravo/pointer/pointer.h"
#include "dravo/startup/startup.h"

namespace dravo {

namespace {

// Capture path: Text overwrites the page line from Column on; the line keeps
// its length of PrintColumns characters, and what runs past it is dropped.
void CaptureText(int16_t Column, int16_t Row, const std::string& Text) {
  // The page has lines 1..80 only; other rows have nowhere to go.
  if (Row < 1 || Row > PrintPageLines) return;
  const std::string& Line = PrintPage[Row];
  const size_t Columns = PrintColumns > 0 ? static_cast<size_t>(PrintColumns) : 0;

  std::string S;
  if (Column >= 2) S = Line.substr(0, std::min(Line.size(), static_cast<size_t>(Column - 1)));
  S = CutText(S + Text, PrintLineMax);
  if (S.size() < Columns && S.size() < Line.size()) S += Line.substr(S.size(), Columns - S.size());
  PrintPage[Row] = CutText(S, Columns);
}

}  // namespace

void WindowWriteText(WindowHandle Window, int16_t Column, int16_t Row, std::string Text) {
  WindowRecord* W = WindowAt(Window);
  if (Window <= 0 || !W) return;
  Text = CutText(std::move(Text), PrintLineMax);
  if (PrintCapture) {
    CaptureText(Column, Row, Text);
    return;
  }

  const Rect Client = ClientViewport(*W);
  if (Client.Empty()) return;  // nothing can be inside it
  HidePointer();
  platform::SetViewPort(Client.Left, Client.Top, Client.Right, Client.Bottom, true);
  const int Y = (Row - 1) * CharHeight;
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
