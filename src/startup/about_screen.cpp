#include "dravo/startup/about_screen.h"

#include "dravo/draw/window_text.h"
#include "dravo/machine/clock.h"
#include "dravo/graphics/graph.h"
#include "dravo/startup/startup.h"
#include "dravo/windows/window_close.h"
#include "dravo/windows/window_draw.h"
#include "dravo/windows/windows.h"

namespace dravo {

namespace {

constexpr int16_t HeadingColour = 62;  // handed to the library as it is: low 4 bits, yellow
constexpr int HeadingSize = 3;
constexpr int ShowMilliseconds = 1500;

struct CreditLine {
  int16_t Column, Row;
  const char* Text;
};

// Who made this rebuild, its version and what the toolkit offers.
constexpr CreditLine Credits[] = {
    {29, 8, "rebuilt by"},
    {24, 9, "the Dravo team"},
    {6, 17, "Version 0.1, a C++20 rebuild of the Release 0 toolkit"},
    {15, 18, "Overlapping windows with a mouse"},
    {14, 19, "buttons, fields, menus and dialogs"},
    {7, 20, "for programs on a sixteen-colour graphics screen"},
};

}  // namespace

void WriteTitleBlock(WindowHandle H) {
  // The heading in the stroked script font, drawn over the client fill.
  platform::SetTextStyle(platform::ScriptFont, platform::HorizDir, HeadingSize);
  SetWindowTextOpaque(H, false);
  int16_t Foreground = 0, Background = 0;
  GetWindowTextColours(H, Foreground, Background);
  SetWindowTextColours(H, HeadingColour, Background);
  WindowWriteText(H, 14, 1, "DRAVO-ENVIROMENT");
  WindowWriteText(H, 16, 4, "for programmer`s");
  SetWindowTextColours(H, Foreground, Background);
  MeasureFont();  // back to the default font at size 1
  WindowWriteText(H, 25, 12, "Release 0");
  for (const CreditLine& Line : Credits) WindowWriteText(H, Line.Column, Line.Row, Line.Text);
}

// The toolkit's title window: shown for 1.5 seconds, then closed again with
// the screen under it put back.
void ShowAboutScreen() {
  WindowHandle H =
      CreateWindow(10, 10, 60, 21, 123, "Enviroment Screen", true, false, false, false);
  if (H <= 0) return;
  CentreWindow(H);
  DrawWindow(H);

  WriteTitleBlock(H);
  platform::Delay(ShowMilliseconds);
  CloseWindow(H);
}

}  // namespace dravo
