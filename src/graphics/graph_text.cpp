// Text: the 8x8 bitmap font at any whole scale, and the stroked script font
// (font 7), which falls back to the bitmap font enlarged when it cannot be loaded.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "dravo/graphics/font_stroked.h"
#include "dravo/graphics/graph.h"
#include "graphics/cpu_features_internal.h"
#include "graphics/font_bitmap.h"
#include "graphics/graph_internal.h"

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

// Draws 8x8 character cells wholly inside the clip rectangle side by side,
// the first with its top-left at (X, Y), a row of eight pixels at a time.
void DrawWholeCellsNarrow(i64 X, i64 Y, std::string_view Text, uint8_t Colour) {
  static const RowMaskTable Masks;
  const uint64_t Colours = 0x0101010101010101ULL * Colour;
  for (size_t I = 0; I < Text.size(); ++I) {
    const uint64_t* Rows = Masks.Value[static_cast<unsigned char>(Text[I])];
    for (int Row = 0; Row < 8; ++Row) {
      uint8_t* Pixel = &At(X + 8 * i64(I), Y + Row);
      uint64_t Eight;
      std::memcpy(&Eight, Pixel, 8);
      Eight = (Eight & ~Rows[Row]) | (Colours & Rows[Row]);
      std::memcpy(Pixel, &Eight, 8);
    }
  }
}

#if defined(DRAVO_X86_KERNELS)
// Font rows with the leftmost pixel in bit 0, as store masks.
struct StoreMaskTable {
  uint8_t Value[256][8];
  StoreMaskTable() {
    for (int C = 0; C < 256; ++C)
      for (int R = 0; R < 8; ++R) {
        uint8_t Mask = 0;
        for (int K = 0; K < 8; ++K)
          if (FontBitmap8x8[C][R] & (0x80 >> K)) Mask |= uint8_t(1 << K);
        Value[C][R] = Mask;
      }
  }
};

// The same eight cells at a time, with no read of the screen: the eight
// cells' font rows are turned so that each screen row of 64 pixels gets one
// masked store.
__attribute__((target("avx512f,avx512bw,avx512vl"))) void DrawWholeCellsWide(uint8_t* First,
                                                                             size_t Stride,
                                                                             std::string_view Text,
                                                                             uint8_t Colour) {
  static const StoreMaskTable Masks;
  const __m512i Colours = _mm512_set1_epi8(char(Colour));
  // Byte 8 * cell + row in, byte 8 * row + cell out: pairs of cells within
  // each 128-bit lane first, then 16-bit pieces across lanes.
  alignas(64) static constexpr uint8_t PairIndex[64] = {
      0, 8,  1, 9,  2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15, 0, 8,  1, 9,  2, 10,
      3, 11, 4, 12, 5, 13, 6, 14, 7, 15, 0, 8,  1, 9,  2, 10, 3, 11, 4, 12, 5, 13,
      6, 14, 7, 15, 0, 8,  1, 9,  2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15};
  const __m512i Pairs = _mm512_load_si512(PairIndex);
  alignas(64) static constexpr uint16_t Across[32] = {0,  8,  16, 24, 1,  9,  17, 25, 2,  10, 18,
                                                      26, 3,  11, 19, 27, 4,  12, 20, 28, 5,  13,
                                                      21, 29, 6,  14, 22, 30, 7,  15, 23, 31};
  const __m512i AcrossIndex = _mm512_load_si512(Across);
  auto RowsOf = [&](size_t I) {
    uint64_t Rows;
    std::memcpy(&Rows, Masks.Value[static_cast<unsigned char>(Text[I])], 8);
    return int64_t(Rows);
  };
  alignas(64) uint64_t RowMasks[8];
  for (size_t I = 0; I < Text.size(); I += 8) {
    const size_t Cells = std::min<size_t>(8, Text.size() - I);
    __m512i Glyphs;
    if (Cells == 8) {
      Glyphs = _mm512_set_epi64(RowsOf(I + 7), RowsOf(I + 6), RowsOf(I + 5), RowsOf(I + 4),
                                RowsOf(I + 3), RowsOf(I + 2), RowsOf(I + 1), RowsOf(I));
    } else {
      alignas(64) int64_t Some[8] = {};
      for (size_t J = 0; J < Cells; ++J) Some[J] = RowsOf(I + J);
      Glyphs = _mm512_load_si512(Some);
    }
    _mm512_store_si512(RowMasks,
                       _mm512_permutexvar_epi16(AcrossIndex, _mm512_shuffle_epi8(Glyphs, Pairs)));
    uint8_t* Cell = First + 8 * I;
    for (int Row = 0; Row < 8; ++Row)
      _mm512_mask_storeu_epi8(Cell + size_t(Row) * Stride, RowMasks[Row], Colours);
  }
}
#endif

void DrawWholeCells(i64 X, i64 Y, std::string_view Text, uint8_t Colour) {
#if defined(DRAVO_X86_KERNELS)
  if (UseWideKernels()) {
    DrawWholeCellsWide(&At(X, Y), size_t(G.Width), Text, Colour);
    return;
  }
#endif
  DrawWholeCellsNarrow(X, Y, Text, Colour);
}

// Draws Text with font 0 at Scale pixels per font pixel, top-left at (X, Y).
void DrawBitmapText(i64 X, i64 Y, std::string_view Text, int Scale, uint8_t Colour) {
  const i64 Cell = 8 * i64(Scale);
  const Rect& C = G.ClipRect;
  const bool RowsInside = Y >= C.Y1 && Y + 7 <= C.Y2;
  // The cells wholly inside the clip rectangle, First .. Last - 1, go together.
  size_t First = Text.size(), Last = Text.size();
  if (Scale == 1 && RowsInside) {
    const i64 From = std::max<i64>(0, (C.X1 - X + 7) / 8);
    const i64 To = (C.X2 + 1 - X) / 8;
    if (C.X2 + 1 - X >= 8 && From < To && From < i64(Text.size())) {
      First = size_t(From);
      Last = size_t(std::min<i64>(To, i64(Text.size())));
    }
  }
  for (size_t I = 0; I < Text.size(); ++I) {
    const i64 CellX = X + i64(I) * Cell;
    if (I == First) {
      DrawWholeCells(CellX, Y, Text.substr(First, Last - First), Colour);
      I = Last - 1;
      continue;
    }
    if (CellX > G.ClipRect.X2) break;
    if (CellX + Cell - 1 < G.ClipRect.X1) continue;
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
