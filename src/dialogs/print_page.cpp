// The print page and its printing, guarded line by line by the error-control
// dialog.
#include "dravo/dialogs/print_page.h"

#include <algorithm>

#include "dravo/dialogs/error_control.h"
#include "dravo/machine/cp437.h"
#include "dravo/machine/printer.h"
#include "dravo/windows/swap_files.h"

namespace dravo {

std::array<std::string, PrintPageLines + 1> PrintPage;
int16_t PrintColumns = 0;
int16_t PrintLines = 0;
bool PrintCapture = false;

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
