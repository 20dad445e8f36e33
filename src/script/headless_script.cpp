// The headless script parser. One command a line; '#' starts a comment
// anywhere on a line (so `type` text, captions, titles and `expect-text` text
// cannot contain '#'; type it with `key 35`), but for the '#' of a click-on or
// move-to name LABEL#N, written between a non-blank and a digit; blank lines
// are ignored; command words and key names are not case-sensitive.
#include "dravo/script/headless_script.h"

#include <cctype>
#include <string>

#include "machine/key_table.h"

namespace dravo::platform {

namespace {
constexpr int MaxCoordinate = 4095;
constexpr int MaxWaitTicks = 10000000;  // about six days of clock ticks
constexpr int MaxFailCount = 1000000;
constexpr int MaxFileBytes = 999999999;
constexpr int MaxControlIndex = 25;
constexpr size_t MaxLineLength = MaxScriptLineLength;

bool IsSpace(char C) {
  return C == ' ' || C == '\t' || C == '\r' || C == '\v' || C == '\f';
}

std::string Upper(std::string_view Word) {
  std::string Result(Word);
  for (char& C : Result) C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
  return Result;
}

std::vector<std::string_view> SplitWords(std::string_view Text) {
  std::vector<std::string_view> Words;
  size_t I = 0;
  while (I < Text.size()) {
    while (I < Text.size() && IsSpace(Text[I])) ++I;
    const size_t Start = I;
    while (I < Text.size() && !IsSpace(Text[I])) ++I;
    if (I > Start) Words.push_back(Text.substr(Start, I - Start));
  }
  return Words;
}

// A plain decimal number (digits only) within Min..Max.
bool ParseNumber(std::string_view Word, int Min, int Max, int& Value) {
  if (Word.empty() || Word.size() > 9) return false;
  long long N = 0;
  for (char C : Word) {
    if (C < '0' || C > '9') return false;
    N = N * 10 + (C - '0');
  }
  if (N < Min || N > Max) return false;
  Value = static_cast<int>(N);
  return true;
}

bool ParseButton(std::string_view Word, int& Button) {
  const std::string Name = Upper(Word);
  if (Name == "LEFT")
    Button = 0;
  else if (Name == "RIGHT")
    Button = 1;
  else if (Name == "MIDDLE")
    Button = 2;
  else
    return false;
  return true;
}

// A screenshot name that stays inside the shots directory.
bool SafeShotName(std::string_view Name) {
  if (Name.empty() || Name.size() > 200 || Name.front() == '.') return false;
  if (Name.find("..") != std::string_view::npos) return false;
  for (char C : Name) {
    const bool Ok = std::isalnum(static_cast<unsigned char>(C)) || C == '-' || C == '_' || C == '.';
    if (!Ok) return false;
  }
  return true;
}

class LineParser {
 public:
  LineParser(int Line, std::string_view Text, ScriptError& Error)
      : Line(Line), Text(Text), Error(Error) {}

  // Parses one non-blank line (comment already removed) into Command.
  bool Parse(ScriptCommand& Command) {
    Command = ScriptCommand{};
    Command.Line = Line;
    size_t Start = 0;
    while (Start < Text.size() && IsSpace(Text[Start])) ++Start;
    size_t End = Start;
    while (End < Text.size() && !IsSpace(Text[End])) ++End;
    const std::string_view Word = Text.substr(Start, End - Start);
    if (Word.empty()) return Fail("empty command");
    const VerbEntry* Entry = FindVerb(Word);
    if (!Entry) return Fail("unknown command \"" + std::string(Word) + "\"");
    Command.What = Entry->What;
    Name = Entry->Name;
    Rest = Text.substr(End);
    Words = SplitWords(Rest);
    return (this->*Entry->Parse)(Command);
  }

  // The command words: each verb's script name, and how the rest of its line
  // is read. "fail disk" and "fail printer" share the word "fail".
  struct VerbEntry {
    ScriptCommand::Verb What;
    const char* Name;
    bool (LineParser::*Parse)(ScriptCommand&);
  };
  static const VerbEntry Verbs[];

  // The entry whose command word (the name up to a blank) is Word, in any case.
  static const VerbEntry* FindVerb(std::string_view Word);

