// The demonstration: every screen once, in order, then "Select Options" for
// ever; the program ends from its quit dialog.
#include "demo/demonstration.h"

#include "demo/data_input_form.h"
#include "demo/data_window.h"
#include "demo/graphics_screen.h"
#include "demo/save_as_demonstration.h"
#include "demo/select_options.h"
#include "demo/welcome_screen.h"

namespace dravo {

void RunDemonstration() {
  RunWelcomeScreen();
  RunSaveAsDemonstration();
  RunGraphicsScreen();
  RunDataWindow();
  RunDataInputForm();  // the record the form hands back is not used here
  RunSelectOptions();
}

}  // namespace dravo
