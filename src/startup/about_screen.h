// The environment screen: the toolkit's own title window, shown for 1.5
// seconds at every start.
#pragma once

namespace dravo {

void ShowAboutScreen();

}  // namespace dravo
