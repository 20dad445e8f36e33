/// \file
/// Palette PNG files: screenshots written 1:1 with the 16 colours exactly, and
/// read back by tests to compare by palette index.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dravo::platform {

/// Writes Width x Height pixels (colour numbers, low 4 bits used) as an 8-bit
/// palette PNG whose 16 entries are Palette (0xRRGGBB). The image is written
/// to a new file beside Path and renamed over it: a file or link already at
/// Path is replaced, never written through. On failure returns false and
/// says why in Error; Path is left as it was and no half-written file stays.
bool WritePalettePng(const std::string& Path, int Width, int Height, const uint8_t* Pixels,
                     const uint32_t (&Palette)[16], std::string& Error);

/// Writes the screen as it stands (graph.h's Screen(), in its palette) to
/// Path. When graphics are not open there is no screen: false, and Error says so.
bool WriteScreenPng(const std::string& Path, std::string& Error);

/// Reads a palette PNG (1, 2, 4 or 8 bits a pixel) into palette indices, one
/// byte per pixel, row by row. Any other kind of file, or a broken one, gives
/// false and a reason in Error.
bool ReadPalettePng(const std::string& Path, int& Width, int& Height, std::vector<uint8_t>& Indices,
                    std::string& Error);

/// The palette stored in a palette PNG, as 0xRRGGBB (for tests).
bool ReadPngPalette(const std::string& Path, std::vector<uint32_t>& Colours, std::string& Error);

}  // namespace dravo::platform
