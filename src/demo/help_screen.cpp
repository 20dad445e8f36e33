#include "demo/help_screen.h"

#include <cstdint>
#include <string>

#include "dravo/controls/controls.h"
#include "dravo/draw/place_window.h"
#include "dravo/draw/window_text.h"
#include "dravo/graphics/graph.h"
#include "dravo/machine/cp437.h"
#include "dravo/startup/startup.h"
#include "dravo/windows/window_close.h"
#include "dravo/windows/window_draw.h"
#include "dravo/windows/windows.h"

namespace dravo {

namespace {

constexpr int HeadingSize = 3;

struct HelpLine {
  int16_t Column, Row;
  std::string Text;
};

// The help window's paragraphs, trailing spaces as they are shown.
const HelpLine BodyLines[] = {
    {1, 6,
     "If you are using this program for the first time, it is reccomended that you read this "},
    {1, 7,
     "screen before you continue. If you are familiar with a mouse and a windowed enviroment "},
    {1, 8, "you may wish to skip this help screen and continue by clicking the OK button."},
    {1, 9,
     "The mouse is used to control the flow of the program, by clicking with the left mouse  "},
    {1, 10, "button on areas on the screen called buttons, like this one : "},
    {1, 13,
     "Buttons like these will perform many functions such as opening windows, loading and    "},
    {1, 14,
     "saving data, performing tasks some of which are standard, others which are unique.     "},
    {1, 15, "In general the layout of windows will be to best achieve ease of use, and maximum"},
    {1, 16, "efficiency."},
    {1, 18, "Other types of regions are areas where text can be typed in :"},
    {1, 19, "Pressing ENTER here, will update the data, while ESC will restore previous text."},
    {1, 21, "The toggle button, will allow you to select and item or not by simply clicking on"},
    {1, 22,
     "this button. Once to select [" + std::string(1, CheckMark) + "]; again to deselect [ ]."},
    {1, 24, "Two types of menus will be predominantly used, that of fixed length menus, and also"},
    {1, 25,
     "dynamic length menus where a file etc can be selected. In the case of the dynamic menu"},
    {1, 26, "items can be selected that lie above, or below those displayed. In both cases the"},
    {1, 27, "higlighted option will be selected."},
    {45, 30, "All other buttons are combinations of those"},
    {45, 31, "described in this window, and their uses will"},
    {45, 32, "be as logical and as descriptive as possible."},
    {54, 37, "Click on OK to end this help session."},
};

// What the second window says about active and inactive windows.
const HelpLine ScreenTwoLines[] = {
    {1, 1, "After clicking on the last button in the previous window,"},
    {1, 2, "you would have noticed that the window border and title"},
    {1, 3, "have changed in colour. That window is now inactive and"},
    {1, 4, "and any clicks on any buttons in it will have no effect."},
    {1, 6, "Some times activating another window will deactivate the"},
    {1, 7, "previous window, and sometimes it won`t - depending on what"},
    {1, 8, "function the new window performs, or if it needs exclusive"},
    {1, 9, "attention from the user."},
    {1, 11, "To close this window and reactivate the other window click"},
    {1, 12, "on the button at the top left of this window which looks"},
    {1, 13, "like [X]. Please note that not all windows display this"},
    {1, 14, "button and thus not all can be closed in this manner."},
};

void WriteLines(WindowHandle Window, const auto& Lines) {
  for (const HelpLine& Line : Lines) WindowWriteText(Window, Line.Column, Line.Row, Line.Text);
}

// The second help window, placed in free space when there is any, drawn and
// written; it has no controls: only its close box ends it. 0 when refused.
WindowHandle OpenHelpScreenTwo() {
  WindowHandle Two = CreateWindow(10, 10, 60, 14, 123, "Help Screen Two", true, true, false, false);
  if (Two <= 0) return 0;
  PlaceWindow(Two);
  DrawWindow(Two);
  SetWindowTextOpaque(Two, false);
  WriteLines(Two, ScreenTwoLines);
  return Two;
}

}  // namespace

void RunHelpScreen() {
  WindowHandle Help = CreateWindow(10, 10, 90, 40, 123, "Help Screen", true, false, false, false);
  if (Help <= 0) return;
  int16_t Ok = 0, ClickHere = 0, Field = 0, Toggle = 0, Fixed = 0, Dynamic = 0;
  AddControl(Help, OkButton, Ok, 82, 39, 0, 0, "", false);
  AddControl(Help, CaptionButton, ClickHere, 65, 11, 12, 1, "CLICK HERE", false);
  AddControl(Help, TextField, Field, 65, 17, 15, 1, "Type text here", false);
  AddControl(Help, ToggleButton, Toggle, 83, 21, 1, 1, "", false);
  AddControl(Help, FixedMenu, Fixed, 2, 29, 15, 4, "FIXED MENU", false);
  AddControl(Help, DynamicMenu, Dynamic, 25, 29, 15, 4, "DYNAMIC MENU", false);
  for (const char* Item : {"Option One", "Option Two", "Option Three", "Option Four"})
    AddMenuItem(Help, FixedMenu, Fixed, Item);
  // Eight items in a menu four rows high, so its arrows have work to do.
  for (const char* Item : {"Option One", "Option Two", "Option Three", "Option Four", "Option Five",
                           "Option Six", "Option Seven", "Option Eight"})
    AddMenuItem(Help, DynamicMenu, Dynamic, Item);
  CentreWindow(Help);
  DrawWindow(Help);

  // The heading in the enlarged script font, then the default font again.
  platform::SetTextStyle(platform::ScriptFont, platform::HorizDir, HeadingSize);
  SetWindowTextOpaque(Help, false);
  WindowWriteText(Help, 33, 1, "New User Help");
  MeasureFont();
  WriteLines(Help, BodyLines);

  // The sample controls handle their own clicks; the screen only reacts to
  // its two buttons and to the second window's close box.
  WindowHandle Two = 0;
  for (;;) {
    if (PollEvents()) continue;
    if (ControlWasClicked(Help, Ok)) {
      CloseHitWindow(true);
      return;
    }
    if (ControlWasClicked(Help, ClickHere)) {
      SetWindowActive(Help, false);
      Two = OpenHelpScreenTwo();
      // Without a second window nothing could make the help window active again.
      if (Two == 0) SetWindowActive(Help, true);
    } else if (WindowWasClosed(Two)) {
      SetWindowActive(Help, true);
    }
  }
}

}  // namespace dravo
