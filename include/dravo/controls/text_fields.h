/// \file
/// Text and number fields: drawing and the modal edit from the keyboard.
#pragma once

#include <dravo/windows/windows.h>

#include <cstdint>

namespace dravo {

/// The field handler of the click dispatch: edits the field that was hit.
void FieldClick();
/// Edits field HitControl of HitWindow until ENTER accepts or ESC restores.
void EditField(bool TextMode);
/// Draws the field's box and its Caption; the caller has set the viewport to
/// the window's client area.
void DrawTextField(WindowHandle Window, int16_t Index);

}  // namespace dravo
