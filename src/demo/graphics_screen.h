// The graphics screen: a window whose client area is used as a drawing
// surface for a small chart, shown until a key is pressed.
#pragma once

namespace dravo {

// Draws the chart in a centred window, waits for one key (the event loop is
// not run meanwhile, so clicks do nothing), then closes the window.
void RunGraphicsScreen();

}  // namespace dravo
