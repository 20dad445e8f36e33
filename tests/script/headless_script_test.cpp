// The script parser: what each good line becomes, and why each bad line is
// refused (with its line number).
#include "dravo/script/headless_script.h"

#include <gtest/gtest.h>

#include <cctype>

#include "support/malformed_lines.h"

namespace dravo::platform {
namespace {

using Verb = ScriptCommand::Verb;

// Each row pairs one script line with the single command it must parse to. Omitted fields keep the
// initializers below, so a row only has to spell out what its verb sets. Because this is aggregate
// order, reaching a late field such as File means giving every field before it, as the expect-file
// MATCHES row does.
struct GoodCase {
  const char* Line;
  Verb What;
  // Button is 0 for left, 1 for right and 2 for middle, and 0 when click or press names no button.
  int X = 0, Y = 0, Button = 0;
  // One byte for a plain code, or 0 then a scan code for extended keys, so "key LEFT" and "key 0
  // 75" both give {0, 75}.
  std::vector<uint8_t> Codes = {};
  std::string Text = {};
  // This one number serves many verbs: the ticks of wait, the repeat of fail, the third number of
  // expect-pixel, the number after expect-file's name, and 0 or 1 for acceleration. It defaults to
  // 1, so "fail disk create" alone gives 1.
  int Count = 1;
  // Only fail disk sets Step, but fail printer rows must still list the default Create to reach
  // After.
  DiskStep Step = DiskStep::Create;
  // After is the number following the word after, and 0 when the line has none.
  int After = 0;
  // File is the path after MATCHES, and empty for the size form of expect-file.
  std::string File = {};
};

// Verbs match in any case, and blanks, tabs, a trailing comment and a final CR are dropped. type
// keeps blanks past its single separating blank, so "type   two leading" gives "  two leading",
// while the by-name verbs trim both ends.
const GoodCase GoodCases[] = {
    {"move 100 200", Verb::Move, 100, 200},
    {"  MOVE\t0   4095  ", Verb::Move, 0, 4095},
    {"jump 120 100", Verb::Jump, 120, 100},
    {"click", Verb::Click, 0, 0, 0},
    {"click right", Verb::Click, 0, 0, 1},
    {"Click MIDDLE", Verb::Click, 0, 0, 2},
    {"press left", Verb::Press, 0, 0, 0},
    {"release right", Verb::Release, 0, 0, 1},
    {"key ENTER", Verb::Key, 0, 0, 0, {13}},
    {"key esc", Verb::Key, 0, 0, 0, {27}},
    {"key BACKSPACE", Verb::Key, 0, 0, 0, {8}},
    {"key Tab", Verb::Key, 0, 0, 0, {9}},
    {"key LEFT", Verb::Key, 0, 0, 0, {0, 75}},
    {"key RIGHT", Verb::Key, 0, 0, 0, {0, 77}},
    {"key UP", Verb::Key, 0, 0, 0, {0, 72}},
    {"key DOWN", Verb::Key, 0, 0, 0, {0, 80}},
    {"key HOME", Verb::Key, 0, 0, 0, {0, 71}},
    {"key END", Verb::Key, 0, 0, 0, {0, 79}},
    {"key DEL", Verb::Key, 0, 0, 0, {0, 83}},
    {"key F1", Verb::Key, 0, 0, 0, {0, 59}},
    {"key f10", Verb::Key, 0, 0, 0, {0, 68}},
    {"key 65", Verb::Key, 0, 0, 0, {65}},
    {"key 255", Verb::Key, 0, 0, 0, {255}},
    {"key 0 75", Verb::Key, 0, 0, 0, {0, 75}},
    {"type hello world", Verb::Type, 0, 0, 0, {}, "hello world"},
    {"type   two leading", Verb::Type, 0, 0, 0, {}, "  two leading"},
    {"type x # comment", Verb::Type, 0, 0, 0, {}, "x"},
    {"TYPE MiXeD", Verb::Type, 0, 0, 0, {}, "MiXeD"},
    {"wait 0", Verb::Wait, 0, 0, 0, {}, {}, 0},
    {"wait 60", Verb::Wait, 0, 0, 0, {}, {}, 60},
    {"shot env", Verb::Shot, 0, 0, 0, {}, "env"},
    {"shot help-1_a.b", Verb::Shot, 0, 0, 0, {}, "help-1_a.b"},
    {"fail disk create", Verb::FailDisk, 0, 0, 0, {}, {}, 1, DiskStep::Create},
    {"fail disk open 3", Verb::FailDisk, 0, 0, 0, {}, {}, 3, DiskStep::Open},
    {"FAIL DISK WRITE", Verb::FailDisk, 0, 0, 0, {}, {}, 1, DiskStep::Write},
    {"fail disk read 2", Verb::FailDisk, 0, 0, 0, {}, {}, 2, DiskStep::Read},
    {"fail disk rename", Verb::FailDisk, 0, 0, 0, {}, {}, 1, DiskStep::Rename},
    {"fail disk write after 1000", Verb::FailDisk, 0, 0, 0, {}, {}, 1, DiskStep::Write, 1000},
    {"fail disk write 2 AFTER 0", Verb::FailDisk, 0, 0, 0, {}, {}, 2, DiskStep::Write, 0},
    {"fail printer", Verb::FailPrinter, 0, 0, 0, {}, {}, 1},
    {"fail printer 4", Verb::FailPrinter, 0, 0, 0, {}, {}, 4},
    {"fail printer 1 after 2", Verb::FailPrinter, 0, 0, 0, {}, {}, 1, DiskStep::Create, 2},
    {"fail printer AFTER 24", Verb::FailPrinter, 0, 0, 0, {}, {}, 1, DiskStep::Create, 24},
    {"move 1 2 # trailing comment", Verb::Move, 1, 2},
    {"wait 5\r", Verb::Wait, 0, 0, 0, {}, {}, 5},
    // By name: the rest of the line, blanks at either end dropped.
    {"click-on CLICK HERE", Verb::ClickOn, 0, 0, 0, {}, "CLICK HERE"},
    {"CLICK-ON   OK  ", Verb::ClickOn, 0, 0, 0, {}, "OK"},
    {"move-to HELP # why", Verb::MoveTo, 0, 0, 0, {}, "HELP"},
    // LABEL#N: a '#' between a non-blank and a digit is part of the name.
    {"click-on field#2", Verb::ClickOn, 0, 0, 0, {}, "field#2"},
    {"MOVE-TO Post code#12 # the second", Verb::MoveTo, 0, 0, 0, {}, "Post code#12"},
    {"click-on field #2", Verb::ClickOn, 0, 0, 0, {}, "field"},
    {"click-on field#x", Verb::ClickOn, 0, 0, 0, {}, "field"},
    {"expect-text field#2", Verb::ExpectText, 0, 0, 0, {}, "field"},
    {"pick Option  Two", Verb::Pick, 0, 0, 0, {}, "Option  Two"},
    {"close Help Screen Two", Verb::Close, 0, 0, 0, {}, "Help Screen Two"},
    {"expect-window Welcome Screen", Verb::ExpectWindow, 0, 0, 0, {}, "Welcome Screen"},
    {"expect-no-window Quit Menu", Verb::ExpectNoWindow, 0, 0, 0, {}, "Quit Menu"},
    {"expect-text Release 0", Verb::ExpectText, 0, 0, 0, {}, "Release 0"},
    {"expect-pixel 10 20 15", Verb::ExpectPixel, 10, 20, 0, {}, {}, 15},
    {"Expect-Pixel 0 0 0", Verb::ExpectPixel, 0, 0, 0, {}, {}, 0},
    {"expect-file C:\\DVWINDOW.1 1234", Verb::ExpectFile, 0, 0, 0, {}, "C:\\DVWINDOW.1", 1234},
    {"expect-file d:notes.txt 0", Verb::ExpectFile, 0, 0, 0, {}, "d:notes.txt", 0},
    {"expect-file C:\\CARDS.DAT MATCHES want/cards.dat",
     Verb::ExpectFile,
     0,
     0,
     0,
     {},
     "C:\\CARDS.DAT",
     1,
     DiskStep::Create,
     0,
     "want/cards.dat"},
    {"expect-control Card 3 42", Verb::ExpectControl, 0, 0, 0, {}, "Card 3 42"},
    {"expect-control  Help Screen 4 Type text here ",
     Verb::ExpectControl,
     0,
     0,
     0,
     {},
     "Help Screen 4 Type text here"},
    {"expect-control Card 1", Verb::ExpectControl, 0, 0, 0, {}, "Card 1"},
    {"acceleration off", Verb::Acceleration, 0, 0, 0, {}, {}, 0},
    {"Acceleration ON", Verb::Acceleration, 0, 0, 0, {}, {}, 1},
};

TEST(HeadlessScript, GoodLinesBecomeCommands) {
  for (const GoodCase& Case : GoodCases) {
    SCOPED_TRACE(Case.Line);
    std::vector<ScriptCommand> Commands;
    ScriptError Error;
    // An ASSERT here returns from the whole test, so the first failing row hides any later
    // failures.
    ASSERT_TRUE(ParseScript(Case.Line, Commands, Error)) << Error.Reason;
    ASSERT_EQ(Commands.size(), 1u);
    const ScriptCommand& C = Commands[0];
    // Fields a command does not use keep their defaults, and the table's
    // defaults are the same, so every field is compared.
    EXPECT_EQ(C.What, Case.What);
    EXPECT_EQ(C.Line, 1);
    EXPECT_EQ(C.X, Case.X);
    EXPECT_EQ(C.Y, Case.Y);
    EXPECT_EQ(C.Button, Case.Button);
    EXPECT_EQ(C.Codes, Case.Codes);
    EXPECT_EQ(C.Text, Case.Text);
    EXPECT_EQ(C.Count, Case.Count);
    EXPECT_EQ(C.Step, Case.Step);
    EXPECT_EQ(C.After, Case.After);
    EXPECT_EQ(C.File, Case.File);
  }
}

// Messages name a command as the script writes it: each verb's name is the
// command word (for fail, the two words) that makes it.
TEST(HeadlessScript, EachVerbIsNamedByTheWordsThatMakeIt) {
  for (const GoodCase& Case : GoodCases) {
    // For "fail disk open 3", Name is "fail disk" (9 characters), and find(' ', 9) is 9, giving
    // "fail disk". For "  MOVE\t0   4095  ", the squeezed text "move 0 4095 " cut at find(' ', 4)
    // gives "move". Starting the search at the name's length is what lets a two-word name match.
    std::string Words;  // the line in lower case, blanks squeezed to one
    for (const char* C = Case.Line; *C; ++C) {
      const bool Blank = *C == ' ' || *C == '\t';
      // Leading blanks are skipped, and each run of blanks or tabs adds one space only after a
      // non-blank.
      if (Blank && (Words.empty() || Words.back() == ' ')) continue;
      Words += Blank ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(*C)));
    }
    const std::string Name = VerbName(Case.What);
    // When no blank follows, find returns npos and substr keeps the whole text, so "click"
    // compares as "click".
    EXPECT_EQ(Words.substr(0, Words.find(' ', Name.size())), Name) << Case.Line;
  }
}

