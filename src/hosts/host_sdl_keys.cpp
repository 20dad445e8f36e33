/*
 * Maps an SDL key symbol to a DOS key by checking a table of named keys, looked up by DOS name,
 * then the F1 to F10 range, and returns nullptr for anything else.
 */
#include "hosts/host_sdl_keys.h"

namespace dravo::platform {

namespace {
struct SdlKey {
  SDL_Keycode Key;
  const char* DosName;
};
constexpr SdlKey SdlKeys[] = {
    {SDLK_RETURN, "ENTER"},        {SDLK_KP_ENTER, "ENTER"}, {SDLK_ESCAPE, "ESC"},
    {SDLK_BACKSPACE, "BACKSPACE"}, {SDLK_TAB, "TAB"},        {SDLK_LEFT, "LEFT"},
    {SDLK_RIGHT, "RIGHT"},         {SDLK_UP, "UP"},          {SDLK_DOWN, "DOWN"},
    {SDLK_HOME, "HOME"},           {SDLK_END, "END"},        {SDLK_DELETE, "DEL"},
};
}  // namespace

const DosKey* DosKeyForSdlKey(SDL_Keycode Key) {
  for (const SdlKey& K : SdlKeys)
    if (K.Key == Key) return FindDosKey(K.DosName);
  // Key - SDLK_F1 + 1 gives 1 for F1 and 10 for F10. The range check relies on the F1 to F10
  // symbols being consecutive.
  if (Key >= SDLK_F1 && Key <= SDLK_F10) return FunctionKey(static_cast<int>(Key - SDLK_F1) + 1);
  return nullptr;
}

}  // namespace dravo::platform
