// The graphics screen: two nested filled ellipses cut into eight numbered
// sectors by dotted lines, and a colour legend on a black strip below them.
// Colours 56, 58, 60, 61 and 63 are EGA palette values; only their low four
// bits take effect (8, 10, 12, 13 and 15).
#include "demo/graphics_screen.h"

#include <cstdint>

#include "dravo/draw/window_shapes.h"
#include "dravo/draw/window_text.h"
#include "dravo/graphics/graph.h"
#include "dravo/machine/keyboard.h"
#include "dravo/windows/window_close.h"
#include "dravo/windows/window_draw.h"
#include "dravo/windows/windows.h"

namespace dravo {

namespace {

// The sector numbers around the chart, clockwise from the top right, in the
// window's own colours on cleared cells (new windows write opaque text).
void WriteSectorLabels(WindowHandle Window) {
  static const struct {
    const char* Text;
    int16_t Column, Row;
  } Labels[] = {{"1", 28, 2},  {"8", 11, 2},  {"2", 37, 8}, {"3", 37, 18},
                {"4", 28, 24}, {"5", 11, 24}, {"7", 2, 8},  {"6", 2, 18}};
  for (const auto& Label : Labels) WindowWriteText(Window, Label.Column, Label.Row, Label.Text);
}

void DrawChart(WindowHandle Window) {
  WindowBar(Window, 0, 199, 303, 224, 0);
  WindowRectangle(Window, 0, 199, 303, 224, 60);
  WriteSectorLabels(Window);
  WindowEllipse(Window, 151, 99, 0, 360, 84, 44, 56);
  WindowFloodFill(Window, 151, 99, 2, 56);
  WindowEllipse(Window, 151, 99, 0, 360, 149, 89, 56);
  WindowFloodFill(Window, 252, 150, 58, 56);
  WindowBar(Window, 144, 88, 158, 110, 58);

  platform::SetLineStyle(platform::DottedLn, 1, platform::NormWidth);
  WindowLine(Window, 151, 10, 151, 188, 56);
  WindowLine(Window, 2, 104, 300, 104, 56);
  WindowLine(Window, 32, 45, 270, 163, 56);
  WindowLine(Window, 270, 45, 32, 163, 56);
  platform::SetLineStyle(platform::SolidLn, 1, platform::NormWidth);
}

// The legend over the black strip: white words, and a swatch of each sector
// colour between and after them.
void DrawLegend(WindowHandle Window) {
  int16_t Foreground = 0, Background = 0;
  GetWindowTextColours(Window, Foreground, Background);
  SetWindowTextColours(Window, 15, 0);
  WindowWriteText(Window, 2, 26, "ONE                TWO");
  WindowWriteText(Window, 2, 27, "THREE              FOUR");
  WindowWriteText(Window, 2, 28, "FIVE               SIX");
  SetWindowTextColours(Window, Foreground, Background);

  static const struct {
    int16_t FirstColumn, LastColumn, Row, Colour;
  } Swatches[] = {{8, 19, 26, 63}, {8, 19, 27, 60},  {8, 19, 28, 56},
                  {26, 37, 26, 1}, {26, 37, 27, 61}, {26, 37, 28, 4}};
  for (const auto& S : Swatches)
    WindowCellFrame(Window, S.FirstColumn, S.Row, S.LastColumn, S.Row, S.Colour);
}

// Blocks in the host until a key comes, then reads all of it: an extended
// key's scan code must not be left for the next screen's field edit.
void WaitForOneKey() {
  platform::WaitForKeyPress();
  if (platform::ReadKey() == 0) platform::ReadKey();
}

}  // namespace

void RunGraphicsScreen() {
  // The position is replaced by centring.
  WindowHandle Window =
      CreateWindow(670, 430, 38, 28, 123, "Graphics in a Window", true, false, false, false);
  CentreWindow(Window);
  DrawWindow(Window);
  DrawChart(Window);
  DrawLegend(Window);
  WindowWriteText(Window, 1, 1, "PRESS A KEY TO CONTINUE");
  WaitForOneKey();
  CloseWindow(Window);
}

}  // namespace dravo
