// Drawing buttons, scroll arrows and toggles.
#include "dravo/controls/buttons.h"

#include "dravo/controls/control_registry.h"
#include "dravo/draw/window_text.h"
#include "dravo/graphics/graph.h"
#include "dravo/pointer/pointer.h"
#include "dravo/startup/startup.h"

namespace dravo {

// Cells count from 1, so cell column C starts at (C - 1) x CharWidth; the box reaches 2 pixels
// further left and right, 4 above the top row and 2 below where the bottom row starts. With
// CharWidth 8, Left 3 and Right 5 give pixels 14..34.
ControlBox ControlPixelBox(const ControlRecord& Control) {
  return ControlBox{(Control.Left - 1) * CharWidth - 2, (Control.Top - 1) * CharHeight - 4,
                    (Control.Right - 1) * CharWidth + 2, (Control.Bottom - 1) * CharHeight + 2};
}

// The face is filled first and framed after; a disabled control's face takes
// InactiveTitleBarColour.
void PaintControlBox(const WindowRecord& Window, const ControlRecord& Control, bool AtRetrace) {
  const ControlBox Box = ControlPixelBox(Control);
  platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);
  platform::SetFillStyle(platform::SolidFill,
                         Control.Enabled ? Window.ControlFaceColour : InactiveTitleBarColour);
  // When AtRetrace is set, the fill starts only after a vertical retrace.
  if (AtRetrace) WaitVerticalRetrace();
  platform::Bar(Box.Left, Box.Top, Box.Right, Box.Bottom);
  platform::SetColor(Window.ControlFrameColour);
  platform::Rectangle(Box.Left, Box.Top, Box.Right, Box.Bottom);
}

// Does nothing for a handle of 0 or below, a window not open, or no control at Index.
void DrawButton(WindowHandle Window, int16_t Index) {
  const WindowRecord* W = WindowAt(Window);
  const ControlRecord* C = ControlAt(Window, Index);
  if (Window <= 0 || W == nullptr || C == nullptr) return;
  PaintControlBox(*W, *C, false);
  // The caption is centred on the control's columns, on its first row.
  const int Column = (C->Left + C->Right) / 2 - static_cast<int>(C->Caption.size()) / 2;
  // The caption is written see-through over the painted face; opaque text is switched on
  // afterwards, whatever the window's setting was before.
  SetWindowTextOpaque(Window, false);
  WindowWriteText(Window, static_cast<int16_t>(Column), C->Top, C->Caption);
  SetWindowTextOpaque(Window, true);
}

}  // namespace dravo
