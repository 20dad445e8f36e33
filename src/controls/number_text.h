// The number conversion of number fields.
#pragma once

#include <cstdint>
#include <string>

namespace dravo {

// Text as a number 0..32767: leading spaces, an optional sign, then decimal
// digits or "$" and hexadecimal digits, nothing after. Anything else, or a
// number out of range, turns Text into "ERROR" and gives 0.
int16_t TextToNumber(std::string& Text);

}  // namespace dravo
