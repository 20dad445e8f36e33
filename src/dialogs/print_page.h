// The print page that window text fills while print capture is on.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace dravo {

constexpr int16_t PrintPageLines = 80;
constexpr size_t PrintLineMax = 255;

extern std::array<std::string, PrintPageLines + 1> PrintPage;  // lines 1..80; 0 unused
extern int16_t PrintColumns;  // length of a prepared line
extern int16_t PrintLines;    // lines in use, 0..80
extern bool PrintCapture;     // WindowWriteText writes into PrintPage

// Capture off, all 80 lines empty, no lines in use.
void ResetPrintPage();

}  // namespace dravo
