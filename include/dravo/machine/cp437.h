/// \file
/// Strings are bytes of code page 437. Named codes of the characters the
/// toolkit draws as symbols, and the one helper that cuts a text to its
/// maximum length.
#pragma once

#include <cstddef>
#include <string>

namespace dravo {

constexpr char FullBlock = '\xDB';      ///< 219: opaque cells, a title-bar box
constexpr char SmallSquare = '\xFE';    ///< 254: a title-bar box, the marker before error lines
constexpr char CheckMark = '\xFB';      ///< 251
constexpr char ArrowUp = '\x18';        ///< 24
constexpr char ArrowDown = '\x19';      ///< 25
constexpr char TextCursor = '\xDC';     ///< 220
constexpr char BoxVertical = '\xB3';    ///< 179: ruled tables
constexpr char BoxHorizontal = '\xC4';  ///< 196
constexpr char BoxCross = '\xC5';       ///< 197
constexpr char BoxTeeUp = '\xC1';       ///< 193

/// Text cut to at most Max characters; longer texts are never refused.
inline std::string CutText(std::string Text, size_t Max) {
  if (Text.size() > Max) Text.resize(Max);
  return Text;
}

}  // namespace dravo
