// The headless script parser. One command a line; '#' starts a comment
// anywhere on a line (so `type` text, captions, titles and `expect-text` text
// cannot contain '#'; type it with `key 35`); blank lines are ignored; command words and key names
// are not case-sensitive.
#include "dravo/script/headless_script.h"

#include <cctype>
#include <string>

namespace dravo::platform {

namespace {
constexpr int MaxCoordinate = 4095;
constexpr int MaxWaitTicks = 10000000;  // about six days of clock ticks
constexpr int MaxFailCount = 1000000;
constexpr int MaxFileBytes = 999999999;
constexpr size_t MaxLineLength = MaxScriptLineLength;

struct NamedKey {
  const char* Name;
  std::vector<uint8_t> Codes;
};

const std::vector<NamedKey>& NamedKeys() {
  static const std::vector<NamedKey> Keys = {
      {"ENTER", {13}},    {"ESC", {27}},   {"BACKSPACE", {8}}, {"TAB", {9}},      {"LEFT", {0, 75}},
      {"RIGHT", {0, 77}}, {"UP", {0, 72}}, {"DOWN", {0, 80}},  {"HOME", {0, 71}}, {"END", {0, 79}},
      {"DEL", {0, 83}},   {"F1", {0, 59}}, {"F2", {0, 60}},    {"F3", {0, 61}},   {"F4", {0, 62}},
      {"F5", {0, 63}},    {"F6", {0, 64}}, {"F7", {0, 65}},    {"F8", {0, 66}},   {"F9", {0, 67}},
      {"F10", {0, 68}},
  };
  return Keys;
}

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
    const std::string Verb = Upper(Text.substr(Start, End - Start));
    const std::string_view Rest = Text.substr(End);
    if (Verb == "TYPE") return ParseType(Rest, Command);
    Words = SplitWords(Rest);
    if (Verb == "MOVE" || Verb == "JUMP") {
      Command.What = Verb == "MOVE" ? ScriptCommand::Verb::Move : ScriptCommand::Verb::Jump;
      return Arguments(Verb, 2, 2, "X Y") && Coordinate(0, "X", Command.X) &&
             Coordinate(1, "Y", Command.Y);
    }
    if (Verb == "CLICK") {
      Command.What = ScriptCommand::Verb::Click;
      if (!Arguments(Verb, 0, 1, "[left|right|middle]")) return false;
      return Words.empty() || Button(0, Command.Button);
    }
    if (Verb == "PRESS" || Verb == "RELEASE") {
      Command.What = Verb == "PRESS" ? ScriptCommand::Verb::Press : ScriptCommand::Verb::Release;
      return Arguments(Verb, 1, 1, "left|right|middle") && Button(0, Command.Button);
    }
    if (Verb == "KEY") return ParseKey(Command);
    if (Verb == "WAIT") {
      Command.What = ScriptCommand::Verb::Wait;
      if (!Arguments(Verb, 1, 1, "N")) return false;
      if (!ParseNumber(Words[0], 0, MaxWaitTicks, Command.Count))
        return Fail("wait needs a whole number of clock ticks from 0 to " +
                    std::to_string(MaxWaitTicks) + ", not \"" + std::string(Words[0]) + "\"");
      return true;
    }
    if (Verb == "SHOT") {
      Command.What = ScriptCommand::Verb::Shot;
      if (!Arguments(Verb, 1, 1, "NAME")) return false;
      if (!SafeShotName(Words[0]))
        return Fail("shot name \"" + std::string(Words[0]) +
                    "\" may use only letters, digits, '-', '_' and '.', must not start with '.' "
                    "and must not contain \"..\"");
      Command.Text = std::string(Words[0]);
      return true;
    }
    if (Verb == "FAIL") return ParseFail(Command);
    using V = ScriptCommand::Verb;
    if (Verb == "CLICK-ON") return ParseName(Rest, V::ClickOn, "CAPTION", Command);
    if (Verb == "MOVE-TO") return ParseName(Rest, V::MoveTo, "CAPTION", Command);
    if (Verb == "PICK") return ParseName(Rest, V::Pick, "ITEM", Command);
    if (Verb == "CLOSE") return ParseName(Rest, V::Close, "TITLE", Command);
    if (Verb == "EXPECT-WINDOW") return ParseName(Rest, V::ExpectWindow, "TITLE", Command);
    if (Verb == "EXPECT-NO-WINDOW") return ParseName(Rest, V::ExpectNoWindow, "TITLE", Command);
    if (Verb == "EXPECT-TEXT") return ParseName(Rest, V::ExpectText, "TEXT", Command);
    if (Verb == "EXPECT-PIXEL") {
      Command.What = V::ExpectPixel;
      if (!Arguments(Verb, 3, 3, "X Y COLOUR") || !Coordinate(0, "X", Command.X) ||
          !Coordinate(1, "Y", Command.Y))
        return false;
      if (!ParseNumber(Words[2], 0, 15, Command.Count))
        return Fail("the colour must be a whole number from 0 to 15, not \"" +
                    std::string(Words[2]) + "\"");
      return true;
    }
    if (Verb == "EXPECT-FILE") {
      Command.What = V::ExpectFile;
      if (!Arguments(Verb, 2, 2, "PATH BYTES")) return false;
      if (!ParseNumber(Words[1], 0, MaxFileBytes, Command.Count))
        return Fail("the size must be a whole number of bytes from 0 to " +
                    std::to_string(MaxFileBytes) + ", not \"" + std::string(Words[1]) + "\"");
      Command.Text = std::string(Words[0]);
      return true;
    }
    if (Verb == "ACCELERATION") {
      Command.What = ScriptCommand::Verb::Acceleration;
      if (!Arguments(Verb, 1, 1, "on|off")) return false;
      const std::string State = Upper(Words[0]);
      if (State != "ON" && State != "OFF")
        return Fail("acceleration is \"on\" or \"off\", not \"" + std::string(Words[0]) + "\"");
      Command.Count = State == "ON" ? 1 : 0;
      return true;
    }
    if (Verb.empty()) return Fail("empty command");
    return Fail("unknown command \"" + std::string(Text.substr(Start, End - Start)) + "\"");
  }

