/// \file
/// Automatic placement: the first free block of the occupancy grid.
#pragma once

#include <dravo/windows/windows.h>

namespace dravo {

bool PlaceWindow(WindowHandle Window);

}  // namespace dravo
