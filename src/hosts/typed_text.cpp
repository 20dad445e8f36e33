/*
 * Two steps turn window-system text into program bytes: NextUtf8 takes one code point and moves
 * the index past it, then Cp437FromUnicode maps it to a byte, with 0 meaning none in both.
 */
#include "hosts/typed_text.h"

namespace dravo::platform {

namespace {

struct Cp437Mapping {
  char32_t Unicode;
  uint8_t Code;
};
constexpr Cp437Mapping UpperHalf[] = {
    {U'Ç', 128}, {U'ü', 129}, {U'é', 130}, {U'â', 131}, {U'ä', 132}, {U'à', 133},      {U'å', 134},
    {U'ç', 135}, {U'ê', 136}, {U'ë', 137}, {U'è', 138}, {U'ï', 139}, {U'î', 140},      {U'ì', 141},
    {U'Ä', 142}, {U'Å', 143}, {U'É', 144}, {U'æ', 145}, {U'Æ', 146}, {U'ô', 147},      {U'ö', 148},
    {U'ò', 149}, {U'û', 150}, {U'ù', 151}, {U'ÿ', 152}, {U'Ö', 153}, {U'Ü', 154},      {U'¢', 155},
    {U'£', 156}, {U'¥', 157}, {U'₧', 158}, {U'ƒ', 159}, {U'á', 160}, {U'í', 161},      {U'ó', 162},
    {U'ú', 163}, {U'ñ', 164}, {U'Ñ', 165}, {U'ª', 166}, {U'º', 167}, {U'¿', 168},      {U'⌐', 169},
    {U'¬', 170}, {U'½', 171}, {U'¼', 172}, {U'¡', 173}, {U'«', 174}, {U'»', 175},      {U'α', 224},
    {U'ß', 225}, {U'Γ', 226}, {U'π', 227}, {U'Σ', 228}, {U'σ', 229}, {U'µ', 230},      {U'τ', 231},
    {U'Φ', 232}, {U'Θ', 233}, {U'Ω', 234}, {U'δ', 235}, {U'∞', 236}, {U'φ', 237},      {U'ε', 238},
    {U'∩', 239}, {U'≡', 240}, {U'±', 241}, {U'≥', 242}, {U'≤', 243}, {U'÷', 246},      {U'≈', 247},
    {U'°', 248}, {U'·', 250}, {U'√', 251}, {U'ⁿ', 252}, {U'²', 253}, {U'\u00A0', 255},
};

}  // namespace

uint8_t Cp437FromUnicode(char32_t C) {
  // Printable ASCII 32..126 is unchanged in code page 437; control characters and 127 miss the
  // table and give 0.
  if (C >= 32 && C < 127) return static_cast<uint8_t>(C);
  for (const Cp437Mapping& M : UpperHalf)
    if (M.Unicode == C) return M.Code;
  return 0;
}

char32_t NextUtf8(const char* Text, size_t& I) {
  const auto Byte = [&](size_t K) { return static_cast<unsigned char>(Text[K]); };
  const unsigned char Lead = Byte(I++);
  int More = 0;
  char32_t C = 0;
  if (Lead < 0x80) return Lead;
  if ((Lead & 0xE0) == 0xC0) {
    More = 1;
    C = Lead & 0x1F;
  } else if ((Lead & 0xF0) == 0xE0) {
    More = 2;
    C = Lead & 0x0F;
  } else if ((Lead & 0xF8) == 0xF0) {
    More = 3;
    C = Lead & 0x07;
  } else {
    return 0;
  }
  for (int K = 0; K < More; ++K) {
    if ((Byte(I) & 0xC0) != 0x80) return 0;
    // Example: 0xC3 0xA9 gives 3 from the lead, then (3 << 6) | 0x29 = 233, which is U+00E9.
    C = (C << 6) | (Byte(I++) & 0x3F);
  }
  return C;
}

}  // namespace dravo::platform