// Comment-only, empty and blank-only lines yield no command but still count, so numbers follow the
// raw text: 4, 6 and 8.
TEST(HeadlessScript, CommentsAndBlankLinesKeepLineNumbers) {
  const char* Script =
      "# a tour\n"
      "\n"
      "   \t\n"
      "wait 3   # settle\n"
      "#\n"
      "key ENTER\n"
      "   # indented comment\n"
      "shot last";  // no line break at the end
  std::vector<ScriptCommand> Commands;
  ScriptError Error;
  ASSERT_TRUE(ParseScript(Script, Commands, Error)) << Error.Reason;
  ASSERT_EQ(Commands.size(), 3u);
  EXPECT_EQ(Commands[0].Line, 4);
  EXPECT_EQ(Commands[1].Line, 6);
  EXPECT_EQ(Commands[2].Line, 8);
  // The last line is parsed even without a line break after it.
  EXPECT_EQ(Commands[2].Text, "last");
}

TEST(HeadlessScript, EmptyScriptIsValid) {
  // Commands starts with one element, so both checks show the output is replaced rather than
  // appended to.
  std::vector<ScriptCommand> Commands{ScriptCommand{}};
  ScriptError Error;
  EXPECT_TRUE(ParseScript("", Commands, Error));
  EXPECT_TRUE(Commands.empty());
  EXPECT_TRUE(ParseScript("# nothing\n\n", Commands, Error));
  EXPECT_TRUE(Commands.empty());
}

TEST(HeadlessScript, BadLinesGiveLineNumberAndReason) {
  for (const dravo::testing::MalformedLine& Case : dravo::testing::MalformedLines) {
    SCOPED_TRACE(Case.Line);
    // Two good lines and a comment before it: the bad one is line 4.
    const std::string Script =
        std::string("wait 1\n# note\nkey ENTER\n") + Case.Line + "\nwait 1\n";
    std::vector<ScriptCommand> Commands;
    ScriptError Error;
    EXPECT_FALSE(ParseScript(Script, Commands, Error));
    EXPECT_EQ(Error.Line, 4);
    EXPECT_NE(Error.Reason.find(Case.Reason), std::string::npos) << Error.Reason;
  }
}

TEST(HeadlessScript, RefusedScriptLeavesCommandsUntouched) {
  std::vector<ScriptCommand> Commands(2);
  ScriptError Error;
  EXPECT_FALSE(ParseScript("wait 1\nbogus\n", Commands, Error));
  EXPECT_EQ(Commands.size(), 2u);
  EXPECT_EQ(Error.Line, 2);
}

}  // namespace
}  // namespace dravo::platform
