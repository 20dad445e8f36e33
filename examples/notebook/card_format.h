// The card file's format: plain text, one card per line, its four fields
// separated by tabs, each line ended by CR LF. A field keeps its own tabs,
// line ends and backslashes as the escapes \t, \n, \r and \\, so no field
// can break a line or shift the fields after it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace notebook {

// Longest texts the card form shows; a longer field read from a file is kept
// whole in the card and shown cut.
constexpr size_t NameMax = 20;
constexpr size_t PhoneMax = 16;
constexpr size_t NoteMax = 34;
constexpr int16_t AgeMax = 32767;  // what a number field takes

struct Card {
  std::string Name;
  std::string Phone;
  int16_t Age = 0;  // 0..32767
  std::string Note;
  bool operator==(const Card&) const = default;
};

// Text with \, tab, LF and CR written as two-character escapes.
std::string EscapeField(const std::string& Text);
// The escapes undone; false for a backslash followed by anything else or
// standing last.
bool UnescapeField(const std::string& Field, std::string& Text);

// One line of the file, CR LF included.
std::string FormatCard(const Card& C);
std::string FormatCards(const std::vector<Card>& Cards);

// One line without its line end: four fields, a valid escape in each, the
// age 1 to 5 digits up to 32767. Every byte of the texts is kept.
bool ParseCard(const std::string& Line, Card& C);

// The first Max bytes of Text or fewer, never ending inside a UTF-8
// character: what a field Max bytes wide shows.
std::string ShownText(const std::string& Text, size_t Max);
// Some field of C is longer than the form shows.
bool LongerThanShown(const Card& C);

// The cards of a whole file's text, in order. Lines end with LF or CR LF;
// the last may have no end. Empty lines are skipped; lines that are no card
// are left out and counted in BadLines.
std::vector<Card> ParseCards(const std::string& Text, int& BadLines);

}  // namespace notebook
