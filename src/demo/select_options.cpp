// "Select Options": see the welcome, save-as or graphics screen again, or
// leave through the quit dialog. Each way back opens a new menu window.
#include "demo/select_options.h"

#include "demo/graphics_screen.h"
#include "demo/help_screen.h"
#include "demo/quit_dialog.h"
#include "demo/save_as_demonstration.h"
#include "demo/welcome_screen.h"
#include "dravo/controls/controls.h"
#include "dravo/windows/window_close.h"
#include "dravo/windows/window_draw.h"

namespace dravo {

namespace {

constexpr int16_t OptionWelcome = 1, OptionSaveAs = 2, OptionGraphics = 3, OptionQuit = 4;

// What the user chose in one menu window.
enum class Next { Welcome, SaveAs, Graphics, Quit };

// One "Select Options" window, from its creation until a choice closes it
// (or its close box does).
Next RunMenuWindow() {
  WindowHandle W = CreateWindow(10, 10, 29, 11, 123, "Select Options", true, true, false, false);
  if (W <= 0) return Next::Quit;  // no slot: offer the way out
  int16_t Menu = 0, Help = 0, Ok = 0;
  AddControl(W, FixedMenu, Menu, 2, 2, 27, 4, "Select Item", false);
  AddControl(W, HelpButton, Help, 2, 10, 0, 0, "", false);
  AddControl(W, OkButton, Ok, 21, 10, 0, 0, "", false);
  for (const char* Item :
       {"Option One", "Option Two", "Option Three", "RETURN TO Operating System"})
    AddMenuItem(W, FixedMenu, Menu, Item);
  CentreWindow(W);
  DrawWindow(W);
  for (;;) {
    if (PollEvents()) continue;
    if (WindowWasClosed(W)) return Next::Quit;
    int16_t Choice = 0;
    std::string Ignored;
    GetControlData(W, FixedMenu, Menu, Choice, Ignored);
    if (ControlWasClicked(W, Help)) {
      // The help screen opens over this window, inactive meanwhile; the
      // menu keeps its choice.
      SetWindowActive(W, false);
      RunHelpScreen();
      SetWindowActive(W, true);
      DrawWindow(W);
      continue;
    }
    if (!ControlWasClicked(W, Ok) || Choice < OptionWelcome || Choice > OptionQuit) continue;
    CloseHitWindow(true);
    switch (Choice) {
      case OptionWelcome:
        return Next::Welcome;
      case OptionSaveAs:
        return Next::SaveAs;
      case OptionGraphics:
        return Next::Graphics;
      default:
        return Next::Quit;
    }
  }
}

}  // namespace

void RunSelectOptions() {
  for (;;) {
    switch (RunMenuWindow()) {
      case Next::Welcome:
        RunWelcomeScreen();
        break;
      case Next::SaveAs:
        RunSaveAsDemonstration();
        break;
      case Next::Graphics:
        RunGraphicsScreen();
        break;
      case Next::Quit:
        RunQuitDialog();
        break;
    }
  }
}

}  // namespace dravo
