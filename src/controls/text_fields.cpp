// Text and number fields: the box with its text, and the modal edit that
// reads the keyboard until ENTER accepts or ESC restores.
#include "dravo/controls/text_fields.h"

#include <algorithm>

#include "dravo/controls/buttons.h"
#include "dravo/controls/control_registry.h"
#include "dravo/controls/controls.h"
#include "dravo/controls/number_text.h"
#include "dravo/draw/window_text.h"
#include "dravo/machine/cp437.h"
#include "dravo/graphics/graph.h"
#include "dravo/machine/keyboard.h"
#include "dravo/pointer/pointer.h"

namespace dravo {

namespace {

constexpr size_t FieldTextMax = 60;
const std::string ErrorText = "ERROR";

bool Accepted(uint8_t Code, bool TextMode) {
  if (!TextMode) return Code >= '0' && Code <= '9';
  return (Code >= 32 && Code <= 57) || (Code >= 65 && Code <= 90) || (Code >= 97 && Code <= 122);
}

void SetClientViewport(const WindowRecord& W) {
  const Rect Client = ClientViewport(W);
  platform::SetViewPort(Client.Left, Client.Top, Client.Right, Client.Bottom, true);
}

// The cursor: a lower half block written transparently in the cursor's cell.
void DrawCursor(WindowHandle Window, int Column, int16_t Row) {
  SetWindowTextOpaque(Window, false);
  WindowWriteText(Window, static_cast<int16_t>(Column), Row, std::string(1, TextCursor));
}

}  // namespace

void DrawTextField(WindowHandle Window, int16_t Index) {
  const WindowRecord* W = WindowAt(Window);
  const ControlRecord* C = ControlAt(Window, Index);
  if (Window <= 0 || W == nullptr || C == nullptr) return;
  // The field is repainted after every key: start at a retrace so it does not flicker.
  PaintControlBox(*W, *C, true);
  SetWindowTextOpaque(Window, true);
  WindowWriteText(Window, C->Left, C->Top, C->Caption);
}

void FieldClick() {
  if (HitWindow <= 0) return;
  if (HitControlKind == TextField) EditField(true);
  if (HitControlKind == NumberField) EditField(false);
}

void EditField(bool TextMode) {
  const WindowHandle Window = HitWindow;
  const int16_t Index = HitControl;
  const WindowRecord* W = WindowAt(Window);
  ControlRecord* C = ControlAt(Window, Index);
  if (Window <= 0 || W == nullptr || C == nullptr) return;
  if (C->Kind != TextField && C->Kind != NumberField) return;

  const int16_t Row = C->Top;
  int Cursor = C->Left + static_cast<int>(C->Caption.size());
  // ESC puts back what the field showed and held when the edit began.
  const std::string SavedCaption = C->Caption;
  const int16_t SavedValue = C->Value;
  DrawCursor(Window, Cursor, Row);

  for (;;) {
    uint8_t Code = platform::ReadKey();
    uint8_t Scan = 0;
    if (Code == 0) Scan = platform::ReadKey();
    const int Position = Cursor - C->Left;  // characters left of the cursor

    bool Finished = false;
    if (Code == platform::KeyEsc) {
      C->Caption = SavedCaption;
      C->Value = SavedValue;
      Finished = C->Caption != ErrorText;
    } else if (Code == platform::KeyEnter) {
      if (TextMode) {
        C->Text = C->Caption;
        Finished = true;
      } else {
        C->Value = TextToNumber(C->Caption);
        Finished = C->Caption != ErrorText;
      }
    } else if (Code == 0 && Scan == platform::ScanLeft) {
      --Cursor;
    } else if (Code == 0 && Scan == platform::ScanRight) {
      ++Cursor;
    } else if (Code == platform::KeyBackspace && Position > 0) {
      if (static_cast<size_t>(Position) <= C->Caption.size())
        C->Caption.erase(static_cast<size_t>(Position - 1), 1);
      --Cursor;
    } else if (Code != 0 && Accepted(Code, TextMode)) {
      const size_t At = std::min(static_cast<size_t>(std::max(Position, 0)), C->Caption.size());
      C->Caption.insert(At, 1, static_cast<char>(Code));
      C->Caption = CutText(std::move(C->Caption), FieldTextMax);
      ++Cursor;
    } else {
      continue;  // means nothing here: no repaint
    }

    SetClientViewport(*W);
    if (Finished) {
      DrawTextField(Window, Index);
      return;
    }
    // The field never holds more than fits before its last cell, and the
    // cursor stays on the text or just after it.
    const int Room = (C->Right - 1) - C->Left;
    if (static_cast<int>(C->Caption.size()) > Room)
      C->Caption = CutText(std::move(C->Caption), static_cast<size_t>(std::max(Room, 0)));
    Cursor = std::max(Cursor, static_cast<int>(C->Left));
    Cursor = std::min(Cursor, C->Left + static_cast<int>(C->Caption.size()));
    DrawTextField(Window, Index);
    DrawCursor(Window, Cursor, Row);
  }
}

}  // namespace dravo
