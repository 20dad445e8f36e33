// The stroked script font, read from a Hershey ".jhf" file the first time it
// is wanted. Each glyph record is: 5 characters of glyph number, 3 of vertex
// count, then that many pairs of characters, each minus 'R' giving a signed
// coordinate; the first pair holds the left and right bounds and " R" lifts
// the pen. A record may be wrapped over several lines. Glyphs follow in ASCII
// order from the space on.

#include "dravo/graphics/font_stroked.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>

#ifndef DRAVO_STROKED_FONT_FILE
#define DRAVO_STROKED_FONT_FILE "/usr/share/hershey-fonts/scriptc.jhf"
#endif

namespace dravo::platform {

namespace {

constexpr int FirstCode = 32;  // the space
constexpr int LastCode = 126;  // the tilde
constexpr int GlyphCount = LastCode - FirstCode + 1;

struct StrokedFont {
  std::string Path = DRAVO_STROKED_FONT_FILE;
  bool Tried = false;   // loading was attempted for Path
  bool Loaded = false;  // Glyphs hold the font
  std::array<StrokedGlyph, GlyphCount> Glyphs;
  int Height = 0;  // from the highest to the lowest point of any glyph
};

StrokedFont Font;

// Reads one glyph record from In, joining wrapped lines; nullopt at the end
// of the file or when the record is malformed.
std::optional<std::string> ReadRecord(std::ifstream& In) {
  std::string Line;
  do {
    if (!std::getline(In, Line)) return std::nullopt;
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
  } while (Line.empty());
  if (Line.size() < 8) return std::nullopt;
  int Count = 0;
  try {
    Count = std::stoi(Line.substr(5, 3));
  } catch (...) {
    return std::nullopt;
  }
  if (Count < 1) return std::nullopt;
  std::string Pairs = Line.substr(8);
  const size_t Wanted = size_t(Count) * 2;
  while (Pairs.size() < Wanted) {
    std::string More;
    if (!std::getline(In, More)) return std::nullopt;
    if (!More.empty() && More.back() == '\r') More.pop_back();
    Pairs += More;
  }
  Pairs.resize(Wanted);
  return Pairs;
}

// Glyph from a record's pairs, in raw font units (y = 0 at the baseline area,
// before the shift to the top line).
StrokedGlyph ParseGlyph(const std::string& Pairs) {
  StrokedGlyph Glyph;
  const int Left = Pairs[0] - 'R', Right = Pairs[1] - 'R';
  Glyph.Advance = Right - Left;
  std::vector<std::pair<int, int>> Stroke;
  for (size_t I = 2; I + 1 < Pairs.size(); I += 2) {
    if (Pairs[I] == ' ' && Pairs[I + 1] == 'R') {
      if (!Stroke.empty()) Glyph.Strokes.push_back(std::move(Stroke));
      Stroke.clear();
      continue;
    }
    Stroke.push_back({Pairs[I] - 'R' - Left, Pairs[I + 1] - 'R'});
  }
  if (!Stroke.empty()) Glyph.Strokes.push_back(std::move(Stroke));
  return Glyph;
}

}  // namespace

bool LoadStrokedFont() {
  if (Font.Tried) return Font.Loaded;
  Font.Tried = true;
  Font.Loaded = false;
  std::ifstream In(Font.Path, std::ios::binary);
  if (!In) return false;
  std::array<StrokedGlyph, GlyphCount> Glyphs;
  int CapTop = 0, Bottom = 0;
  for (int I = 0; I < GlyphCount; ++I) {
    std::optional<std::string> Pairs = ReadRecord(In);
    if (!Pairs) return false;
    Glyphs[size_t(I)] = ParseGlyph(*Pairs);
    const bool Capital = I + FirstCode >= 'A' && I + FirstCode <= 'Z';
    for (const auto& Stroke : Glyphs[size_t(I)].Strokes)
      for (const auto& Point : Stroke) {
        if (Capital) CapTop = std::min(CapTop, Point.second);
        Bottom = std::max(Bottom, Point.second);
      }
  }
  // Count y from the top of the capitals, so a text's top line is where its
  // capitals start; flourishes above them reach a little higher.
  for (auto& Glyph : Glyphs)
    for (auto& Stroke : Glyph.Strokes)
      for (auto& Point : Stroke) Point.second -= CapTop;
  Font.Glyphs = std::move(Glyphs);
  Font.Height = Bottom - CapTop;
  Font.Loaded = true;
  return true;
}

void SetStrokedFontPath(const std::string& Path) {
  Font = StrokedFont{};
  Font.Path = Path.empty() ? std::string(DRAVO_STROKED_FONT_FILE) : Path;
}

const StrokedGlyph* StrokedGlyphFor(unsigned char Code) {
  if (!LoadStrokedFont() || Code < FirstCode || Code > LastCode) return nullptr;
  return &Font.Glyphs[size_t(Code - FirstCode)];
}

int StrokedFontHeight() {
  return LoadStrokedFont() ? Font.Height : 0;
}

}  // namespace dravo::platform
