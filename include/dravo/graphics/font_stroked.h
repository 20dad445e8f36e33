/// \file
/// The stroked script font (font 7), read on demand from the Hershey font file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dravo::platform {

/// One glyph: its advance and its strokes as polylines, in font units with y
/// growing downwards and 0 at the top of the capitals (the text's top line).
struct StrokedGlyph {
  int Advance = 0;
  std::vector<std::vector<std::pair<int, int>>> Strokes;
};

/// Loads the font once; false when the file cannot be read (text then falls
/// back to the bitmap font enlarged). The path can be changed for tests.
bool LoadStrokedFont();
void SetStrokedFontPath(const std::string& Path);
/// The glyph of a code-page-437 character, or nullptr when the font has none.
const StrokedGlyph* StrokedGlyphFor(unsigned char Code);
/// Height of a text line in font units.
int StrokedFontHeight();

}  // namespace dravo::platform
