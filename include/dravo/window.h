/// \file
/// Dravo with the real window: everything <dravo/dravo.h> holds, and the SDL
/// window host registered with the launcher, so that RunProgram opens a window
/// unless --headless or --script is given. A program that includes this header
/// links dravo::window (pkg-config: dravo-window).
#pragma once

#include <dravo/dravo.h>
#include <dravo/hosts/host_sdl.h>

namespace dravo {

/// Registers the window before main() runs, in every program that includes
/// this header.
inline const bool WindowHostRegistered = (SetWindowHostMaker(&platform::MakeSdlHost), true);

}  // namespace dravo
