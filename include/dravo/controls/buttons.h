/// \file
/// Buttons, scroll arrows and toggles: one framed cell box with a centred caption.
#pragma once

#include <dravo/windows/windows.h>

#include <cstdint>

namespace dravo {

/// Draws control Index as a button; the caller has set the viewport to the
/// window's client area. Leaves the window's OpaqueText true.
void DrawButton(WindowHandle Window, int16_t Index);

/// The pixel box a control is drawn in, relative to the client origin: one
/// pixel outside its hit box on every side. Buttons, fields and menus share it.
struct ControlBox {
  int Left, Top, Right, Bottom;
};
ControlBox ControlPixelBox(const ControlRecord& Control);
/// Paints that box: the face (in the inactive title-bar colour when the
/// control is disabled) and its frame; the caller has set the viewport.
/// AtRetrace waits for the display's retrace before the face is filled.
void PaintControlBox(const WindowRecord& Window, const ControlRecord& Control, bool AtRetrace);

}  // namespace dravo
