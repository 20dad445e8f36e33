/// \file
/// The printer "LPT1": a line-by-line text output. By default it appends to a
/// file (Machine().PrinterFile, or dravo-lpt1.txt in the current directory)
/// or to standard output ("-");
/// bytes go out unchanged (code page 437), each line ended by CR LF.
#pragma once

#include <cstdint>
#include <string>

namespace dravo::platform {

/// Sends Line and a line end; returns the I/O result (0 success).
int PrinterWriteLine(const std::string& Line);
/// The printer file is appended to across runs, so it cannot be replaced:
/// one that is a hard link (a regular file with more than one name) is
/// refused, false with the reason in Error. Called at start; printing to such
/// a file later is a printer fault.
bool CheckPrinterFile(std::string& Error);
/// The next N printed lines report an I/O error (scripted faults); N adds to
/// the faults still pending.
void FailPrinterLines(int N);
/// The next Lines lines print even when faults are pending; the faults take
/// the lines after them (a fault in the middle of a page).
void HoldPrinterFaults(int Lines);
/// No pending or held faults (for tests).
void ResetPrinter();
/// Lines printed whole so far in this run: a host sees new output by it
/// without looking at the file.
uint64_t PrintedLines();

/// The file printed lines go to when Machine().PrinterFile is empty.
constexpr const char* DefaultPrinterFile = "dravo-lpt1.txt";
/// Machine().PrinterFile that means standard output.
constexpr const char* StandardOutputPrinter = "-";

}  // namespace dravo::platform
