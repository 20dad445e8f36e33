// The help screen: paragraphs for a new user beside live samples of the main
// control kinds, and a second window that shows what an inactive window is.
#pragma once

namespace dravo {

// Shows the help screen and runs its loop; returns when its OK is clicked,
// with the screen under the help window put back.
void RunHelpScreen();

}  // namespace dravo
