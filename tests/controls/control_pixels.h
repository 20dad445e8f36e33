// Pixel checks of drawn controls: the framed box every control kind is drawn
// in, text cells compared with the default font's glyphs, and taking the
// software pointer off the screen before pixels are read.
#pragma once

#include <cstdint>
#include <string>

#include "dravo/controls/controls.h"
#include "dravo/graphics/graph.h"
#include "dravo/pointer/pointer.h"
#include "dravo/startup/startup.h"
#include "draw/window_fixture.h"
#include "graphics/font_bitmap.h"

namespace dravo::testing {

struct PixelBox {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The box a control is drawn in, in screen pixels: L = (Left - 1) x CW - 2,
// T = (Top - 1) x CH - 4, R = (Right - 1) x CW + 2, B = (Bottom - 1) x CH + 2
// from the client origin.
inline PixelBox DrawnBox(WindowHandle Window, int16_t Index) {
  const WindowRecord& W = *WindowAt(Window);
  const ControlRecord& C = W.Controls[Index];
  return PixelBox{CellLeft(W, C.Left) - 2, CellTop(W, C.Top) - 4, CellLeft(W, C.Right) + 2,
                  CellTop(W, C.Bottom) + 2};
}

// Pixels on the outline of Box that are not Colour.
inline int OutlineMismatches(const PixelBox& Box, int Colour) {
  int Count = 0;
  for (int X = Box.Left; X <= Box.Right; ++X)
    Count += (WindowDrawingTest::Pixel(X, Box.Top) != Colour) +
             (WindowDrawingTest::Pixel(X, Box.Bottom) != Colour);
  for (int Y = Box.Top + 1; Y < Box.Bottom; ++Y)
    Count += (WindowDrawingTest::Pixel(Box.Left, Y) != Colour) +
             (WindowDrawingTest::Pixel(Box.Right, Y) != Colour);
  return Count;
}

// Pixels strictly inside Box, outside Skip, that are not Colour.
inline int InteriorMismatches(const PixelBox& Box, int Colour,
                              const PixelBox& Skip = {0, 0, -1, -1}) {
  int Count = 0;
  for (int Y = Box.Top + 1; Y < Box.Bottom; ++Y)
    for (int X = Box.Left + 1; X < Box.Right; ++X) {
      const bool Skipped = X >= Skip.Left && X <= Skip.Right && Y >= Skip.Top && Y <= Skip.Bottom;
      Count += !Skipped && WindowDrawingTest::Pixel(X, Y) != Colour;
    }
  return Count;
}

// The screen pixels of text cells Column.. Column + Count - 1 of Row.
inline PixelBox CellsBox(WindowHandle Window, int Column, int Row, int Count) {
  const WindowRecord& W = *WindowAt(Window);
  const int Left = CellLeft(W, Column), Top = CellTop(W, Row);
  return PixelBox{Left, Top, Left + Count * CharWidth - 1, Top + CharHeight - 1};
}

// Pixels of the cells from (Column, Row) on that do not show Text: glyph
// pixels in Ink, the others in Paper.
inline int TextMismatches(WindowHandle Window, int Column, int Row, const std::string& Text,
                          int Ink, int Paper) {
  int Count = 0;
  for (size_t I = 0; I < Text.size(); ++I) {
    const PixelBox Cell = CellsBox(Window, Column + static_cast<int>(I), Row, 1);
    const uint8_t* Glyph = platform::FontBitmap8x8[static_cast<unsigned char>(Text[I])];
    for (int Y = 0; Y < 8; ++Y)
      for (int X = 0; X < 8; ++X) {
        const bool IsInk = (Glyph[Y] >> (7 - X)) & 1;
        Count += WindowDrawingTest::Pixel(Cell.Left + X, Cell.Top + Y) != (IsInk ? Ink : Paper);
      }
  }
  return Count;
}

// Pixels of cells from (Column, Row) in colour Colour: 0 means no text of
// that colour was written there.
inline int ColourInCells(WindowHandle Window, int Column, int Row, int Count, int Colour) {
  const PixelBox Cells = CellsBox(Window, Column, Row, Count);
  int Found = 0;
  for (int Y = Cells.Top; Y <= Cells.Bottom; ++Y)
    for (int X = Cells.Left; X <= Cells.Right; ++X)
      Found += WindowDrawingTest::Pixel(X, Y) == Colour;
  return Found;
}

// Drawing operations of controls expect the client-area viewport; the event
// loop and the pointer the whole screen.
inline void SetClientViewport(WindowHandle Window) {
  const Rect Client = ClientViewport(*WindowAt(Window));
  platform::SetViewPort(Client.Left, Client.Top, Client.Right, Client.Bottom, true);
}
inline void SetScreenViewport() {
  platform::SetViewPort(0, 0, ScreenMaxX, ScreenMaxY, true);
}

// Takes the software pointer off the screen (an event-loop step may have
// left it drawn) so that the pixels read are the toolkit's drawing.
inline void TakePointerOff() {
  FreezePointer(false);
  HidePointer();
  FreezePointer(true);
}

}  // namespace dravo::testing
