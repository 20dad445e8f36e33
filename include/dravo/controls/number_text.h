/// \file
/// The number conversion of number fields, and the text helpers forms use to
/// show numbers and read fields.
#pragma once

#include <cstdint>
#include <string>

namespace dravo {

/// Text as a number 0..32767: leading spaces, an optional sign, then decimal
/// digits or "$" and hexadecimal digits, nothing after. Anything else, or a
/// number out of range, turns Text into "ERROR" and gives 0.
int16_t TextToNumber(std::string& Text);
/// The decimal digits of Value, with a leading "-" when negative and no
/// leading spaces.
std::string NumberToText(int16_t Value);
/// Text with a..z turned into A..Z; every other byte (128..255 included) is
/// kept, whatever the locale.
std::string UpperCaseText(std::string Text);

}  // namespace dravo