  int Line;
  std::string_view Text;
  ScriptError& Error;
  std::string Name;                     // the verb's script name
  std::string_view Rest;                // the line after the command word
  std::vector<std::string_view> Words;  // Rest split at blanks

 private:
  bool Fail(std::string Reason) {
    Error.Line = Line;
    Error.Reason = std::move(Reason);
    return false;
  }

  bool Arguments(size_t Min, size_t Max, const char* Usage) {
    if (Words.size() >= Min && Words.size() <= Max) return true;
    return Fail(std::string(Words.size() < Min ? "missing argument" : "too many arguments") +
                ": usage is \"" + Name + " " + Usage + "\"");
  }

  bool Coordinate(size_t Index, const char* Name, int& Value) {
    if (ParseNumber(Words[Index], 0, MaxCoordinate, Value)) return true;
    return Fail(std::string(Name) + " must be a whole number from 0 to " +
                std::to_string(MaxCoordinate) + ", not \"" + std::string(Words[Index]) + "\"");
  }

  bool Button(size_t Index, int& Value) {
    if (ParseButton(Words[Index], Value)) return true;
    return Fail("unknown button \"" + std::string(Words[Index]) + "\" (left, right or middle)");
  }

  bool ParseType(ScriptCommand& Command) {
    // The text is everything after the one separating blank, kept as it is
    // but for blanks at the end of the line (they are invisible in a file;
    // `key 32` types a space where one is wanted).
    std::string_view Body = Rest.empty() ? Rest : Rest.substr(1);
    while (!Body.empty() && IsSpace(Body.back())) Body.remove_suffix(1);
    if (Body.empty()) return Fail("type needs the text to type");
    Command.Text = std::string(Body);
    return true;
  }

  bool ParseMove(ScriptCommand& Command) {
    return Arguments(2, 2, "X Y") && Coordinate(0, "X", Command.X) && Coordinate(1, "Y", Command.Y);
  }

  bool ParseClick(ScriptCommand& Command) {
    if (!Arguments(0, 1, "[left|right|middle]")) return false;
    return Words.empty() || Button(0, Command.Button);
  }

  bool ParsePressOrRelease(ScriptCommand& Command) {
    return Arguments(1, 1, "left|right|middle") && Button(0, Command.Button);
  }

  bool ParseWait(ScriptCommand& Command) {
    if (!Arguments(1, 1, "N")) return false;
    if (!ParseNumber(Words[0], 0, MaxWaitTicks, Command.Count))
      return Fail("wait needs a whole number of clock ticks from 0 to " +
                  std::to_string(MaxWaitTicks) + ", not \"" + std::string(Words[0]) + "\"");
    return true;
  }

  bool ParseShot(ScriptCommand& Command) {
    if (!Arguments(1, 1, "NAME")) return false;
    if (!SafeShotName(Words[0]))
      return Fail("shot name \"" + std::string(Words[0]) +
                  "\" may use only letters, digits, '-', '_' and '.', must not start with '.' "
                  "and must not contain \"..\"");
    Command.Text = std::string(Words[0]);
    return true;
  }

  bool ParseExpectPixel(ScriptCommand& Command) {
    if (!Arguments(3, 3, "X Y COLOUR") || !Coordinate(0, "X", Command.X) ||
        !Coordinate(1, "Y", Command.Y))
      return false;
    if (!ParseNumber(Words[2], 0, 15, Command.Count))
      return Fail("the colour must be a whole number from 0 to 15, not \"" + std::string(Words[2]) +
                  "\"");
    return true;
  }

  // Two forms: a size, or a host file whose bytes it must hold.
  bool ParseExpectFile(ScriptCommand& Command) {
    const char* Usage = "PATH BYTES\" or \"expect-file PATH matches FILE";
    if (!Arguments(2, 3, Usage)) return false;
    if (Words.size() == 3) {
      if (Upper(Words[1]) != "MATCHES") {
        Words.push_back({});  // "too many arguments" for the size form
        return Arguments(2, 2, Usage);
      }
      Command.Text = std::string(Words[0]);
      Command.File = std::string(Words[2]);
      return true;
    }
    if (!ParseNumber(Words[1], 0, MaxFileBytes, Command.Count))
      return Fail("the size must be a whole number of bytes from 0 to " +
                  std::to_string(MaxFileBytes) + ", not \"" + std::string(Words[1]) + "\"");
    Command.Text = std::string(Words[0]);
    return true;
  }

