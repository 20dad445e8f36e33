// A translated key as the keyboard reads it, for the hosts' key tables.
#pragma once

#include <cstdint>
#include <vector>

#include "machine/key_table.h"

namespace dravo::platform {

using Want = std::vector<uint8_t>;

// A code, or 0 and a scan code; empty when the symbol is no named DOS key.
inline Want Codes(const DosKey* Key) {
  if (!Key) return {};
  if (Key->Code != 0) return {Key->Code};
  return {0, Key->Scan};
}

}  // namespace dravo::platform
