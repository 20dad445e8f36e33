/// \file
/// The console: lines written while graphics are on appear on the graphics
/// screen at the text cursor (8x8 cells) and on standard output as well.
#pragma once

#include <string_view>

namespace dravo::platform {

/// Column and row count from 1, as on a text screen.
void ConsoleGotoXY(int Column, int Row);
/// Writes Text and a line break; the cursor moves to the start of the next row.
void ConsoleWriteLine(std::string_view Text);
void ConsoleReset();

}  // namespace dravo::platform
