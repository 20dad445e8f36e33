/// \file
/// The real window (SDL2). This header keeps SDL out of everything that
/// includes it; only host_sdl.cpp sees SDL.
#pragma once

#include <dravo/machine/host.h>

#include <memory>

namespace dravo::platform {

struct SdlHostOptions {
  int Scale = 0;            ///< 0: the largest whole number that fits the display
  bool Fullscreen = false;  ///< start in fullscreen
  /// The pointer's own acceleration on top of the desktop's. Off, the pointer
  /// stands where the host cursor is, however fast it moves.
  bool MouseAcceleration = false;
  /// Input reaches the program only where a headless script could feed it,
  /// on a clock that moves only while the program waits, so that a recording
  /// of the session replays exactly (host_sdl.cpp says how).
  bool Replayable = false;
  /// Between clock ticks the window shows the pointer where the hand is, as
  /// the next tick will draw it (the framebuffer is not changed). Off, only
  /// what the program draws is shown: the pointer moves once a tick.
  bool PointerAtDisplayRate = true;
};

/// Also sets the machine's pointer acceleration from Options.
std::unique_ptr<Host> MakeSdlHost(const SdlHostOptions& Options);

}  // namespace dravo::platform
