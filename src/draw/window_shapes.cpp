#include "dravo/draw/window_shapes.h"

#include "dravo/graphics/graph.h"
#include "dravo/pointer/pointer.h"
#include "dravo/startup/startup.h"

namespace dravo {

namespace {

// The sequence every shape shares: pointer off, viewport on the client area,
// the drawing itself, viewport back to the whole screen, pointer on.
template <typename Draw>
void DrawInClient(WindowHandle Window, Draw&& DrawShape) {
  const WindowRecord* W = WindowAt(Window);
  if (Window <= 0 || !W) return;
  const Rect Client = ClientViewport(*W);
  if (Client.Empty()) return;  // nothing can be inside it
  HidePointer();
  platform::SetViewPort(Client.Left, Client.Top, Client.Right, Client.Bottom, true);
  DrawShape();
  platform::SetViewPort(0, 0, ScreenMaxX, ScreenMaxY, true);
  ShowPointer();
}

}  // namespace

void WindowLine(WindowHandle Window, int16_t X1, int16_t Y1, int16_t X2, int16_t Y2,
                int16_t Colour) {
  DrawInClient(Window, [&] {
    platform::SetColor(Colour);
    platform::Line(X1, Y1, X2, Y2);
  });
}

void WindowRectangle(WindowHandle Window, int16_t X1, int16_t Y1, int16_t X2, int16_t Y2,
                     int16_t Colour) {
  DrawInClient(Window, [&] {
    platform::SetColor(Colour);
    platform::Rectangle(X1, Y1, X2, Y2);
  });
}

// A frame through the middle of the given cells; its bottom edge lies two
// pixels above the middle of Row2.
void WindowCellFrame(WindowHandle Window, int16_t Column1, int16_t Row1, int16_t Column2,
                     int16_t Row2, int16_t Colour) {
  auto CellX = [](int16_t C) { return static_cast<int16_t>((C - 1) * CharWidth + CharWidth / 2); };
  auto CellY = [](int16_t R) {
    return static_cast<int16_t>((R - 1) * CharHeight + CharHeight / 2);
  };
  WindowRectangle(Window, CellX(Column1), CellY(Row1), CellX(Column2),
                  static_cast<int16_t>(CellY(Row2) - 2), Colour);
}

void WindowEllipse(WindowHandle Window, int16_t X, int16_t Y, int16_t StartAngle, int16_t EndAngle,
                   int16_t XRadius, int16_t YRadius, int16_t Colour) {
  DrawInClient(Window, [&] {
    platform::SetColor(Colour);
    platform::Ellipse(X, Y, StartAngle, EndAngle, XRadius, YRadius);
  });
}

void WindowFloodFill(WindowHandle Window, int16_t X, int16_t Y, int16_t FillColour,
                     int16_t BorderColour) {
  DrawInClient(Window, [&] {
    platform::SetFillStyle(platform::SolidFill, FillColour);
    platform::FloodFill(X, Y, BorderColour);
  });
}

void WindowBar(WindowHandle Window, int16_t X1, int16_t Y1, int16_t X2, int16_t Y2,
               int16_t Colour) {
  DrawInClient(Window, [&] {
    platform::SetFillStyle(platform::SolidFill, Colour);
    platform::Bar(X1, Y1, X2, Y2);
  });
}

}  // namespace dravo
