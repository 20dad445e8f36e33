// The number conversion of number fields: leading spaces, an optional sign,
// decimal digits or "$" and hexadecimal digits, nothing after; anything else
// or a number outside 0..32767 gives "ERROR" and 0.
#include "dravo/controls/number_text.h"

#include <gtest/gtest.h>

#include <string>

namespace dravo {
namespace {

TEST(TextToNumberTest, ConvertsOrReportsError) {
  struct Case {
    std::string Text;
    bool Valid;
    int16_t Number;
  };
  const Case Cases[] = {
      {"0", true, 0},
      {"7", true, 7},
      {"32767", true, 32767},
      {"32768", false, 0},
      {"65536", false, 0},  // would wrap to 0 in 16 bits
      {"-1", false, 0},
      {"-0", true, 0},
      {"+5", true, 5},
      {"$7FFF", true, 32767},
      {"$7fff", true, 32767},
      {"$aB", true, 0xAB},
      {"$00007FFF", true, 32767},
      {"$8000", false, 0},
      {"$", false, 0},
      {"$G", false, 0},
      {"-$1", false, 0},
      {"0x10", false, 0},
      {"  12", true, 12},
      {"12 ", false, 0},
      {"1 2", false, 0},
      {"12a", false, 0},
      {"", false, 0},
      {"   ", false, 0},
      {"+", false, 0},
      {"00042", true, 42},
      {std::string(40, '9'), false, 0},
      {std::string(38, '0') + "42", true, 42},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE("'" + C.Text + "'");
    std::string Text = C.Text;
    EXPECT_EQ(TextToNumber(Text), C.Number);
    EXPECT_EQ(Text, C.Valid ? C.Text : std::string("ERROR"));
  }
}

// NumberToText gives plain decimal digits with a sign only when negative;
// UpperCaseText capitalises a to z and no other byte.
TEST(NumberTextHelpersTest, NumberToTextAndUpperCaseText) {
  struct NumberCase {
    int16_t Value;
    std::string Text;
  };
  const NumberCase Numbers[] = {
      {0, "0"}, {7, "7"}, {-1, "-1"}, {32767, "32767"}, {-32768, "-32768"},
  };
  for (const NumberCase& C : Numbers) EXPECT_EQ(NumberToText(C.Value), C.Text) << C.Value;

  struct TextCase {
    std::string Text;
    std::string Upper;
  };
  const TextCase Texts[] = {
      {"abc", "ABC"},   {"a-Z 09", "A-Z 09"},
      {"", ""},         {"`{@[", "`{@["},  // the neighbours of a..z and A..Z stay
      {"\x84", "\x84"},                    // 132, a small a umlaut in code page 437
      {"\xFF", "\xFF"},                    // 255
  };
  for (const TextCase& C : Texts) EXPECT_EQ(UpperCaseText(C.Text), C.Upper) << C.Text;
}

}  // namespace
}  // namespace dravo
