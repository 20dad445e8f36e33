// The real window's keys: an SDL key symbol to the DOS key it stands for.
#pragma once

#include <SDL_keycode.h>

#include "machine/key_table.h"

namespace dravo::platform {

// The keys that type a control character and the extended keys; nullptr for
// the rest (printable characters arrive as text, so the layout applies).
const DosKey* DosKeyForSdlKey(SDL_Keycode Key);

}  // namespace dravo::platform
