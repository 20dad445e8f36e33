// Typed text to code page 437.
#include "hosts/typed_text.h"

#include <gtest/gtest.h>

namespace dravo::platform {
namespace {

TEST(TypedText, CharactersBecomeCodePage437OrNothing) {
  const struct {
    const char* Utf8;
    uint8_t Code;
  } Cases[] = {
      {"a", 'a'},
      {" ", ' '},
      {"~", '~'},
      {"\xC3\x87", 128},      // Ç
      {"\xC3\xA9", 130},      // é
      {"\xC2\xA3", 156},      // £
      {"\xCE\xB1", 224},      // α
      {"\xE2\x88\x9A", 251},  // √
      {"\xC2\xA0", 255},      // no-break space
      {"\x7F", 0},
      {"\t", 0},                // control characters
      {"\xE2\x82\xAC", 0},      // € is not in it
      {"\xF0\x9F\x98\x80", 0},  // nor an emoji
  };
  for (const auto& C : Cases) {
    size_t I = 0;
    EXPECT_EQ(Cp437FromUnicode(NextUtf8(C.Utf8, I)), C.Code) << C.Utf8;
    EXPECT_EQ(C.Utf8[I], '\0') << "one character read from " << C.Utf8;
  }
}

TEST(TypedText, InvalidUtf8GivesNoCharacter) {
  for (const char* Bad : {"\x80", "\xC3", "\xC3(", "\xFF"}) {
    size_t I = 0;
    EXPECT_EQ(NextUtf8(Bad, I), U'\0') << static_cast<int>(static_cast<unsigned char>(Bad[0]));
  }
}

}  // namespace
}  // namespace dravo::platform
