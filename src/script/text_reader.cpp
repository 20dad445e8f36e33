// Reading the default font back from the framebuffer.
#include "script/text_reader.h"

#include <array>
#include <cstdint>
#include <vector>

#include "graphics/font_bitmap.h"

namespace dravo::platform {

namespace {

constexpr int Cell = 8;

// One cell read as two colours: row r's bit 7 - c is set where pixel (c, r)
// differs from the cell's top-left pixel. False when the cell holds more than
// two colours or leaves the screen.
struct CellPattern {
  std::array<uint8_t, Cell> Rows{};
  bool TwoColoursAtMost = false;
};

CellPattern ReadCell(const Framebuffer& Frame, int X, int Y) {
  CellPattern P;
  if (Frame.Pixels == nullptr || X < 0 || Y < 0 || X + Cell > Frame.Width ||
      Y + Cell > Frame.Height)
    return P;
  const auto At = [&](int Px, int Py) {
    return Frame.Pixels[static_cast<size_t>(Py) * static_cast<size_t>(Frame.Width) +
                        static_cast<size_t>(Px)] &
           0x0F;
  };
  const int Reference = At(X, Y);
  int Other = -1;
  for (int R = 0; R < Cell; ++R) {
    uint8_t Bits = 0;
    for (int C = 0; C < Cell; ++C) {
      const int Colour = At(X + C, Y + R);
      if (Colour == Reference) continue;
      if (Other < 0) Other = Colour;
      if (Colour != Other) return P;  // a third colour: no glyph
      Bits = static_cast<uint8_t>(Bits | (0x80 >> C));
    }
    P.Rows[static_cast<size_t>(R)] = Bits;
  }
  P.TwoColoursAtMost = true;
  return P;
}

// The glyph of Code with its set pixels in either of the cell's two colours.
bool Shows(const CellPattern& P, unsigned char Code) {
  if (!P.TwoColoursAtMost) return false;
  bool Same = true, Inverse = true;
  for (int R = 0; R < Cell; ++R) {
    const uint8_t Glyph = FontBitmap8x8[Code][R];
    Same = Same && Glyph == P.Rows[static_cast<size_t>(R)];
    Inverse = Inverse && static_cast<uint8_t>(~Glyph) == P.Rows[static_cast<size_t>(R)];
  }
  return Same || Inverse;
}

// A cell of one colour: every bit equal to the top-left pixel's.
bool IsBlank(const CellPattern& P) {
  if (!P.TwoColoursAtMost) return false;
  for (uint8_t Bits : P.Rows)
    if (Bits != 0) return false;
  return true;
}

}  // namespace

bool TextStandsAt(const Framebuffer& Frame, int X, int Y, std::string_view Text) {
  if (Text.empty()) return false;
  for (size_t I = 0; I < Text.size(); ++I) {
    const CellPattern P = ReadCell(Frame, X + static_cast<int>(I) * Cell, Y);
    if (!Shows(P, static_cast<unsigned char>(Text[I]))) return false;
  }
  return true;
}

bool FindText(const Framebuffer& Frame, int Left, int Top, int Right, int Bottom,
              std::string_view Text, int& X, int& Y) {
  if (Text.empty() || Frame.Pixels == nullptr) return false;
  const int Columns = (Right - Left + 1) / Cell, Rows = (Bottom - Top + 1) / Cell;
  const int Length = static_cast<int>(Text.size());
  if (Columns < Length || Rows < 1) return false;
  // Each cell is read once; the text is then matched on the patterns.
  std::vector<CellPattern> Cells(static_cast<size_t>(Columns));
  for (int Row = 0; Row < Rows; ++Row) {
    const int CellY = Top + Row * Cell;
    for (int Column = 0; Column < Columns; ++Column)
      Cells[static_cast<size_t>(Column)] = ReadCell(Frame, Left + Column * Cell, CellY);
    for (int Start = 0; Start + Length <= Columns; ++Start) {
      bool Match = true;
      for (int I = 0; I < Length && Match; ++I)
        Match = Shows(Cells[static_cast<size_t>(Start + I)], static_cast<unsigned char>(Text[I]));
      if (Match) {
        X = Left + Start * Cell;
        Y = CellY;
        return true;
      }
    }
  }
  return false;
}

bool ReadCharacter(const Framebuffer& Frame, int X, int Y, char& Code) {
  const CellPattern P = ReadCell(Frame, X, Y);
  if (!P.TwoColoursAtMost) return false;
  if (IsBlank(P)) {
    Code = ' ';
    return true;
  }
  // Printable characters first, so text reads as text where a drawing glyph
  // would fit the same pixels inverted.
  for (int Pass = 0; Pass < 2; ++Pass)
    for (int Glyph = 0; Glyph < 256; ++Glyph) {
      const bool Printable = Glyph >= 32 && Glyph <= 126;
      if (Printable != (Pass == 0) || !Shows(P, static_cast<unsigned char>(Glyph))) continue;
      Code = static_cast<char>(Glyph);
      return true;
    }
  return false;
}

}  // namespace dravo::platform
