// The card file apart from the screens: the line format with its escapes,
// what a damaged line does, long texts kept whole and shown cut between
// UTF-8 characters, and a save through the DOS file layer that replaces the
// old file, keeps its mode, leaves no temporary file behind and never
// touches another program's temporary file; a file over 16 MiB is not read.
//   card_file_test DIR    DIR: an empty scratch directory (drive D:)
#include "card_file.h"

#include <dravo/dravo.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "card_format.h"

using namespace notebook;

namespace {

int Failures = 0;

void Check(bool Ok, const std::string& What) {
  if (!Ok) {
    std::cerr << "FAILED: " << What << "\n";
    ++Failures;
  }
}

std::string ReadAll(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// Cards whose texts hold what would break a line or a field, written and
// read back unchanged; each line in the file is exactly what is expected.
void CardsRoundTrip() {
  struct Case {
    Card C;
    const char* Line;
  };
  const Case Cases[] = {
      {{"Ada", "555 0100", 36, "met at the club"}, "Ada\t555 0100\t36\tmet at the club\r\n"},
      {{"", "", 0, ""}, "\t\t0\t\r\n"},
      {{"Tab\there", "1\\2", 32767, "a\nb\rc"}, "Tab\\there\t1\\\\2\t32767\ta\\nb\\rc\r\n"},
      {{"\\t", "\\", 7, "\t\t"}, "\\\\t\t\\\\\t7\t\\t\\t\r\n"},
  };
  std::vector<Card> All;
  for (const Case& K : Cases) {
    Check(FormatCard(K.C) == K.Line, std::string("format of ") + K.Line);
    Card Back;
    std::string Line = K.Line;
    Line.resize(Line.size() - 2);  // the CR LF
    Check(ParseCard(Line, Back) && Back == K.C, std::string("parse of ") + K.Line);
    All.push_back(K.C);
  }
  int Bad = -1;
  Check(ParseCards(FormatCards(All), Bad) == All && Bad == 0, "a whole file round trip");
}

// Lines that hold no card are left out and counted; the cards around them stay.
void DamagedLines() {
  struct Case {
    const char* Line;
    bool IsCard;
  };
  const Case Cases[] = {
      {"Bo\t1\t2\tx", true},       {"Bo\t1\t2", false},  // three fields
      {"Bo\t1\t2\tx\ty", false},                         // five: a raw tab in a field
      {"Bo\t1\t\tx", false},                             // no age
      {"Bo\t1\t32768\tx", false},                        // above what a number field takes
      {"Bo\t1\t-1\tx", false},                           //
      {"Bo\t1\t00042\tx", true},                         // leading zeros, five digits
      {"Bo\t1\t000042\tx", false},                       // six digits
      {"Bo\\q\t1\t2\tx", false},                         // an unknown escape
      {"Bo\t1\t2\tx\\", false},                          // a backslash standing last
  };
  std::string Text;
  int Expected = 0, Bad = -1;
  for (const Case& K : Cases) {
    Card C;
    Check(ParseCard(K.Line, C) == K.IsCard, std::string("whether a card: ") + K.Line);
    Text += std::string(K.Line) + "\n\r\n";  // LF and CR LF ends; empty lines between
    Expected += K.IsCard ? 1 : 0;
  }
  Check(static_cast<int>(ParseCards(Text + "Last\t\t1\t", Bad).size()) == Expected + 1,
        "the cards of a file with damaged lines, the last without an end");
  Check(Bad == static_cast<int>(std::size(Cases)) - Expected, "damaged lines counted");
  Card Long;
  const std::string LongName(30, 'n'), LongPhone(20, 'p'), LongNote(40, 'x');
  Check(ParseCard(LongName + "\t" + LongPhone + "\t1\t" + LongNote, Long) &&
            Long.Name == LongName && Long.Phone == LongPhone && Long.Note == LongNote &&
            LongerThanShown(Long),
        "texts longer than the form shows are kept whole");
}

// What a field shows of a longer text: never part of a UTF-8 character.
void ShownTexts() {
  struct Case {
    const char* Text;
    size_t Max;
    const char* Shown;
  };
  const Case Cases[] = {
      {"abcdef", 4, "abcd"},             // plain bytes
      {"abc", 4, "abc"},                 // short enough
      {"ab\xC3\xA9z", 3, "ab"},          // a 2-byte character across the cut
      {"ab\xC3\xA9z", 4, "ab\xC3\xA9"},  // ending just after it
      {"a\xE2\x82\xAC"
       "b",
       3, "a"},  // a 3-byte character
      {"a\xF0\x9F\x98\x80"
       "b",
       4, "a"},  // a 4-byte character
      {"a\xF0\x9F\x98\x80"
       "b",
       5, "a\xF0\x9F\x98\x80"},                                 //
      {"\xB0\xB1\xB2\xB3\xB4\xB5", 5, "\xB0\xB1\xB2\xB3\xB4"},  // no UTF-8: cut where it stands
  };
  for (const Case& K : Cases)
    Check(ShownText(K.Text, K.Max) == K.Shown,
          std::string("shown text of ") + K.Text + " in " + std::to_string(K.Max));
}

void TemporaryNames() {
  struct Case {
    const char* Name;
    int Try;
    const char* Temporary;
  };
  const Case Cases[] = {
      {"D:CARDS.TXT", 0, "D:CARDS.$00"},
      {"D:CARDS.TXT", 42, "D:CARDS.$42"},
      {"D:\\SUB.DIR\\CARDS", 99, "D:\\SUB.DIR\\CARDS.$99"},
  };
  for (const Case& K : Cases)
    Check(TemporaryNameFor(K.Name, K.Try) == K.Temporary,
          std::string("temporary name of ") + K.Name);
}

mode_t ModeOf(const std::string& Path) {
  struct stat St {};
  stat(Path.c_str(), &St);
  return St.st_mode & 07777;
}

// Saves through the DOS layer on drive D: replace the old file whole, keep
// its mode and remove their own temporary file; a temporary file another
// notebook is writing at the same time is left alone. Reads give back what
// was saved, and refuse a file over 16 MiB.
void SaveAndRead(const std::string& Dir) {
  namespace platform = dravo::platform;
  platform::Machine().Drives['D'] = Dir;
  std::string Error;
  Check(platform::SetupDrives(Error), "drives: " + Error);
  std::string Text = "unchanged";
  Check(ReadCardFile("D:CARDS.TXT", Text) == ReadResult::NoFile && Text.empty(),
        "no file at first");
  std::ofstream(Dir + "/cards.txt", std::ios::binary) << "Old\t\t1\t\r\n";
  std::filesystem::permissions(Dir + "/cards.txt", std::filesystem::perms(0644));
  // Another notebook's save of the same file, under way.
  std::ofstream(Dir + "/cards.$00", std::ios::binary) << "another notebook's";
  const std::vector<Card> Cards = {{"Ada", "1", 2, "a\tb"}, {"Bo", "", 0, ""}};
  Check(SaveCardFile("D:CARDS.TXT", FormatCards(Cards)), "save");
  Check(ReadAll(Dir + "/cards.txt") == FormatCards(Cards), "the saved file is the cards");
  Check(ModeOf(Dir + "/cards.txt") == 0644, "the saved file keeps its mode");
  Check(ReadAll(Dir + "/cards.$00") == "another notebook's", "another save's file left alone");
  Check(!std::filesystem::exists(Dir + "/cards.$01"), "no temporary file of this save left");
  Check(ReadCardFile("d:\\cards.txt", Text) == ReadResult::Read && Text == FormatCards(Cards),
        "read back");
  Check(!IsReadOnly("D:CARDS.TXT"), "a writable file is not read-only");
  std::filesystem::permissions(Dir + "/cards.txt", std::filesystem::perms(0444));
  Check(IsReadOnly("D:CARDS.TXT"), "a file without its owner-write bit is read-only");
  Check(!IsReadOnly("D:NONE.TXT"), "a missing file is not read-only");

  for (const size_t Size : {CardFileMax, CardFileMax + 1}) {
    std::ofstream(Dir + "/big.txt", std::ios::binary) << std::string(Size, 'x');
    const ReadResult Result = ReadCardFile("D:BIG.TXT", Text);
    Check(Size <= CardFileMax ? Result == ReadResult::Read && Text.size() == Size
                              : Result == ReadResult::TooLarge && Text.empty(),
          "a file of " + std::to_string(Size) + " bytes");
  }
  platform::ReleaseDrives();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: card_file_test DIR\n";
    return 64;
  }
  CardsRoundTrip();
  DamagedLines();
  ShownTexts();
  TemporaryNames();
  SaveAndRead(argv[1]);
  if (Failures > 0) return 1;
  std::cout << "card file: all checks passed\n";
  return 0;
}