  bool ParseAcceleration(ScriptCommand& Command) {
    if (!Arguments(1, 1, "on|off")) return false;
    const std::string State = Upper(Words[0]);
    if (State != "ON" && State != "OFF")
      return Fail("acceleration is \"on\" or \"off\", not \"" + std::string(Words[0]) + "\"");
    Command.Count = State == "ON" ? 1 : 0;
    return true;
  }

  // A caption, item, title or text: the rest of the line without the blanks
  // at either end (blanks inside are kept).
  bool ParseName(ScriptCommand& Command, const char* Usage) {
    std::string_view Body = Rest;
    while (!Body.empty() && IsSpace(Body.front())) Body.remove_prefix(1);
    while (!Body.empty() && IsSpace(Body.back())) Body.remove_suffix(1);
    if (Body.empty()) return Fail("missing argument: usage is \"" + Name + " " + Usage + "\"");
    Command.Text = std::string(Body);
    return true;
  }
  bool ParseCaption(ScriptCommand& Command) { return ParseName(Command, "CAPTION"); }
  bool ParseItem(ScriptCommand& Command) { return ParseName(Command, "ITEM"); }
  bool ParseTitle(ScriptCommand& Command) { return ParseName(Command, "TITLE"); }
  bool ParseText(ScriptCommand& Command) { return ParseName(Command, "TEXT"); }

  // "TITLE N VALUE": the title may hold blanks, so the line is kept whole and
  // split where a window on the screen has that title when the check is made.
  // Here it needs a control number 1..25 after the first word.
  bool ParseControlCheck(ScriptCommand& Command) {
    if (!ParseName(Command, "TITLE N VALUE")) return false;
    for (size_t I = 1; I < Words.size(); ++I) {
      int Index = 0;
      if (ParseNumber(Words[I], 1, MaxControlIndex, Index)) return true;
    }
    return Fail("expect-control needs a window title, then a control number from 1 to " +
                std::to_string(MaxControlIndex) + ": usage is \"expect-control TITLE N VALUE\"");
  }

  bool ParseKey(ScriptCommand& Command) {
    if (!Arguments(1, 2, "NAME | CODE | 0 SCAN")) return false;
    if (Words.size() == 1) {
      if (const DosKey* Key = FindDosKey(Words[0])) {
        Command.Codes =
            Key->Code != 0 ? std::vector<uint8_t>{Key->Code} : std::vector<uint8_t>{0, Key->Scan};
        return true;
      }
    }
    std::vector<uint8_t> Codes;
    for (std::string_view Word : Words) {
      int Code = 0;
      if (!ParseNumber(Word, 0, 255, Code)) {
        if (Words.size() == 1)
          return Fail("unknown key \"" + std::string(Word) +
                      "\" (a key name such as ENTER, ESC, LEFT, F1, or a code from 0 to 255)");
        return Fail("key code \"" + std::string(Word) + "\" is not a number from 0 to 255");
      }
      Codes.push_back(static_cast<uint8_t>(Code));
    }
    if (Codes.size() == 1 && Codes[0] == 0)
      return Fail("key code 0 starts an extended key: give its scan code too, as in \"key 0 75\"");
    if (Codes.size() == 2 && Codes[0] != 0)
      return Fail("a two-code key must start with 0, as in \"key 0 75\"");
    Command.Codes = std::move(Codes);
    return true;
  }

  // Takes "after M" off the end of Words into Command.After; AfterMin is the
  // first word it may stand at. False (after Fail) when it is misplaced.
  bool ParseAfter(ScriptCommand& Command, size_t AfterMin, size_t AfterMax, const char* Usage,
                  const char* What) {
    size_t After = Words.size();
    for (size_t I = AfterMin; I < Words.size(); ++I)
      if (Upper(Words[I]) == "AFTER") After = I;
    if (After == Words.size()) return true;
    if (After + 2 != Words.size() || After > AfterMax)
      return Fail(
          std::string(After + 1 == Words.size() ? "missing argument" : "too many arguments") +
          Usage);
    if (!ParseNumber(Words[After + 1], 0, MaxFailCount, Command.After))
      return Fail(std::string(What) + " must be a whole number from 0 to " +
                  std::to_string(MaxFailCount) + ", not \"" + std::string(Words[After + 1]) + "\"");
    Words.resize(After);
    return true;
  }

