// The print page and its printing, guarded line by line by the error-control
// dialog.
#include "dravo/dialogs/print_page.h"

#include <algorithm>

#include "dravo/dialogs/error_control.h"
#include "dravo/draw/window_text.h"
#include "dravo/machine/cp437.h"
#include "dravo/machine/printer.h"
#include "dravo/windows/swap_files.h"

namespace dravo {

std::array<std::string, PrintPageLines + 1> PrintPage;
int16_t PrintColumns = 0;
int16_t PrintLines = 0;
bool PrintCapture = false;

namespace {

// Capture path: Text overwrites the page line from Column on; the line keeps
// its length of PrintColumns characters, and what runs past it is dropped.
// Takes the text only while capture is on.
bool CaptureText(int16_t Column, int16_t Row, const std::string& Text) {
  if (!PrintCapture) return false;
  // The page has lines 1..80 only; other rows have nowhere to go.
  if (Row < 1 || Row > PrintPageLines) return true;
  const std::string& Line = PrintPage[Row];
  const size_t Columns = PrintColumns > 0 ? static_cast<size_t>(PrintColumns) : 0;

  std::string S;
  if (Column >= 2) S = Line.substr(0, std::min(Line.size(), static_cast<size_t>(Column - 1)));
  S = CutText(S + Text, PrintLineMax);
  if (S.size() < Columns && S.size() < Line.size()) S += Line.substr(S.size(), Columns - S.size());
  PrintPage[Row] = CutText(S, Columns);
  return true;
}

// Window text hands its text to the page as soon as the print page is part
// of the program.
[[maybe_unused]] const bool CaptureInstalled = (SetTextCapture(CaptureText), true);

}  // namespace

void ResetPrintPage() {
  PrintCapture = false;
  for (auto& Line : PrintPage) Line.clear();
  PrintLines = 0;
  PrintColumns = 0;
}

void PreparePrintPage(int16_t Columns, int16_t Lines) {
  PrintColumns = Columns;
  // The page has lines 1..80; there is nothing to put in use outside them.
  PrintLines = std::clamp<int16_t>(Lines, 0, PrintPageLines);
  const size_t Length = std::min(static_cast<size_t>(std::max<int16_t>(Columns, 0)), PrintLineMax);
  for (int16_t Line = 1; Line <= PrintLines; ++Line) PrintPage[Line].assign(Length, ' ');
}

void SetPrintCapture(bool On) {
  PrintCapture = On;
}

void SendPrintPage() {
  PrintCapture = false;
  if (PrintLines < 1) return;
  int16_t Choice = NoChoice;
  for (int16_t Line = 1; Line <= PrintLines; ++Line) {
    for (;;) {
      if (platform::PrinterWriteLine(PrintPage[Line]) == 0) {
        Choice = NoChoice;
        break;
      }
      ErrorLine1 = ErrorMessageLine("Printer Error");
      ErrorLine2 = ErrorMessageLine("Check Printer");
      ErrorControl(Choice, true, true);
      if (Choice != RetryChoice) break;
    }
    if (Choice == CancelChoice) return;
  }
}

}  // namespace dravo
