// Typed text to keyboard codes: the characters a real keyboard types arrive
// from the window system as UTF-8; the program reads code page 437 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dravo::platform {

// The code page 437 byte for a typed character, or 0 when it has none (the
// box drawing characters 176..223 are not typed and have none either).
uint8_t Cp437FromUnicode(char32_t C);

// Decodes one UTF-8 character from Text at I (advancing I); invalid bytes give 0.
char32_t NextUtf8(const char* Text, size_t& I);

}  // namespace dravo::platform
