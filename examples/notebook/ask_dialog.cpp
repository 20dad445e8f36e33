// The question window, built from the toolkit's windows, buttons and event loop.
#include "ask_dialog.h"

#include <dravo/dravo.h>

#include <algorithm>
#include <cstdint>

namespace notebook {

using namespace dravo;

namespace {

constexpr int16_t AskTag = 3;
constexpr int16_t ButtonGap = 2;  // columns between two buttons

}  // namespace

int Ask(const std::string& Title, const std::vector<std::string>& Lines,
        const std::vector<std::string>& Buttons) {
  // The buttons in one row under the lines, each two columns wider than its caption.
  int16_t RowWidth = 0;
  for (const std::string& Caption : Buttons)
    RowWidth = static_cast<int16_t>(RowWidth + Caption.size() + 2 + ButtonGap);
  int16_t Cols = static_cast<int16_t>(std::max<int>(RowWidth, static_cast<int>(Title.size()) + 4));
  for (const std::string& Line : Lines)
    Cols = static_cast<int16_t>(std::max<size_t>(Cols, Line.size() + 2));
  const int16_t ButtonRow = static_cast<int16_t>(Lines.size() + 2);
  WindowHandle Window =
      CreateWindow(10, 10, Cols, ButtonRow + 1, AskTag, Title, true, false, false, false);
  if (Window <= 0) return static_cast<int>(Buttons.size()) - 1;  // no window: the last, CANCEL
  std::vector<int16_t> Indexes(Buttons.size(), 0);
  int16_t Column = 2;
  for (size_t I = 0; I < Buttons.size(); ++I) {
    const int16_t Width = static_cast<int16_t>(Buttons[I].size() + 2);
    AddControl(Window, CaptionButton, Indexes[I], Column, ButtonRow, Width, 1, Buttons[I], false);
    Column = static_cast<int16_t>(Column + Width + ButtonGap);
  }
  CentreWindow(Window);
  DrawWindow(Window);
  for (size_t I = 0; I < Lines.size(); ++I)
    WindowWriteText(Window, 2, static_cast<int16_t>(I + 1), Lines[I]);
  for (;;) {
    if (PollEvents()) continue;
    for (size_t I = 0; I < Buttons.size(); ++I) {
      if (ControlWasClicked(Window, Indexes[I])) {
        CloseHitWindow(true);
        return static_cast<int>(I);
      }
    }
  }
}

}  // namespace notebook
