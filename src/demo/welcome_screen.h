// The welcome screen: the toolkit's title block and how to go on.
#pragma once

namespace dravo {

// Shows the welcome screen until OK; HELP runs the help screen and then
// builds the welcome screen anew.
void RunWelcomeScreen();

}  // namespace dravo
