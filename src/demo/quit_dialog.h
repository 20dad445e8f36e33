// The quit dialog.
#pragma once

namespace dravo {

// Asks whether to end the session: OK ends the program with status 0 (the
// exit procedure gives the display back); CANCEL returns.
void RunQuitDialog();

}  // namespace dravo
