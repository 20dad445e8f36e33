/// \file
/// Shapes in windows: coordinates relative to the client area, clipped to it.
#pragma once

#include <dravo/windows/windows.h>

#include <cstdint>

namespace dravo {

// Endpoints may lie outside the client area: a line from (-20, 94) to (400, 94) is cut off at both
// edges.
void WindowLine(WindowHandle Window, int16_t X1, int16_t Y1, int16_t X2, int16_t Y2,
                int16_t Colour);
void WindowRectangle(WindowHandle Window, int16_t X1, int16_t Y1, int16_t X2, int16_t Y2,
                     int16_t Colour);
// Corners are text cells, not pixels; the gallery uses this to frame cells 1..30, rows 10..12.
void WindowCellFrame(WindowHandle Window, int16_t Column1, int16_t Row1, int16_t Column2,
                     int16_t Row2, int16_t Colour);
// Centred at (X, Y); angles 0 to 360 draw the whole ellipse.
void WindowEllipse(WindowHandle Window, int16_t X, int16_t Y, int16_t StartAngle, int16_t EndAngle,
                   int16_t XRadius, int16_t YRadius, int16_t Colour);
// Fills outward from (X, Y) in FillColour, stopping at pixels of BorderColour, such as an ellipse
// outline drawn in that colour.
void WindowFloodFill(WindowHandle Window, int16_t X, int16_t Y, int16_t FillColour,
                     int16_t BorderColour);
void WindowBar(WindowHandle Window, int16_t X1, int16_t Y1, int16_t X2, int16_t Y2, int16_t Colour);

}  // namespace dravo
