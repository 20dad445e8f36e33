// Setting fields, toggles and button captions from a program.
#include "dravo/controls/control_values.h"

#include <algorithm>

#include "controls/control_redraw.h"
#include "dravo/controls/control_registry.h"
#include "dravo/controls/number_text.h"
#include "dravo/machine/cp437.h"

namespace dravo {

namespace {

// The same limit AddControl cuts registered captions to, so a caption set later is never longer
// than one given at registration.
constexpr size_t CaptionMax = 60;

// Control Index of the window when it is of Kind, or nullptr.
ControlRecord* ControlOfKind(WindowHandle Window, int16_t Index, int16_t Kind) {
  // ControlAt also returns nullptr past the window's control count, so the kind check below only
  // ever sees a registered record.
  if (Window <= 0 || Index <= 0) return nullptr;
  ControlRecord* C = ControlAt(Window, Index);
  return C != nullptr && C->Kind == Kind ? C : nullptr;
}

// The characters a field holds: all its cells but the cursor's last one.
size_t FieldRoom(const ControlRecord& Field) {
  // Right minus Left is the stored width: a text field registered with Width 10 spans 11 cells and
  // holds 10 characters; a number field's 6 cells hold 5.
  return static_cast<size_t>(std::max(Field.Right - Field.Left - 1, 0));
}

}  // namespace

bool SetFieldText(WindowHandle Window, int16_t Control, std::string Text) {
  ControlRecord* C = ControlOfKind(Window, Control, TextField);
  if (C == nullptr) C = ControlOfKind(Window, Control, NumberField);
  if (C == nullptr) return false;
  // The text is cut before it is read as a number, so Value matches what the field shows;
  // unreadable or out-of-range text becomes "ERROR" with Value 0.
  Text = CutText(std::move(Text), FieldRoom(*C));
  if (C->Kind == NumberField) C->Value = TextToNumber(Text);
  C->Caption = Text;
  C->Text = std::move(Text);
  RedrawControl(Window, Control);
  return true;
}

bool SetFieldValue(WindowHandle Window, int16_t Control, int16_t Value) {
  ControlRecord* C = ControlOfKind(Window, Control, NumberField);
  // An int16_t cannot exceed 32767, so only negative values fall outside TextToNumber's 0..32767
  // range.
  if (C == nullptr || Value < 0) return false;
  C->Value = Value;
  C->Caption = C->Text = NumberToText(Value);
  RedrawControl(Window, Control);
  return true;
}

bool SetToggle(WindowHandle Window, int16_t Control, bool On) {
  ControlRecord* C = ControlOfKind(Window, Control, ToggleButton);
  if (C == nullptr) return false;
  // A toggle's Value and caption follow the same 1/0 and check-mark-or-space rule as at
  // registration.
  C->Value = On ? 1 : 0;
  C->Caption = std::string(1, On ? CheckMark : ' ');
  RedrawControl(Window, Control);
  return true;
}

bool SetButtonCaption(WindowHandle Window, int16_t Control, std::string Caption) {
  ControlRecord* C = ControlOfKind(Window, Control, CaptionButton);
  if (C == nullptr) return false;
  C->Caption = CutText(std::move(Caption), CaptionMax);
  RedrawControl(Window, Control);
  return true;
}

}  // namespace dravo
