/// \file
/// Toggle buttons.
#pragma once

namespace dravo {

/// The toggle handler of the click dispatch: flips the toggle that was hit
/// and redraws it.
void ToggleClick();

}  // namespace dravo
