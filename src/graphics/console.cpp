// The console as a video BIOS teletype would give it in graphics mode: each
// line goes to standard output and, while graphics are open, is also drawn on
// the framebuffer in 8x8 cells at the text cursor (white glyphs on black
// cells, whatever the viewport). Lines longer than the screen row go on in
// the next row; past the last row the cursor wraps to row 1 instead of
// scrolling, which is all the few start-up messages need.

#include "dravo/graphics/console.h"

#include <iostream>

#include "graphics/font_bitmap.h"
#include "dravo/graphics/graph.h"
#include "graphics/graph_internal.h"

namespace dravo::platform {

namespace {

constexpr int CellSize = 8;
constexpr uint8_t GlyphColour = 15;
constexpr uint8_t CellColour = 0;

struct ConsoleState {
  int Column = 1;  // text cursor, from 1
  int Row = 1;
};

ConsoleState Cursor;

// Draws one character cell at (Column, Row), both from 1, inside the screen.
void DrawCell(const Framebuffer& Screen, int Column, int Row, unsigned char Code) {
  const int X = (Column - 1) * CellSize, Y = (Row - 1) * CellSize;
  for (int Line = 0; Line < CellSize; ++Line) {
    uint8_t* Pixel = Screen.Pixels + size_t(Y + Line) * size_t(Screen.Width) + size_t(X);
    const uint8_t Bits = FontBitmap8x8[Code][Line];
    for (int Bit = 0; Bit < CellSize; ++Bit)
      Pixel[Bit] = (Bits & (0x80 >> Bit)) ? GlyphColour : CellColour;
  }
}

}  // namespace

void ConsoleGotoXY(int Column, int Row) {
  Cursor.Column = Column < 1 ? 1 : Column;
  Cursor.Row = Row < 1 ? 1 : Row;
}

void ConsoleWriteLine(std::string_view Text) {
  std::cout.write(Text.data(), std::streamsize(Text.size()));
  std::cout << '\n';
  std::cout.flush();

  if (GraphicsOpen()) {
    const Framebuffer Screen = platform::Screen();
    const int Columns = Screen.Width / CellSize, Rows = Screen.Height / CellSize;
    if (Columns > 0 && Rows > 0) {
      // A cursor set beyond the screen starts from the edge it passed.
      if (Cursor.Column > Columns) Cursor.Column = Columns;
      if (Cursor.Row > Rows) Cursor.Row = 1;
      for (char Ch : Text) {
        DrawCell(Screen, Cursor.Column, Cursor.Row, static_cast<unsigned char>(Ch));
        if (++Cursor.Column > Columns) {
          Cursor.Column = 1;
          if (++Cursor.Row > Rows) Cursor.Row = 1;
        }
      }
      MarkScreenChanged();
    }
  }
  Cursor.Column = 1;
  ++Cursor.Row;
}

void ConsoleReset() {
  Cursor = ConsoleState{};
}

}  // namespace dravo::platform