  int Line;
  std::string_view Text;
  ScriptError& Error;
  std::vector<std::string_view> Words;

 private:
  bool Fail(std::string Reason) {
    Error.Line = Line;
    Error.Reason = std::move(Reason);
    return false;
  }

  bool Arguments(const std::string& Verb, size_t Min, size_t Max, const char* Usage) {
    if (Words.size() >= Min && Words.size() <= Max) return true;
    std::string Name = Verb;
    for (char& C : Name) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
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

  bool ParseType(std::string_view Rest, ScriptCommand& Command) {
    Command.What = ScriptCommand::Verb::Type;
    // The text is everything after the one separating blank, kept as it is
    // but for blanks at the end of the line (they are invisible in a file;
    // `key 32` types a space where one is wanted).
    std::string_view Body = Rest.empty() ? Rest : Rest.substr(1);
    while (!Body.empty() && IsSpace(Body.back())) Body.remove_suffix(1);
    if (Body.empty()) return Fail("type needs the text to type");
    Command.Text = std::string(Body);
    return true;
  }

  // A caption, item, title or text: the rest of the line without the blanks
  // at either end (blanks inside are kept).
  bool ParseName(std::string_view Rest, ScriptCommand::Verb What, const char* Usage,
                 ScriptCommand& Command) {
    Command.What = What;
    while (!Rest.empty() && IsSpace(Rest.front())) Rest.remove_prefix(1);
    while (!Rest.empty() && IsSpace(Rest.back())) Rest.remove_suffix(1);
    if (Rest.empty())
      return Fail(std::string("missing argument: usage is \"") + VerbName(What) + " " + Usage +
                  "\"");
    Command.Text = std::string(Rest);
    return true;
  }

  bool ParseKey(ScriptCommand& Command) {
    Command.What = ScriptCommand::Verb::Key;
    if (!Arguments("KEY", 1, 2, "NAME | CODE | 0 SCAN")) return false;
    if (Words.size() == 1) {
      const std::string Name = Upper(Words[0]);
      for (const NamedKey& Key : NamedKeys()) {
        if (Name == Key.Name) {
          Command.Codes = Key.Codes;
          return true;
        }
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

  bool ParseFail(ScriptCommand& Command) {
    if (Words.empty())
      return Fail(
          "missing argument: usage is \"fail disk STEP [N]\" or \"fail printer [N] [after M]\"");
    const std::string Device = Upper(Words[0]);
    size_t CountIndex = 0;
    if (Device == "DISK") {
      Command.What = ScriptCommand::Verb::FailDisk;
      if (Words.size() < 2 || Words.size() > 3)
        return Fail(std::string(Words.size() < 2 ? "missing argument" : "too many arguments") +
                    ": usage is \"fail disk create|open|write|read|rename [N]\"");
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
      size_t After = Words.size();
      for (size_t I = 1; I < Words.size(); ++I)
        if (Upper(Words[I]) == "AFTER") After = I;
      if (After < Words.size()) {
        if (After + 2 != Words.size() || After > 2)
          return Fail(
              std::string(After + 1 == Words.size() ? "missing argument" : "too many arguments") +
              Usage);
        if (!ParseNumber(Words[After + 1], 0, MaxFailCount, Command.After))
          return Fail("the lines after which faults start must be a whole number from 0 to " +
                      std::to_string(MaxFailCount) + ", not \"" + std::string(Words[After + 1]) +
                      "\"");
        Words.resize(After);
      }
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
      return true;
    default:
      return false;
  }
}

const char* VerbName(ScriptCommand::Verb What) {
  using V = ScriptCommand::Verb;
  switch (What) {
    case V::Move:
      return "move";
    case V::Jump:
      return "jump";
    case V::Click:
      return "click";
    case V::Press:
      return "press";
    case V::Release:
      return "release";
    case V::Key:
      return "key";
    case V::Type:
      return "type";
    case V::Wait:
      return "wait";
    case V::Shot:
      return "shot";
    case V::FailDisk:
      return "fail disk";
    case V::FailPrinter:
      return "fail printer";
    case V::Acceleration:
      return "acceleration";
    case V::ClickOn:
      return "click-on";
    case V::MoveTo:
      return "move-to";
    case V::Pick:
      return "pick";
    case V::Close:
      return "close";
    case V::ExpectWindow:
      return "expect-window";
    case V::ExpectNoWindow:
      return "expect-no-window";
    case V::ExpectText:
      return "expect-text";
    case V::ExpectPixel:
      return "expect-pixel";
    case V::ExpectFile:
      return "expect-file";
  }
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
    if (const size_t Hash = Line.find('#'); Hash != std::string_view::npos)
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
