// Reads text back from the framebuffer by matching the default 8x8 font's
// glyphs, so a check sees what the user sees. A cell of 8x8 pixels shows a
// glyph when its pixels split into exactly the glyph's set and unset
// pattern: every set pixel one colour, every unset pixel one other colour
// (any foreground on any background). A cell of one colour shows every glyph
// without set pixels (a blank) and the full block alike.
#pragma once

#include <string_view>

#include "dravo/graphics/graph.h"

namespace dravo::platform {

// Text stands in the cells whose first one's top-left pixel is (X, Y), one
// cell every 8 pixels to the right. False when any cell leaves the screen.
bool TextStandsAt(const Framebuffer& Frame, int X, int Y, std::string_view Text);

// Looks for Text on the grid of 8x8 cells aligned to (Left, Top), every cell
// of it inside the box Left..Right, Top..Bottom (both included). On success
// (X, Y) is the top-left pixel of its first cell (the highest, then leftmost
// place). Empty text is never found.
bool FindText(const Framebuffer& Frame, int Left, int Top, int Right, int Bottom,
              std::string_view Text, int& X, int& Y);

// The character the cell whose top-left pixel is (X, Y) shows: a blank for a
// cell of one colour, else the first glyph that fits, printable characters
// (32..126) first. False when the cell shows no glyph or leaves the screen.
bool ReadCharacter(const Framebuffer& Frame, int X, int Y, char& Code);

}  // namespace dravo::platform
