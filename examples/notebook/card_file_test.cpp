// The card file apart from the screens: the line format with its escapes,
// what a damaged line does, and a save through the DOS file layer that
// replaces the old file and leaves no temporary file behind.
//   card_file_test DIR    DIR: an empty scratch directory (drive D:)
#include "card_file.h"

#include <dravo/dravo.h>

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
  Check(
      ParseCard(std::string(30, 'n') + "\t" + std::string(20, 'p') + "\t1\t" + std::string(40, 'x'),
                Long) &&
          Long.Name.size() == NameMax && Long.Phone.size() == PhoneMax &&
          Long.Note.size() == NoteMax,
      "texts longer than the form holds are cut");
}

void TemporaryNames() {
  struct Case {
    const char* Name;
    const char* Temporary;
  };
  const Case Cases[] = {
      {"D:CARDS.TXT", "D:CARDS.$$$"},
      {"D:\\SUB.DIR\\CARDS", "D:\\SUB.DIR\\CARDS.$$$"},
      {"D:CARDS.$$$", "D:CARDS.$$1"},
  };
  for (const Case& K : Cases)
    Check(TemporaryNameFor(K.Name) == K.Temporary, std::string("temporary name of ") + K.Name);
}

// A save through the DOS layer on drive D: replaces the old file whole and
// removes its temporary file; a load reads the cards back.
void SaveAndLoad(const std::string& Dir) {
  namespace platform = dravo::platform;
  platform::Machine().Drives['D'] = Dir;
  std::string Error;
  Check(platform::SetupDrives(Error), "drives: " + Error);
  std::vector<Card> Cards;
  int Bad = 0;
  Check(LoadCardFile("D:CARDS.TXT", Cards, Bad) == LoadResult::NoFile, "no file at first");
  std::ofstream(Dir + "/cards.txt", std::ios::binary) << "Old\t\t1\t\r\n";
  Cards = {{"Ada", "1", 2, "a\tb"}, {"Bo", "", 0, ""}};
  Check(SaveCardFile("D:CARDS.TXT", Cards), "save");
  Check(ReadAll(Dir + "/cards.txt") == FormatCards(Cards), "the saved file is the cards");
  Check(!std::filesystem::exists(Dir + "/cards.$$$"), "no temporary file left");
  std::vector<Card> Back;
  Check(LoadCardFile("d:\\cards.txt", Back, Bad) == LoadResult::Loaded && Back == Cards && Bad == 0,
        "load");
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
  TemporaryNames();
  SaveAndLoad(argv[1]);
  if (Failures > 0) return 1;
  std::cout << "card file: all checks passed\n";
  return 0;
}
