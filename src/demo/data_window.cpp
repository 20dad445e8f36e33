// The data window. The table is text only, so printing needs no code of its
// own: with print capture on, the same writes fill the print page instead of
// the screen.
#include "demo/data_window.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "dravo/controls/controls.h"
#include "dravo/dialogs/print_page.h"
#include "dravo/draw/place_window.h"
#include "dravo/draw/window_text.h"
#include "dravo/machine/cp437.h"
#include "dravo/windows/window_close.h"
#include "dravo/windows/window_draw.h"

namespace dravo {

namespace {

constexpr int TableColumns = 80;
// Columns of the vertical lines between the table's columns.
constexpr int Separators[] = {22, 36, 46, 52, 58, 64, 70, 76};

// Length characters of Fill with Mark at each separator column within them.
std::string RuledLine(int Length, char Fill, char Mark) {
  std::string Line(static_cast<size_t>(Length), Fill);
  for (int Column : Separators)
    if (Column <= Length) Line[static_cast<size_t>(Column - 1)] = Mark;
  return Line;
}

// Row Row (2..18) of the table as written at column 1; empty for other rows.
std::string DataTableRow(int Row) {
  if (Row == 2) {
    std::string Line = RuledLine(79, ' ', BoxVertical);
    std::copy_n("TEXT", 4, Line.begin());
    return Line;
  }
  if (Row == 3) return RuledLine(TableColumns, BoxHorizontal, BoxCross);
  if (Row >= 4 && Row <= 15) return RuledLine(76, ' ', BoxVertical);
  if (Row == 16) return RuledLine(TableColumns, BoxHorizontal, BoxTeeUp);
  if (Row == 17) return "TOTAL ";
  if (Row == 18) return std::string(TableColumns, BoxHorizontal);
  return {};
}

void DrawDataTable(WindowHandle Window) {
  for (int Row = 2; Row <= 18; ++Row) {
    const std::string Text = DataTableRow(Row);
    if (!Text.empty()) WindowWriteText(Window, 1, static_cast<int16_t>(Row), Text);
  }
  WindowWriteText(Window, 1, 15, "OTHER");
}

// The table again, into an 80 x 25 page, and the page to the printer.
void PrintDataTable(WindowHandle Window) {
  PreparePrintPage(TableColumns, 25);
  SetPrintCapture(true);
  DrawDataTable(Window);
  SendPrintPage();
}

}  // namespace

void RunDataWindow() {
  WindowHandle Window = CreateWindow(10, 10, 80, 25, 123, "DATA WINDOW", true, true, false, false);
  int16_t Print = 0, Ok = 0;
  AddControl(Window, CaptionButton, Print, 2, 24, 7, 1, "PRINT", false);
  AddControl(Window, OkButton, Ok, 72, 24, 1, 1, "", false);
  PlaceWindow(Window);
  DrawWindow(Window);
  DrawDataTable(Window);
  for (;;) {
    if (PollEvents()) continue;
    if (WindowWasClosed(Window)) return;
    if (ControlWasClicked(Window, Ok)) {
      CloseHitWindow(true);
      return;
    }
    if (ControlWasClicked(Window, Print)) PrintDataTable(Window);
  }
}

}  // namespace dravo
