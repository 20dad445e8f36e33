// The web page's keys: a DOM key name (KeyboardEvent.key) to the DOS key it
// stands for. Plain code, so it is built and tested outside the browser too.
#pragma once

#include "machine/key_table.h"

namespace dravo::platform {

// The keys that type a control character and the extended keys, as the real
// window maps them; nullptr for the rest (a printable key names the
// character it types).
const DosKey* DosKeyForDomKey(const char* Name);

}  // namespace dravo::platform
