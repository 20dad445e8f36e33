// Writing and reading the card file's lines.
#include "card_format.h"

namespace notebook {

std::string EscapeField(const std::string& Text) {
  std::string Out;
  for (char C : Text) {
    switch (C) {
      case '\\':
        Out += "\\\\";
        break;
      case '\t':
        Out += "\\t";
        break;
      case '\n':
        Out += "\\n";
        break;
      case '\r':
        Out += "\\r";
        break;
      default:
        Out += C;
    }
  }
  return Out;
}

bool UnescapeField(const std::string& Field, std::string& Text) {
  Text.clear();
  for (size_t I = 0; I < Field.size(); ++I) {
    if (Field[I] != '\\') {
      Text += Field[I];
      continue;
    }
    if (++I == Field.size()) return false;
    switch (Field[I]) {
      case '\\':
        Text += '\\';
        break;
      case 't':
        Text += '\t';
        break;
      case 'n':
        Text += '\n';
        break;
      case 'r':
        Text += '\r';
        break;
      default:
        return false;
    }
  }
  return true;
}

std::string FormatCard(const Card& C) {
  // The field order here (name, phone, age, note) is the order ParseCard reads back. The age needs
  // no escaping because it is only digits.
  return EscapeField(C.Name) + '\t' + EscapeField(C.Phone) + '\t' + std::to_string(C.Age) + '\t' +
         EscapeField(C.Note) + "\r\n";
}

std::string FormatCards(const std::vector<Card>& Cards) {
  std::string Text;
  for (const Card& C : Cards) Text += FormatCard(C);
  return Text;
}

namespace {

// Line cut at each tab (escapes hold no raw tab, so every tab separates).
std::vector<std::string> SplitAtTabs(const std::string& Line) {
  // Starts with one empty field, so N tabs always give N+1 fields: an empty line gives one, and
  // "a\tb\t\t" gives four.
  std::vector<std::string> Fields(1);
  for (char C : Line) {
    if (C == '\t')
      Fields.emplace_back();
    else
      Fields.back() += C;
  }
  return Fields;
}

bool ParseAge(const std::string& Field, int16_t& Age) {
  // Five digits at most keep Value within 99999, so it cannot overflow the int before the AgeMax
  // check. Leading zeros pass: "00042" reads as 42.
  if (Field.empty() || Field.size() > 5) return false;
  int Value = 0;
  for (char C : Field) {
    if (C < '0' || C > '9') return false;
    Value = Value * 10 + (C - '0');
  }
  if (Value > AgeMax) return false;
  Age = static_cast<int16_t>(Value);
  return true;
}

}  // namespace

bool ParseCard(const std::string& Line, Card& C) {
  const std::vector<std::string> Fields = SplitAtTabs(Line);
  if (Fields.size() != 4) return false;
  // Fields are read into a local card, so C is left unchanged when any field fails.
  Card Read;
  if (!UnescapeField(Fields[0], Read.Name) || !UnescapeField(Fields[1], Read.Phone) ||
      !ParseAge(Fields[2], Read.Age) || !UnescapeField(Fields[3], Read.Note))
    return false;
  C = Read;
  return true;
}

std::string ShownText(const std::string& Text, size_t Max) {
  if (Text.size() <= Max) return Text;
  // Back off over at most three continuation bytes (10xxxxxx) to the start
  // of the character; more of them are no UTF-8 and are cut where they stand.
  auto Continues = [&Text](size_t I) {
    return (static_cast<unsigned char>(Text[I]) & 0xC0) == 0x80;
  };
  size_t End = Max;
  while (End > 0 && Max - End < 3 && Continues(End)) --End;
  return Text.substr(0, Continues(End) ? Max : End);
}

bool LongerThanShown(const Card& C) {
  return C.Name.size() > NameMax || C.Phone.size() > PhoneMax || C.Note.size() > NoteMax;
}

std::vector<Card> ParseCards(const std::string& Text, int& BadLines) {
  std::vector<Card> Cards;
  BadLines = 0;
  size_t Start = 0;
  while (Start < Text.size()) {
    size_t End = Text.find('\n', Start);
    if (End == std::string::npos) End = Text.size();
    std::string Line = Text.substr(Start, End - Start);
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    // When the last line has no LF, End is the text's size, so Start passes it and the loop ends.
    Start = End + 1;
    if (Line.empty()) continue;
    Card C;
    if (ParseCard(Line, C))
      Cards.push_back(C);
    else
      ++BadLines;
  }
  return Cards;
}

}  // namespace notebook
