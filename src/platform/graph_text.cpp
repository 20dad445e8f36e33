// Text: the 8x8 bitmap font at any whole scale, and the stroked script font
// (font 7), which falls back to the bitmap font enlarged when it cannot be loaded.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/font_bitmap.h"
#include "platform/font_stroked.h"
#include "platform/graph.h"
#include "platform/graph_internal.h"

namespace dravo::platform {

using namespace graph_internal;

namespace {

constexpr int MaxTextSize = 10;

// RowMasks[c][r]: row r of character c as 8 pixel bytes, 0xFF where the
// font pixel is set (leftmost pixel in the lowest byte).
struct RowMaskTable {
  uint64_t Value[256][8];
  RowMaskTable() {
    for (int C = 0; C < 256; ++C)
      for (int R = 0; R < 8; ++R) {
        uint64_t Mask = 0;
        for (int K = 0; K < 8; ++K)
          if (FontBitmap8x8[C][R] & (0x80 >> K)) Mask |= uint64_t(0xFF) << (8 * K);
        Value[C][R] = Mask;
      }
  }
};

// Draws one 8x8 character cell wholly inside the clip rectangle, a row of
// eight pixels at a time.
void DrawWholeCell(i64 X, i64 Y, unsigned char Ch, uint8_t Colour) {
  static const RowMaskTable Masks;
  const uint64_t Colours = 0x0101010101010101ULL * Colour;
  for (int Row = 0; Row < 8; ++Row) {
    uint8_t* Pixel = &At(X, Y + Row);
    const uint64_t Mask = Masks.Value[Ch][Row];
    uint64_t Eight;
    std::memcpy(&Eight, Pixel, 8);
    Eight = (Eight & ~Mask) | (Colours & Mask);
    std::memcpy(Pixel, &Eight, 8);
  }
}

// Draws Text with font 0 at Scale pixels per font pixel, top-left at (X, Y).
void DrawBitmapText(i64 X, i64 Y, std::string_view Text, int Scale, uint8_t Colour) {
  const i64 Cell = 8 * i64(Scale);
  const Rect& C = G.ClipRect;
  const bool RowsInside = Y >= C.Y1 && Y + 7 <= C.Y2;
  for (size_t I = 0; I < Text.size(); ++I) {
    const i64 CellX = X + i64(I) * Cell;
    if (CellX > G.ClipRect.X2) break;
    if (CellX + Cell - 1 < G.ClipRect.X1) continue;
    if (Scale == 1 && RowsInside && CellX >= C.X1 && CellX + 7 <= C.X2) {
      DrawWholeCell(CellX, Y, static_cast<unsigned char>(Text[I]), Colour);
      continue;
    }
    const uint8_t* Glyph = FontBitmap8x8[static_cast<unsigned char>(Text[I])];
    for (int Row = 0; Row < 8; ++Row) {
      const uint8_t Bits = Glyph[Row];
      if (!Bits) continue;
      for (int Col = 0; Col < 8;) {
        if (!(Bits & (0x80 >> Col))) {
          ++Col;
          continue;
        }
        int End = Col;  // run of set bits Col..End
        while (End + 1 < 8 && (Bits & (0x80 >> (End + 1)))) ++End;
        for (int S = 0; S < Scale; ++S)
          FillSpan(CellX + Col * Scale, CellX + (End + 1) * Scale - 1, Y + Row * Scale + S, Colour);
        Col = End + 1;
      }
    }
  }
}

// Font 7 is drawn from the stroked font when it loads, else from font 0
// enlarged by this factor.
bool StrokedAvailable() {
  return G.Font == ScriptFont && LoadStrokedFont();
}
int BitmapScale() {
  if (G.Font == ScriptFont) return std::max(1, G.Size * 2 / 3);
  return G.Size;
}
double StrokedScale() {
  return G.Size / 3.0;
}

void DrawStrokedText(i64 X, i64 Y, std::string_view Text, uint8_t Colour) {
  const double Scale = StrokedScale();
  PixelSink Sink(Colour, false);
  double Pen = 0;
  for (char Ch : Text) {
    const StrokedGlyph* Glyph = StrokedGlyphFor(static_cast<unsigned char>(Ch));
    if (!Glyph) continue;
    for (const auto& Stroke : Glyph->Strokes) {
      // A stroke of one point is a dot; otherwise consecutive points join.
      for (size_t I = 0; I < Stroke.size(); ++I) {
        const size_t J = Stroke.size() == 1 ? 0 : I + 1;
        if (J >= Stroke.size()) break;
        TraceLine(X + std::lround((Pen + Stroke[I].first) * Scale),
                  Y + std::lround(Stroke[I].second * Scale),
                  X + std::lround((Pen + Stroke[J].first) * Scale),
                  Y + std::lround(Stroke[J].second * Scale), SolidPattern, NormWidth, Sink);
      }
    }
    Pen += Glyph->Advance;
  }
}

}  // namespace

void SetTextStyle(int Font, int Direction, int Size) {
  if (!Ready()) return;
  G.Font = Font == ScriptFont ? ScriptFont : DefaultFont;
  G.Direction = Direction;
  G.Size = std::clamp(Size, 1, MaxTextSize);
  if (G.Font == ScriptFont) LoadStrokedFont();  // on demand; failure falls back quietly
}

void SetTextJustify(int Horizontal, int Vertical) {
  if (!Ready()) return;
  if (Horizontal < LeftText || Horizontal > RightText || Vertical < BottomText ||
      Vertical > TopText) {
    SetResult(grError);
    return;
  }
  G.JustifyH = Horizontal;
  G.JustifyV = Vertical;
}

int TextWidth(std::string_view Text) {
  if (StrokedAvailable()) {
    double Units = 0;
    for (char Ch : Text)
      if (const StrokedGlyph* Glyph = StrokedGlyphFor(static_cast<unsigned char>(Ch)))
        Units += Glyph->Advance;
    return int(std::lround(Units * StrokedScale()));
  }
  return int(Text.size()) * 8 * BitmapScale();
}

int TextHeight(std::string_view /*Text*/) {
  if (StrokedAvailable()) return int(std::lround(StrokedFontHeight() * StrokedScale()));
  return 8 * BitmapScale();
}

// Only horizontal text is drawn; another direction draws horizontally too.
void OutTextXY(int X, int Y, std::string_view Text) {
  if (!Ready()) return;
  i64 Left = AbsX(X), Top = AbsY(Y);
  const i64 W = TextWidth(Text), H = TextHeight(Text);
  if (G.JustifyH == CenterText) Left -= W / 2;
  if (G.JustifyH == RightText) Left -= W;
  if (G.JustifyV == 1) Top -= H / 2;  // centre
  if (G.JustifyV == BottomText) Top -= H;
  if (StrokedAvailable())
    DrawStrokedText(Left, Top, Text, G.Colour);
  else
    DrawBitmapText(Left, Top, Text, BitmapScale(), G.Colour);
  Changed();
}

}  // namespace dravo::platform
