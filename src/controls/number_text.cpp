// The number conversion of number fields, and the text helpers forms use to
// show numbers and read fields.
#include "dravo/controls/number_text.h"

#include <cctype>

namespace dravo {

namespace {

constexpr long NumberMax = 32767;

// The digit's value in Base, or -1 when it is not a digit of that base.
int DigitValue(char C, int Base) {
  const unsigned char U = static_cast<unsigned char>(C);
  int Digit = -1;
  if (U >= '0' && U <= '9') Digit = U - '0';
  if (Base == 16 && U >= 'a' && U <= 'f') Digit = U - 'a' + 10;
  if (Base == 16 && U >= 'A' && U <= 'F') Digit = U - 'A' + 10;
  return Digit;
}

// Parses Text; false on any syntax error. Number saturates just above the
// range, so however many digits there are nothing overflows.
bool Parse(const std::string& Text, long& Number) {
  size_t I = 0;
  while (I < Text.size() && Text[I] == ' ') ++I;
  bool Negative = false;
  if (I < Text.size() && (Text[I] == '+' || Text[I] == '-')) Negative = Text[I++] == '-';
  int Base = 10;
  if (I < Text.size() && Text[I] == '$') {
    Base = 16;
    ++I;
  }
  if (I == Text.size()) return false;  // no digits at all
  Number = 0;
  for (; I < Text.size(); ++I) {
    const int Digit = DigitValue(Text[I], Base);
    if (Digit < 0) return false;
    Number = Number * Base + Digit;
    if (Number > NumberMax) Number = NumberMax + 1;
  }
  if (Negative) Number = -Number;
  return true;
}

}  // namespace

int16_t TextToNumber(std::string& Text) {
  long Number = 0;
  if (!Parse(Text, Number) || Number < 0 || Number > NumberMax) {
    Text = "ERROR";
    return 0;
  }
  return static_cast<int16_t>(Number);
}

std::string NumberToText(int16_t Value) {
  return std::to_string(static_cast<int>(Value));
}

std::string UpperCaseText(std::string Text) {
  for (char& C : Text)
    if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
  return Text;
}

}  // namespace dravo
