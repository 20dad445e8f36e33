// The launcher's command line: every option is checked here, so a wrong one
// stops the run before anything is drawn.
#include "launcher/launch_options.h"

#include <cctype>
#include <charconv>

namespace dravo {

namespace {

// A whole decimal number in [Min, Max], nothing else in the text.
bool ParseNumber(const std::string& Text, int Min, int Max, int& Value) {
  // Value is written only on success, so a refused number leaves the caller's field as it was.
  int Parsed = 0;
  const char* End = Text.data() + Text.size();
  auto [Ptr, Ec] = std::from_chars(Text.data(), End, Parsed);
  // from_chars refuses a leading '+' or space, and Ptr != End refuses trailing text, so '2x' fails
  // even though it starts with a number; a negative number parses, then fails the range.
  if (Text.empty() || Ec != std::errc() || Ptr != End || Parsed < Min || Parsed > Max) return false;
  Value = Parsed;
  return true;
}

// "L=DIR": a drive letter and a non-empty directory.
bool ParseDrive(const std::string& Text, char& Letter, std::string& Directory) {
  // At least three characters, so 'C=' with no directory is refused; example: 'c=/tmp' gives 'C'
  // and '/tmp'.
  if (Text.size() < 3 || Text[1] != '=' || !std::isalpha(static_cast<unsigned char>(Text[0])))
    return false;
  Letter = static_cast<char>(std::toupper(static_cast<unsigned char>(Text[0])));
  Directory = Text.substr(2);
  // isalpha depends on the locale and may accept letters outside A..Z, so the range is checked
  // again after toupper.
  return Letter >= 'A' && Letter <= 'Z';
}

const ProgramOption* FindOption(const Program& Program, const std::string& Name) {
  // The first entry with the name wins; a later duplicate is never reached.
  for (const ProgramOption& Option : Program.Options)
    if (Option.Name == Name) return &Option;
  return nullptr;
}

// A usage line: the option and its value in a column, the help beside it
// (or on the next line when the option is too wide).
std::string UsageLine(const std::string& Option, const std::string& Help) {
  // 19 is the column of the fixed standard lines in LaunchUsage: two spaces, then the option
  // padded to 19, so help starts at column 21; '--mouse-acceleration', 20 wide, puts its help on
  // the next line after 21 spaces.
  constexpr size_t Column = 19;
  std::string Line = "  " + Option;
  if (Option.size() < Column)
    Line += std::string(Column - Option.size(), ' ');
  else
    Line += "\n" + std::string(Column + 2, ' ');
  return Line + Help + "\n";
}

}  // namespace

bool ParseLaunchOptions(const std::vector<std::string>& Arguments, const Program& Program,
                        LaunchOptions& Options, std::string& Error) {
  // Options start from their defaults on every call, so nothing from an earlier parse survives.
  Options = LaunchOptions{};
  for (size_t I = 0; I < Arguments.size(); ++I) {
    std::string Name = Arguments[I];
    std::string Value;
    bool HasInlineValue = false;
    // "--name=value" is taken as "--name value".
    if (Name.rfind("--", 0) == 0) {
      const size_t Equals = Name.find('=');
      if (Equals != std::string::npos) {
        Value = Name.substr(Equals + 1);
        Name.resize(Equals);
        HasInlineValue = true;
      }
    }
    // Standard names are matched before the program's options, so a ProgramOption with one of
    // these names is never looked up.
    const bool Standard = Name == "--headless" || Name == "--fullscreen" || Name == "--no-mouse" ||
                          Name == "--mouse-acceleration" || Name == "--help" ||
                          Name == "--script" || Name == "--shots" || Name == "--mode" ||
                          Name == "--scale" || Name == "--drive" || Name == "--printer" ||
                          Name == "--record" || Name == "--final-shot" || Name == "--pointer-rate";
    const ProgramOption* Own = Standard ? nullptr : FindOption(Program, Name);
    // A program option takes a value exactly when it names one for the usage text.
    const bool TakesValue = Own ? !Own->Value.empty()
                                : Name == "--script" || Name == "--shots" || Name == "--mode" ||
                                      Name == "--scale" || Name == "--drive" ||
                                      Name == "--printer" || Name == "--record" ||
                                      Name == "--final-shot" || Name == "--pointer-rate";
    if (TakesValue && !HasInlineValue) {
      // The next argument is taken whatever it looks like: '--script --help' makes '--help' the
      // script file.
      if (I + 1 >= Arguments.size()) {
        Error = Name + " needs a value";
        return false;
      }
      Value = Arguments[++I];
    } else if (!TakesValue && HasInlineValue) {
      Error = Name + " takes no value";
      return false;
    }

    if (Own) {
      std::string Refusal;
      // An option with no Take is accepted and its value dropped; Take's own refusal text is
      // preferred over the generic one.
      if (Own->Take && !Own->Take(Value, Refusal)) {
        Error = !Refusal.empty() ? Refusal : Name + " does not take '" + Value + "'";
        return false;
      }
    } else if (Name == "--headless") {
      Options.Headless = true;
    } else if (Name == "--fullscreen") {
      Options.Fullscreen = true;
    } else if (Name == "--no-mouse") {
      Options.NoMouse = true;
    } else if (Name == "--mouse-acceleration") {
      Options.MouseAcceleration = true;
    } else if (Name == "--pointer-rate") {
      // Only these exact words are accepted; 'tick' alone turns tick rate on.
      if (Value != "tick" && Value != "display") {
        Error = "--pointer-rate must be tick or display, not '" + Value + "'";
        return false;
      }
      Options.PointerAtTickRate = Value == "tick";
    } else if (Name == "--help") {
      Options.Help = true;
    } else if (Name == "--script") {
      // An empty value comes from '--script=' or from an empty next argument.
      if (Value.empty()) {
        Error = "--script needs a file name";
        return false;
      }
      Options.ScriptFile = Value;
    } else if (Name == "--shots") {
      if (Value.empty()) {
        Error = "--shots needs a directory";
        return false;
      }
      Options.ShotsDirectory = Value;
    } else if (Name == "--mode") {
      if (!ParseNumber(Value, 0, 2, Options.Mode)) {
        Error = "--mode must be 0, 1 or 2, not '" + Value + "'";
        return false;
      }
    } else if (Name == "--scale") {
      if (!ParseNumber(Value, 1, 16, Options.Scale)) {
        Error = "--scale must be a whole number from 1 to 16, not '" + Value + "'";
        return false;
      }
    } else if (Name == "--drive") {
      char Letter = 0;
      std::string Directory;
      if (!ParseDrive(Value, Letter, Directory)) {
        Error = "--drive must be a letter, '=' and a directory (for example C=/tmp/c), not '" +
                Value + "'";
        return false;
      }
      // The letter is upper case, so 'c=' and 'C=' name one drive; a repeated letter keeps the
      // last directory.
      Options.Drives[Letter] = Directory;
    } else if (Name == "--printer") {
      if (Value.empty()) {
        Error = "--printer needs a file name";
        return false;
      }
      Options.PrinterFile = Value;
    } else if (Name == "--record" || Name == "--final-shot") {
      if (Value.empty()) {
        Error = Name + " needs a file name";
        return false;
      }
      (Name == "--record" ? Options.RecordFile : Options.FinalShotFile) = Value;
    } else if (Name.rfind("-", 0) == 0) {
      Error = "unknown option '" + Arguments[I] + "'";
      return false;
    } else if (Program.TakeArgument) {
      std::string Refusal;
      if (!Program.TakeArgument(Arguments[I], Refusal)) {
        Error = !Refusal.empty() ? Refusal : "unexpected argument '" + Arguments[I] + "'";
        return false;
      }
    } else {
      Error = "unexpected argument '" + Arguments[I] + "'";
      return false;
    }
  }
  // --help does not stop the loop, so a wrong option after it still fails the parse.
  return true;
}

std::string LaunchUsage(const Program& Program) {
  std::string Own;
  // The program's own options come first, each shown with its value placeholder.
  for (const ProgramOption& Option : Program.Options)
    Own += UsageLine(Option.Name + (Option.Value.empty() ? "" : " " + Option.Value), Option.Help);
  // Arguments and Summary appear only when non-empty; the standard lines are fixed text whose
  // columns UsageLine matches.
  return "Usage: " + Program.Name + " [options]" +
         (Program.Arguments.empty() ? "" : " " + Program.Arguments) + "\n" +
         (Program.Summary.empty() ? "" : Program.Summary + "\n") + "\n" + Own +
         "  --headless         run without a window: virtual clock, input from --script\n"
         "  --script FILE      the headless script to run (one command a line); runs\n"
         "                     headless\n"
         "  --shots DIR        where the script's `shot` writes PNG files (default: .)\n"
         "  --mode 0|1|2       graphics mode: 640x480, 800x600, 1024x768 (default: 1)\n"
         "  --scale N          window scale 1..16 (default: the largest that fits)\n"
         "  --fullscreen       start in fullscreen (Alt+Enter toggles)\n"
         "  --no-mouse         the mouse driver answers \"no mouse\"\n"
         "  --mouse-acceleration\n"
         "                     in the window, the pointer speeds up fast moves on top of\n"
         "                     the desktop's own acceleration (headless runs do, unless\n"
         "                     the script says `acceleration off`)\n"
         "  --pointer-rate tick|display\n"
         "                     in the window, the pointer follows the hand at the\n"
         "                     display's rate (default) or moves only once a clock tick\n"
         "                     as the program draws it\n"
         "  --drive L=DIR      drive letter L is the host directory DIR (repeatable)\n"
         "  --printer FILE     the printer LPT1 appends to FILE; '-' is standard output\n"
         "  --record FILE      write the session to FILE as a headless script that\n"
         "                     replays it exactly (in the window or headless)\n"
         "  --final-shot FILE  when the program ends, write the screen to FILE (PNG)\n"
         "  --help             this text\n"
         "\n"
         "Exit status: 0 quit, 1 graphics failure or no window, 2 script ended,\n"
         "3 a script check failed, 4 the --record file is incomplete (a write failed),\n"
         "64 wrong command line or script, 70 internal error, 129 SIGHUP, 130 SIGINT,\n"
         "143 SIGTERM.\n";
}

}  // namespace dravo
