// The quit dialog: OK ends the program, CANCEL goes back.
#include "demo/quit_dialog.h"

#include "dravo/controls/controls.h"
#include "dravo/draw/window_text.h"
#include "dravo/machine/host.h"
#include "dravo/windows/window_close.h"
#include "dravo/windows/window_draw.h"

namespace dravo {

void RunQuitDialog() {
  WindowHandle W = CreateWindow(10, 10, 40, 10, 123, "Quit Menu", true, false, false, false);
  // A handle of 0 or less means no window could be made; the dialog then returns at once, as
  // CANCEL would.
  if (W <= 0) return;
  int16_t Cancel = 0, Ok = 0;
  AddControl(W, CancelButton, Cancel, 2, 9, 0, 0, "", false);
  AddControl(W, OkButton, Ok, 32, 9, 0, 0, "", false);
  CentreWindow(W);
  DrawWindow(W);
  WindowWriteText(W, 1, 1, "This will end your session and return to");
  WindowWriteText(W, 1, 2, "the operating system.");
  WindowWriteText(W, 1, 4, "Click on OK to quit.");
  WindowWriteText(W, 1, 5, "Click on CANCEL to continue using this");
  WindowWriteText(W, 1, 6, "program.");
  for (;;) {
    // Buttons are checked only once PollEvents returns false.
    if (PollEvents()) continue;
    if (ControlWasClicked(W, Ok)) {
      // The OK click hit this dialog, so closing the hit window removes it before the program ends
      // with status 0.
      CloseHitWindow(true);
      platform::EndProgram(0);
    }
    if (ControlWasClicked(W, Cancel)) {
      CloseHitWindow(true);
      return;
    }
  }
}

}  // namespace dravo
