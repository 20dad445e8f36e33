/// \file
/// What programs do to fields, toggles and buttons: each operation changes the
/// control and redraws it when its window is on the screen. Control is the
/// index AddControl returned. A refusal (no such window or control, a control
/// of another kind, a value the control cannot hold) returns false and
/// changes nothing.
#pragma once

#include <dravo/windows/windows.h>

#include <cstdint>
#include <string>

namespace dravo {

/// A text field shows and holds Text, cut to what fits before its last cell.
/// A number field reads Text as it reads typing (a number 0..32767, else it
/// shows "ERROR" and holds 0), cut to its five cells.
bool SetFieldText(WindowHandle Window, int16_t Control, std::string Text);
/// A number field shows and holds Value (0..32767; a negative one is refused).
bool SetFieldValue(WindowHandle Window, int16_t Control, int16_t Value);
/// A toggle button on (checked) or off.
bool SetToggle(WindowHandle Window, int16_t Control, bool On);
/// A caption button shows Caption (up to 60 characters), centred as before.
bool SetButtonCaption(WindowHandle Window, int16_t Control, std::string Caption);

}  // namespace dravo
