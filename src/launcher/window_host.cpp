/*
 * Holds the one window host maker set by registration and tells whether the environment names a
 * display.
 */
#include "launcher/window_host.h"

#include <cstdlib>

namespace dravo {

namespace {
WindowHostMaker Maker = nullptr;  // constant-initialised: set before main() is safe

bool Set(const char* Name) {
  const char* Value = std::getenv(Name);
  // An empty variable such as DISPLAY= counts as not set.
  return Value && *Value;
}
}  // namespace

void SetWindowHostMaker(WindowHostMaker NewMaker) {
  Maker = NewMaker;
}

WindowHostMaker RegisteredWindowHostMaker() {
  return Maker;
}

bool DisplayNamed() {
  return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER");
}

}  // namespace dravo
