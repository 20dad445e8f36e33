// The real window's keys: SDL key symbols, each to the DOS key it stands for.
#include <gtest/gtest.h>

#include "hosts/host_sdl_keys.h"
#include "hosts/key_codes.h"

namespace dravo::platform {
namespace {

TEST(SdlKeys, NamedKeysBecomeTheirDosCodes) {
  const struct {
    SDL_Keycode Key;
    Want Codes;
  } Cases[] = {
      {SDLK_HOME, {0, 71}},
      {SDLK_END, {0, 79}},
      {SDLK_DELETE, {0, 83}},
      {SDLK_F1, {0, 59}},
      {SDLK_F2, {0, 60}},
      {SDLK_F5, {0, 63}},
      {SDLK_F9, {0, 67}},
      {SDLK_F10, {0, 68}},
      {SDLK_TAB, {9}},
      {SDLK_RETURN, {13}},
      {SDLK_KP_ENTER, {13}},
      {SDLK_ESCAPE, {27}},
      {SDLK_BACKSPACE, {8}},
      {SDLK_LEFT, {0, 75}},
      {SDLK_RIGHT, {0, 77}},
      {SDLK_UP, {0, 72}},
      {SDLK_DOWN, {0, 80}},
      // Printable keys come as text; keys the machine has no code for are dropped.
      {SDLK_a, {}},
      {SDLK_SPACE, {}},
      {SDLK_F11, {}},
      {SDLK_F12, {}},
      {SDLK_INSERT, {}},
      {SDLK_PAGEUP, {}},
      {SDLK_LSHIFT, {}},
      {SDLK_KP_4, {}},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(Codes(DosKeyForSdlKey(C.Key)), C.Codes) << "SDL key " << C.Key;
}

}  // namespace
}  // namespace dravo::platform