  bool ParseFail(ScriptCommand& Command) {
    if (Words.empty())
      return Fail(
          "missing argument: usage is \"fail disk STEP [N]\" or \"fail printer [N] [after M]\"");
    const std::string Device = Upper(Words[0]);
    size_t CountIndex = 0;
    if (Device == "DISK") {
      Command.What = ScriptCommand::Verb::FailDisk;
      const char* Usage =
          ": usage is \"fail disk create|open|write|read|rename [N]\" or \"fail disk write [N] "
          "after BYTES\"";
      // "fail disk write [N] after BYTES": each of N writes puts BYTES in, then fails.
      if (Words.size() >= 2 && Upper(Words[1]) == "WRITE" &&
          !ParseAfter(Command, 2, 3, Usage, "the bytes written before the fault"))
        return false;
      if (Words.size() < 2 || Words.size() > 3)
        return Fail(std::string(Words.size() < 2 ? "missing argument" : "too many arguments") +
                    Usage);
      const std::string Step = Upper(Words[1]);
      if (Step == "CREATE")
        Command.Step = DiskStep::Create;
      else if (Step == "OPEN")
        Command.Step = DiskStep::Open;
      else if (Step == "WRITE")
        Command.Step = DiskStep::Write;
      else if (Step == "READ")
        Command.Step = DiskStep::Read;
      else if (Step == "RENAME")
        Command.Step = DiskStep::Rename;
      else
        return Fail("unknown disk step \"" + std::string(Words[1]) +
                    "\" (create, open, write, read or rename)");
      CountIndex = 2;
    } else if (Device == "PRINTER") {
      Command.What = ScriptCommand::Verb::FailPrinter;
      // "fail printer [N] [after M]": M lines print first, then N fail.
      const char* Usage = ": usage is \"fail printer [N] [after M]\"";
      if (!ParseAfter(Command, 1, 2, Usage, "the lines after which faults start")) return false;
      if (Words.size() > 2) return Fail(std::string("too many arguments") + Usage);
      CountIndex = 1;
    } else {
      return Fail("unknown device \"" + std::string(Words[0]) + "\" (disk or printer)");
    }
    Command.Count = 1;
    if (Words.size() > CountIndex &&
        !ParseNumber(Words[CountIndex], 1, MaxFailCount, Command.Count))
      return Fail("the count must be a whole number from 1 to " + std::to_string(MaxFailCount) +
                  ", not \"" + std::string(Words[CountIndex]) + "\"");
    return true;
  }
};

const LineParser::VerbEntry LineParser::Verbs[] = {
    {ScriptCommand::Verb::Move, "move", &LineParser::ParseMove},
    {ScriptCommand::Verb::Jump, "jump", &LineParser::ParseMove},
    {ScriptCommand::Verb::Click, "click", &LineParser::ParseClick},
    {ScriptCommand::Verb::Press, "press", &LineParser::ParsePressOrRelease},
    {ScriptCommand::Verb::Release, "release", &LineParser::ParsePressOrRelease},
    {ScriptCommand::Verb::Key, "key", &LineParser::ParseKey},
    {ScriptCommand::Verb::Type, "type", &LineParser::ParseType},
    {ScriptCommand::Verb::Wait, "wait", &LineParser::ParseWait},
    {ScriptCommand::Verb::Shot, "shot", &LineParser::ParseShot},
    {ScriptCommand::Verb::FailDisk, "fail disk", &LineParser::ParseFail},
    {ScriptCommand::Verb::FailPrinter, "fail printer", &LineParser::ParseFail},
    {ScriptCommand::Verb::ClickOn, "click-on", &LineParser::ParseCaption},
    {ScriptCommand::Verb::MoveTo, "move-to", &LineParser::ParseCaption},
    {ScriptCommand::Verb::Pick, "pick", &LineParser::ParseItem},
    {ScriptCommand::Verb::Close, "close", &LineParser::ParseTitle},
    {ScriptCommand::Verb::ExpectWindow, "expect-window", &LineParser::ParseTitle},
    {ScriptCommand::Verb::ExpectNoWindow, "expect-no-window", &LineParser::ParseTitle},
    {ScriptCommand::Verb::ExpectText, "expect-text", &LineParser::ParseText},
    {ScriptCommand::Verb::ExpectPixel, "expect-pixel", &LineParser::ParseExpectPixel},
    {ScriptCommand::Verb::ExpectFile, "expect-file", &LineParser::ParseExpectFile},
    {ScriptCommand::Verb::ExpectControl, "expect-control", &LineParser::ParseControlCheck},
    {ScriptCommand::Verb::Acceleration, "acceleration", &LineParser::ParseAcceleration},
};

const LineParser::VerbEntry* LineParser::FindVerb(std::string_view Word) {
  const std::string Wanted = Upper(Word);
  for (const VerbEntry& Entry : Verbs) {
    const std::string_view Name(Entry.Name);
    if (Wanted == Upper(Name.substr(0, Name.find(' ')))) return &Entry;
  }
  return nullptr;
}
// Where the line's comment starts (npos for none). On a click-on or move-to
// line a '#' between a non-blank and a digit picks one of a repeated label.
size_t CommentStart(std::string_view Line) {
  std::string Word;
  for (size_t I = Line.find_first_not_of(" \t\r\v\f"); I < Line.size() && !IsSpace(Line[I]); ++I)
    Word += static_cast<char>(std::tolower(static_cast<unsigned char>(Line[I])));
  const bool Named = Word == "click-on" || Word == "move-to";
  for (size_t Hash = Line.find('#'); Hash != std::string_view::npos;
       Hash = Line.find('#', Hash + 1)) {
    const bool PicksOne = Named && Hash > 0 && !IsSpace(Line[Hash - 1]) && Hash + 1 < Line.size() &&
                          std::isdigit(static_cast<unsigned char>(Line[Hash + 1]));
    if (!PicksOne) return Hash;
  }
  return std::string_view::npos;
}

}  // namespace

bool LooksAtScreen(ScriptCommand::Verb What) {
  using V = ScriptCommand::Verb;
  switch (What) {
    case V::ClickOn:
    case V::MoveTo:
    case V::Pick:
    case V::Close:
    case V::ExpectWindow:
    case V::ExpectNoWindow:
    case V::ExpectText:
    case V::ExpectPixel:
    case V::ExpectFile:
    case V::ExpectControl:
      return true;
    default:
      return false;
  }
}

const char* VerbName(ScriptCommand::Verb What) {
  for (const LineParser::VerbEntry& Entry : LineParser::Verbs)
    if (Entry.What == What) return Entry.Name;
  return "?";
}

bool ParseScript(std::string_view Text, std::vector<ScriptCommand>& Commands, ScriptError& Error) {
  std::vector<ScriptCommand> Parsed;
  int LineNumber = 0;
  size_t Pos = 0;
  while (Pos < Text.size()) {
    size_t End = Text.find('\n', Pos);
    if (End == std::string_view::npos) End = Text.size();
    std::string_view Line = Text.substr(Pos, End - Pos);
    Pos = End + 1;
    ++LineNumber;
    if (Line.size() > MaxLineLength) {
      Error = {LineNumber, "the line is longer than " + std::to_string(MaxLineLength) +
                               " characters (" + std::to_string(Line.size()) + ")"};
      return false;
    }
    if (const size_t Hash = CommentStart(Line); Hash != std::string_view::npos)
      Line = Line.substr(0, Hash);
    if (!Line.empty() && Line.back() == '\r') Line.remove_suffix(1);
    bool Blank = true;
    for (char C : Line) Blank = Blank && IsSpace(C);
    if (Blank) continue;
    if (Line.find('\0') != std::string_view::npos) {
      Error = {LineNumber, "the line holds a NUL byte"};
      return false;
    }
    ScriptCommand Command;
    LineParser Parser(LineNumber, Line, Error);
    if (!Parser.Parse(Command)) return false;
    Parsed.push_back(std::move(Command));
  }
  Commands = std::move(Parsed);
  return true;
}

}  // namespace dravo::platform
