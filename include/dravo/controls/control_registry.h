/// \file
/// Registering controls in a window and reading them back by (kind, id).
#pragma once

#include <dravo/controls/control_record.h>
#include <dravo/windows/windows.h>

#include <cstdint>
#include <string>

namespace dravo {

/// Appends a control to the window and writes its index into Id (for every
/// kind but the scroll arrows, which a dynamic menu registers itself).
/// Returns the new control's index, or 0 when refused: a 26th control, or a
/// window that is not open (Id then keeps its value).
int16_t AddControl(WindowHandle Window, int16_t Kind, int16_t& Id, int16_t Column, int16_t Row,
                   int16_t Width, int16_t Height, std::string Caption, bool Selected);
/// The first entry with this Kind and Id: Index := its number, true. None:
/// Index := -1, false. A window that is not open leaves Index alone.
bool FindControl(WindowHandle Window, int16_t Kind, int16_t Id, int16_t& Index);
/// Value and Text (never Caption) of the control found by FindControl;
/// false with 0 and an empty text when there is none.
bool GetControlData(WindowHandle Window, int16_t Kind, int16_t Id, int16_t& Value,
                    std::string& Text);
/// Enables or disables control Index: a disabled control is drawn with an
/// inactive face and is never hit. Draws nothing.
void SetControlEnabled(WindowHandle Window, int16_t Index, bool On);
/// Entry Index (1..ControlCount) of an open window, or nullptr.
ControlRecord* ControlAt(WindowHandle Window, int16_t Index);

}  // namespace dravo
