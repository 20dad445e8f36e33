// The launcher's command line: what each option sets, a program's own options
// and arguments, and the command lines it must refuse (the launcher then
// prints the usage and exits 64).
#include "launcher/launch_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dravo {
namespace {

using Args = std::vector<std::string>;

// Parses with the standard options and an optional program. A refused command line fails the test
// and shows the parser's error text, but the options are returned either way.
LaunchOptions Parse(const Args& Arguments, const Program& Program = {}) {
  LaunchOptions Options;
  std::string Error;
  EXPECT_TRUE(ParseLaunchOptions(Arguments, Program, Options, Error)) << Error;
  return Options;
}

// A program with a value option, a flag and arguments, noting what it took.
struct OwnOptions {
  // Every value the callbacks accept is recorded here in call order, so a test can check the order
  // in which options and arguments were handed to the program.
  std::vector<std::string> Taken;
  Program Make() {
    Program P;
    P.Name = "cards";
    P.Arguments = "[FILE]";
    // Each entry gives a name, a value placeholder (empty for a flag), a help line and a callback.
    // The callback returns false to refuse, filling Error when it has a reason.
    P.Options = {
        {"--columns", "N", "columns on a card (1 to 4)",
         [this](const std::string& Value, std::string& Error) {
           // Accepts exactly one digit from 1 to 4: "10" fails on its size, and "0" or "9" fail on
           // the range.
           if (Value.size() != 1 || Value[0] < '1' || Value[0] > '4') {
             Error = "--columns must be 1 to 4, not '" + Value + "'";
             return false;
           }
           Taken.push_back("columns " + Value);
           return true;
         }},
        {"--compact", "", "no gaps between the cards",
         [this](const std::string& Value, std::string&) {
           // A flag's callback gets an empty Value, so this records just "compact". The launcher
           // itself refuses "--compact=yes".
           Taken.push_back("compact" + Value);
           return true;
         }},
        // Refuses without saying why: the launcher names it.
        {"--locked", "WORD", "never accepted",
         [](const std::string&, std::string&) { return false; }},
    };
    // The rfind at position 0 is a prefix test. A second argument is refused only when the most
    // recent entry is a file.
    P.TakeArgument = [this](const std::string& Argument, std::string& Error) {
      if (!Taken.empty() && Taken.back().rfind("file ", 0) == 0) {
        Error = "only one card file, not also '" + Argument + "'";
        return false;
      }
      Taken.push_back("file " + Argument);
      return true;
    };
    return P;
  }
};

// The values a command line with no options leaves.
TEST(LaunchOptions, DefaultsWithoutArguments) {
  const LaunchOptions O = Parse({});
  EXPECT_FALSE(O.Headless);
  EXPECT_EQ(O.ScriptFile, "");
  EXPECT_EQ(O.ShotsDirectory, ".");
  EXPECT_EQ(O.Mode, -1);
  EXPECT_EQ(O.Scale, 0);
  EXPECT_FALSE(O.Fullscreen);
  EXPECT_FALSE(O.NoMouse);
  EXPECT_FALSE(O.MouseAcceleration);
  EXPECT_TRUE(O.Drives.empty());
  EXPECT_EQ(O.PrinterFile, "");
  EXPECT_FALSE(O.Help);
}

// Every standard option at once, with one drive letter in lower case and one in upper case.
TEST(LaunchOptions, EveryOptionTogether) {
  const LaunchOptions O =
      Parse({"--headless",   "--script",     "tour.script", "--shots",
             "out",          "--mode",       "2",           "--scale",
             "16",           "--fullscreen", "--no-mouse",  "--mouse-acceleration",
             "--drive",      "c=/tmp/c",     "--drive",     "D=/tmp/d",
             "--printer",    "lpt1.txt",     "--record",    "session.script",
             "--final-shot", "end.png",      "--help"});
  EXPECT_TRUE(O.Headless);
  EXPECT_EQ(O.ScriptFile, "tour.script");
  EXPECT_EQ(O.ShotsDirectory, "out");
  EXPECT_EQ(O.Mode, 2);
  EXPECT_EQ(O.Scale, 16);
  EXPECT_TRUE(O.Fullscreen);
  EXPECT_TRUE(O.NoMouse);
  EXPECT_TRUE(O.MouseAcceleration);
  ASSERT_EQ(O.Drives.size(), 2u);
  EXPECT_EQ(O.Drives.at('C'), "/tmp/c");  // the letter is stored in upper case
  EXPECT_EQ(O.Drives.at('D'), "/tmp/d");
  EXPECT_EQ(O.PrinterFile, "lpt1.txt");
  EXPECT_EQ(O.RecordFile, "session.script");
  EXPECT_EQ(O.FinalShotFile, "end.png");
  EXPECT_TRUE(O.Help);
}

TEST(LaunchOptions, ValuesAfterAnEqualsSign) {
  const LaunchOptions O = Parse({"--mode=0", "--scale=1", "--drive=a==x", "--shots=dir"});
  EXPECT_EQ(O.Mode, 0);
  EXPECT_EQ(O.Scale, 1);
  // "--drive=a==x" is split after the option name at the first '=', and the value "a==x" is split
  // again at its first '='. That gives letter 'A' and path "=x".
  EXPECT_EQ(O.Drives.at('A'), "=x");  // only the first '=' separates the letter
  EXPECT_EQ(O.ShotsDirectory, "dir");
}

TEST(LaunchOptions, PointerRate) {
  // When --pointer-rate is repeated, the last one given wins.
  EXPECT_FALSE(Parse({}).PointerAtTickRate);  // the display's rate unless asked
  EXPECT_TRUE(Parse({"--pointer-rate", "tick"}).PointerAtTickRate);
  EXPECT_FALSE(Parse({"--pointer-rate=tick", "--pointer-rate=display"}).PointerAtTickRate);
}

// Drives are keyed by the upper-cased letter, so "c" replaces "C" and only one entry remains.
TEST(LaunchOptions, RepeatedDriveKeepsTheLastDirectory) {
  const LaunchOptions O = Parse({"--drive", "C=/one", "--drive", "c=/two"});
  ASSERT_EQ(O.Drives.size(), 1u);
  EXPECT_EQ(O.Drives.at('C'), "/two");
}

// The refusals cover a missing or empty value, a value out of range and a non-number. Mode 0 and 2
// pass but 3 and -1 fail; scale 1 and 16 pass but 0 and 17 fail. They also cover a number too
// large to hold, a drive that is not one letter followed by a non-empty path, and a flag given
// "=value". Each error must name the offending word.
TEST(LaunchOptions, RefusesWrongCommandLines) {
  struct Case {
    Args Arguments;
    const char* Mentions;  // a word the error must contain
  };
  const Case Cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"-h"}, "-h"},
      {{"stray"}, "stray"},
      {{"--headless", "extra"}, "extra"},
      {{"--script"}, "--script"},
      {{"--script", ""}, "--script"},
      {{"--shots"}, "--shots"},
      {{"--mode"}, "--mode"},
      {{"--mode", "3"}, "--mode"},
      {{"--mode", "-1"}, "--mode"},
      {{"--mode", "1x"}, "--mode"},
      {{"--mode", ""}, "--mode"},
      {{"--scale", "0"}, "--scale"},
      {{"--scale", "17"}, "--scale"},
      {{"--scale", "two"}, "--scale"},
      {{"--scale", "99999999999999999999"}, "--scale"},
      {{"--drive"}, "--drive"},
      {{"--drive", "C"}, "--drive"},
      {{"--drive", "C="}, "--drive"},
      {{"--drive", "CD=/tmp"}, "--drive"},
      {{"--drive", "1=/tmp"}, "--drive"},
      {{"--drive", "=/tmp"}, "--drive"},
      {{"--printer"}, "--printer"},
      {{"--pointer-rate"}, "--pointer-rate"},
      {{"--pointer-rate", "fast"}, "--pointer-rate"},
      {{"--record"}, "--record"},
      {{"--record="}, "--record"},
      {{"--final-shot", ""}, "--final-shot"},
      {{"--headless=yes"}, "--headless"},
      {{"--mouse-acceleration=on"}, "--mouse-acceleration"},
  };
  for (const Case& C : Cases) {
    std::string Joined;
    for (const auto& A : C.Arguments) Joined += "[" + A + "] ";
    LaunchOptions Options;
    std::string Error;
    EXPECT_FALSE(ParseLaunchOptions(C.Arguments, Program{}, Options, Error)) << Joined;
    EXPECT_NE(Error.find(C.Mentions), std::string::npos) << Joined << "-> " << Error;
  }
}

