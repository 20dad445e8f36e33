#include "dialogs/print_page.h"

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

}  // namespace dravo
