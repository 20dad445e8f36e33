/// \file
/// The toolkit's read-only view of the screen for hosts that check a run by
/// name: the open windows with their titles, places, states and close boxes,
/// their controls with captions, kinds and hit boxes, and the visible rows of
/// their menus. Nothing here changes any state.
#pragma once

#include <dravo/script/screen_view.h>

#include <vector>

namespace dravo {

/// The open windows in slot order, as the event loop would hit them now.
std::vector<platform::WindowView> QueryScreen();
/// Registers QueryScreen with the platform layer (start-up does this).
void RegisterScreenQuery();

}  // namespace dravo
