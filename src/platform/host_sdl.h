// The real window (SDL2). This header keeps SDL out of everything that
// includes it; only host_sdl.cpp sees SDL.
#pragma once

#include <memory>

#include "platform/host.h"

namespace dravo::platform {

struct SdlHostOptions {
  int Scale = 0;            // 0: the largest whole number that fits the display
  bool Fullscreen = false;  // start in fullscreen
};

std::unique_ptr<Host> MakeSdlHost(const SdlHostOptions& Options);

}  // namespace dravo::platform
