// The welcome screen: the environment screen's title block over a HELP and
// an OK button, and three lines of instructions.
#include "demo/welcome_screen.h"

#include "demo/help_screen.h"
#include "dravo/controls/controls.h"
#include "dravo/draw/window_text.h"
#include "dravo/startup/about_screen.h"
#include "dravo/windows/window_close.h"
#include "dravo/windows/window_draw.h"

namespace dravo {

namespace {

struct WelcomeWindow {
  WindowHandle Window = 0;
  int16_t Help = 0, Ok = 0;
};

WelcomeWindow OpenWelcomeWindow() {
  WelcomeWindow S;
  S.Window = CreateWindow(10, 10, 60, 30, 123, "Welcome Screen", true, false, false, false);
  AddControl(S.Window, HelpButton, S.Help, 2, 29, 0, 0, "", false);
  AddControl(S.Window, OkButton, S.Ok, 52, 29, 0, 0, "", false);
  CentreWindow(S.Window);
  DrawWindow(S.Window);
  WriteTitleBlock(S.Window);
  WindowWriteText(S.Window, 6, 25, "Move the mouse pointer onto one of the buttons,");
  WindowWriteText(S.Window, 14, 26, "and click the left mouse button.");
  WindowWriteText(S.Window, 8, 27, "For help, click HELP. Click OK to continue.");
  return S;
}

}  // namespace

void RunWelcomeScreen() {
  for (;;) {
    const WelcomeWindow S = OpenWelcomeWindow();
    // Without a window (no slot left) there is nothing to wait for.
    if (S.Window <= 0) return;
    bool Help = false;
    for (;;) {
      if (PollEvents()) continue;
      if (ControlWasClicked(S.Window, S.Help)) {
        Help = true;
        break;
      }
      if (ControlWasClicked(S.Window, S.Ok)) break;
    }
    CloseHitWindow(true);
    if (!Help) return;
    RunHelpScreen();
  }
}

}  // namespace dravo