// Program options mix with standard ones and reach the callbacks in command-line order, in both
// the spaced and the "=" forms. The bare "cards.txt" goes to TakeArgument.
TEST(LaunchOptions, ProgramOptionsAndArgumentsBesideTheStandardOnes) {
  OwnOptions Own;
  const Program P = Own.Make();
  const LaunchOptions O = Parse(
      {"--headless", "--columns", "3", "cards.txt", "--compact", "--columns=2", "--mode", "0"}, P);
  EXPECT_TRUE(O.Headless);
  EXPECT_EQ(O.Mode, 0);
  EXPECT_EQ(Own.Taken,
            (std::vector<std::string>{"columns 3", "file cards.txt", "compact", "columns 2"}));
}

TEST(LaunchOptions, RefusesWhatTheProgramRefuses) {
  struct Case {
    Args Arguments;
    const char* Mentions;
  };
  // The callback's own text passes through unchanged. The launcher writes its own messages for a
  // missing value, a value on a flag, a refusal with no reason, and an unknown option.
  const Case Cases[] = {
      {{"--columns", "9"}, "--columns must be 1 to 4, not '9'"},
      {{"--columns"}, "--columns needs a value"},
      {{"--compact=yes"}, "--compact takes no value"},
      {{"--locked", "x"}, "--locked does not take 'x'"},
      {{"one", "two"}, "only one card file, not also 'two'"},
      {{"--colums", "3"}, "unknown option '--colums'"},
  };
  for (const Case& C : Cases) {
    OwnOptions Own;
    const Program P = Own.Make();
    LaunchOptions Options;
    std::string Error;
    EXPECT_FALSE(ParseLaunchOptions(C.Arguments, P, Options, Error)) << C.Mentions;
    EXPECT_NE(Error.find(C.Mentions), std::string::npos) << Error;
  }
}

TEST(LaunchOptions, UsageNamesEveryOptionAndTheProgramsOwn) {
  OwnOptions Own;
  const std::string Usage = LaunchUsage(Own.Make());
  for (const char* Option :
       {"--headless", "--script", "--shots", "--mode", "--scale", "--fullscreen", "--no-mouse",
        "--mouse-acceleration", "--pointer-rate", "--drive", "--printer", "--help"})
    EXPECT_NE(Usage.find(Option), std::string::npos) << Option;
  // The first line is "Usage: " followed by the program's name, "[options]" and its Arguments
  // text. Each program option line is padded to column 21: "  --columns N" is 13 characters plus 8
  // spaces, and "  --compact" is 11 plus 10.
  EXPECT_EQ(Usage.rfind("Usage: cards [options] [FILE]\n", 0), 0u) << Usage;
  EXPECT_NE(Usage.find("  --columns N        columns on a card (1 to 4)\n"), std::string::npos)
      << Usage;
  EXPECT_NE(Usage.find("  --compact          no gaps between the cards\n"), std::string::npos)
      << Usage;
}

}  // namespace
}  // namespace dravo
