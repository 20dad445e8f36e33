/// \file
/// The print page that window text fills while print capture is on, and the
/// operation that sends it to the printer.
///
/// Printing a screen: PreparePrintPage(Columns, Lines); SetPrintCapture(true);
/// write the screen's texts again with WindowWriteText, which now fills the
/// page by column and row; SendPrintPage.
#pragma once

#include <dravo/draw/window_text.h>

#include <array>
#include <cstdint>
#include <string>

namespace dravo {

constexpr int16_t PrintPageLines = 80;
constexpr size_t PrintLineMax = WindowTextMax;  ///< a captured text fits a line

extern std::array<std::string, PrintPageLines + 1> PrintPage;  ///< lines 1..80; 0 unused
extern int16_t PrintColumns;                                   ///< length of a prepared line
extern int16_t PrintLines;                                     ///< lines in use, 0..80
extern bool PrintCapture;  ///< WindowWriteText writes into PrintPage

/// Capture off, all 80 lines empty, no lines in use.
void ResetPrintPage();

/// Puts Lines lines in use, each Columns spaces (at most 255; empty for
/// Columns <= 0); the lines after them keep their contents. Lines above 80
/// count as 80, below 1 as 0 (nothing in use, nothing printed).
void PreparePrintPage(int16_t Columns, int16_t Lines);
/// While On, WindowWriteText writes into the page instead of the screen.
void SetPrintCapture(bool On);
/// Turns capture off and prints lines 1..PrintLines whole, each ended by CR
/// LF. A failed line raises ErrorControl: RETRY sends it again, CANCEL drops
/// it and the rest of the page.
void SendPrintPage();

}  // namespace dravo
