// The whole demonstration seen from outside: dravo-demo runs headless on a
// script, with its drives and printer in a test directory of fixed names, and
// the screenshots, the printout and the exit status are checked. Each path
// through the screens is one row of a table: a script and what its shots
// must show.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "e2e/demo_runner.h"

namespace dravo::testing {
namespace {

// Where each screen's window stands on the 800 x 600 screen.
struct Place {
  int X, Y;
};
constexpr Place Welcome{151, 171}, SaveAs{235, 215}, Graphics{239, 179}, DataWindow{0, 0},
    Form{87, 123}, SelectOptions{275, 247}, Quit{231, 251}, Help{31, 131}, HelpTwo{10, 10};

// A left click at (X, Y) after a glide there, and time for what it opens.
std::string Click(int X, int Y, int Wait = 10) {
  return "move " + std::to_string(X) + " " + std::to_string(Y) + "\nclick\nwait " +
         std::to_string(Wait) + "\n";
}
std::string TakeShot(const std::string& Name) {
  return "shot " + Name + "\n";
}

// A left click on the button or menu row named Name, found on the screen,
// and time for what it opens.
std::string ClickOn(const std::string& Caption, int Wait = 10) {
  return "click-on " + Caption + "\nwait " + std::to_string(Wait) + "\n";
}
std::string Pick(const std::string& Item) {
  return "pick " + Item + "\nwait 2\n";
}
std::string Close(const std::string& Title, int Wait = 10) {
  return "close " + Title + "\nwait " + std::to_string(Wait) + "\n";
}

// Script pieces for the way through the screens.
const std::string StartUp = "wait 40\n";                  // the environment screen's 1.5 s
const std::string WelcomeOk = ClickOn("OK");              // on to the save-as dialog
const std::string WelcomeHelp = ClickOn("HELP");          // the help screen
const std::string SaveAsCancel = ClickOn("CANCEL");       // on to the graphics
const std::string GraphicsKey = "key ENTER\nwait 10\n";   // on to the data window
const std::string DataPrint = ClickOn("PRINT");           // one page to the printer
const std::string DataOk = ClickOn("OK", 20);             // on to the form
const std::string FormCancel = ClickOn("CANCEL");         // on to "Select Options"
const std::string HelpOk = ClickOn("OK");                 // back from the help screen
const std::string HelpClickHere = ClickOn("CLICK HERE");  // Help Screen Two
const std::string HelpTwoClose = Close("Help Screen Two");
// The toggle shows no caption, and a click on the help window's OK while
// Help Screen Two is over it is a click on an inactive window: their pixels.
const std::string HelpToggle = Click(698, 317, 2);
const std::string HelpOkUnderTwo = Click(718, 461);
const std::string OptionsOk = ClickOn("OK");               // act on the picked item
const std::string OptionsHelp = ClickOn("HELP");           // the help screen over the menu
const std::string OptionsClose = Close("Select Options");  // its close box: the quit dialog
const std::string QuitOk = ClickOn("OK");                  // the end, status 0
const std::string QuitCancel = ClickOn("CANCEL");          // a new "Select Options"
// The items of "Select Options".
const std::string OptionOne = Pick("Option One"), OptionTwo = Pick("Option Two"),
                  OptionThree = Pick("Option Three"),
                  ReturnToOs = Pick("RETURN TO Operating System");
const std::string ToSelectOptions =
    StartUp + WelcomeOk + SaveAsCancel + GraphicsKey + DataOk + FormCancel;

// One run of the demo in a fresh directory: C: and D: are subdirectories
// "c" and "d" (their names are the drives' labels), the printer a file there.
class DemoSession {
 public:
  explicit DemoSession(const std::string& Script) {
    std::filesystem::create_directories(Dir / "c");
    std::filesystem::create_directories(Dir / "d");
    WriteTextFile(Dir / "run.script", Script);
    Run =
        RunDemo({"--headless", "--script", Dir / "run.script", "--shots", Dir / "shots", "--drive",
                 "C=" + (Dir / "c"), "--drive", "D=" + (Dir / "d"), "--printer", Dir / "lpt1.txt"},
                Dir.Path());
  }
  Shot Get(const std::string& Name) const { return ReadShot(Dir / ("shots/" + Name + ".png")); }
  std::string Printout() const {
    return std::filesystem::exists(Dir / "lpt1.txt") ? ReadTextFile(Dir / "lpt1.txt") : "";
  }

  TempDirectory Dir;
  DemoRun Run;
};

// The window at P is the top one: its title bar is white a little right of
// its close box, and the desktop left of it is black.
void ExpectTopWindowAt(const Shot& S, Place P, const std::string& What) {
  ASSERT_EQ(S.Width, 800) << What;
  EXPECT_EQ(S.At(P.X + 20, P.Y + 9), 15) << What << ": title bar at (" << P.X << ", " << P.Y << ")";
  if (P.X >= 3) {
    EXPECT_EQ(S.At(P.X - 3, P.Y + 9), 0) << What << ": desktop left of it";
  }
}

// Pixels of colour C in the rectangle, corners included.
int Count(const Shot& S, int Left, int Top, int Right, int Bottom, int C) {
  int N = 0;
  for (int Y = Top; Y <= Bottom; ++Y)
    for (int X = Left; X <= Right; ++X) N += S.At(X, Y) == C;
  return N;
}

// The printed page: 25 lines of 80 characters, each ended by CR LF.
constexpr size_t PageBytes = 25 * 82;

struct Path {
  const char* Name;
  std::string Script;
  int Status;
  std::function<void(const DemoSession&)> Check;
};

const std::vector<Path>& Paths() {
  static const std::vector<Path> Table = {
      {"first pass, each screen at its place, ends with OK in the quit dialog",
       StartUp + TakeShot("welcome") + WelcomeOk + TakeShot("save-as") + SaveAsCancel +
           TakeShot("graphics") + GraphicsKey + TakeShot("data") + DataOk + TakeShot("form") +
           FormCancel + TakeShot("options") + ReturnToOs + OptionsOk + TakeShot("quit") + QuitOk,
       0,
       [](const DemoSession& S) {
         ExpectTopWindowAt(S.Get("welcome"), Welcome, "welcome");
         ExpectTopWindowAt(S.Get("save-as"), SaveAs, "save-as");
         ExpectTopWindowAt(S.Get("graphics"), Graphics, "graphics");
         ExpectTopWindowAt(S.Get("data"), DataWindow, "data window");
         ExpectTopWindowAt(S.Get("form"), Form, "form");
         ExpectTopWindowAt(S.Get("options"), SelectOptions, "Select Options");
         ExpectTopWindowAt(S.Get("quit"), Quit, "quit dialog");
         EXPECT_EQ(S.Printout(), "") << "nothing was printed";
       }},
      {"PRINT twice prints two pages and leaves the screen as it was",
       StartUp + WelcomeOk + SaveAsCancel + GraphicsKey + "move 400 500\nwait 2\n" +
           TakeShot("before") + DataPrint + DataPrint + "move 400 500\nwait 2\n" +
           TakeShot("after"),
       2,
       [](const DemoSession& S) {
         const std::string Page = S.Printout();
         ASSERT_EQ(Page.size(), 2 * PageBytes);
         EXPECT_EQ(Page.substr(0, PageBytes), Page.substr(PageBytes)) << "the same page twice";
         for (size_t Line = 0; Line < 50; ++Line)
           EXPECT_EQ(Page.substr(Line * 82 + 80, 2), "\r\n") << "line " << Line + 1;
         const Shot Before = S.Get("before"), After = S.Get("after");
         ASSERT_EQ(After.Width, 800);
         EXPECT_EQ(Before.Pixels, After.Pixels) << "printing draws nothing";
       }},
      {"the data window's close box goes on to the form and prints nothing",
       StartUp + WelcomeOk + SaveAsCancel + GraphicsKey + Close("DATA WINDOW", 20) +
           TakeShot("form"),
       2,
       [](const DemoSession& S) {
         ExpectTopWindowAt(S.Get("form"), Form, "form");
         EXPECT_EQ(S.Printout(), "");
       }},
      {"a printer fault on line 3 and CANCEL print lines 1 and 2; the form shows its texts",
       StartUp + WelcomeOk + SaveAsCancel + GraphicsKey + "fail printer 1 after 2\n" + DataPrint +
           TakeShot("error") + ClickOn("CANCEL") + TakeShot("cancelled") + DataOk +
           TakeShot("form"),
       2,
       [](const DemoSession& S) {
         const std::string Page = S.Printout();
         EXPECT_EQ(Page.size(), 2u * 82) << "lines 1 and 2 only";
         ExpectTopWindowAt(S.Get("error"), {271, 267}, "the error dialog");
         ExpectTopWindowAt(S.Get("cancelled"), DataWindow, "the data window again");
         // "field" at cell (2, 6) of the form: capture is off again.
         EXPECT_GT(Count(S.Get("form"), 102, 186, 109, 193, 15), 0) << "the form's texts";
       }},
      {"clicks during the graphics' key wait do nothing; LEFT leaves no key behind",
       StartUp + WelcomeOk + SaveAsCancel + TakeShot("graphics") + Click(300, 300, 2) +
           Click(700, 550, 2) + TakeShot("graphics-clicked") + "key LEFT\nwait 10\n" + DataOk +
           Click(294, 189, 2) + "type x\nkey ENTER\nwait 2\n" + TakeShot("form"),
       2,
       [](const DemoSession& S) {
         const Shot G = S.Get("graphics");
         ASSERT_EQ(G.Width, 800);
         const struct {
           int X, Y, Colour;
         } Pixels[] = {{437, 311, 2},  {498, 352, 10}, {536, 222, 1}, {400, 408, 0},
                       {346, 404, 15}, {346, 412, 12}, {346, 420, 8}, {496, 412, 13}};
         for (const auto& P : Pixels)
           EXPECT_EQ(G.At(P.X, P.Y), P.Colour) << "graphics at (" << P.X << ", " << P.Y << ")";
         ExpectTopWindowAt(S.Get("graphics-clicked"), Graphics, "graphics after clicks");
         // Form field 1 starts at cell (16, 6): screen (214, 186). "x" in its
         // first cell, nothing in the second (a stray "K" would stand there).
         const Shot F = S.Get("form");
         ASSERT_EQ(F.Width, 800);
         EXPECT_GT(Count(F, 214, 186, 221, 193, 15), 0) << "x typed";
         EXPECT_EQ(Count(F, 222, 186, 229, 193, 15), 0) << "nothing after the x";
       }},
      {"the form: frame, FEMA then MALE",
       StartUp + WelcomeOk + SaveAsCancel + GraphicsKey + DataOk + TakeShot("form") +
           ClickOn("FEMA", 4) + ClickOn("MALE", 4) + "move 700 560\nwait 2\n" + TakeShot("male"),
       2,
       [](const DemoSession& S) {
         const Shot F = S.Get("form");
         ASSERT_EQ(F.Width, 800);
         EXPECT_EQ(F.At(400, 149), 15) << "the white frame of the first group";
         const Shot M = S.Get("male");
         ASSERT_EQ(M.Width, 800);
         EXPECT_EQ(Count(M, 254, 250, 261, 257, 1), 64) << "the fifth choice cell is cleared";
       }},
      {"Select Options: OK with nothing picked does nothing; Option Three, HELP, OK, OK: graphics",
       ToSelectOptions + OptionsOk + TakeShot("still") + OptionThree + OptionsHelp +
           TakeShot("help") + HelpOk + TakeShot("back") + OptionsOk + TakeShot("graphics"),
       2,
       [](const DemoSession& S) {
         ExpectTopWindowAt(S.Get("still"), SelectOptions, "OK with nothing picked");
         ExpectTopWindowAt(S.Get("help"), Help, "help over the menu");
         ExpectTopWindowAt(S.Get("back"), SelectOptions, "menu again");
         ExpectTopWindowAt(S.Get("graphics"), Graphics, "the choice kept through HELP");
       }},
      {"close box, CANCEL: a new menu with nothing picked; One and Two come back to it; quit",
       ToSelectOptions + OptionTwo + OptionsClose + TakeShot("quit") + QuitCancel +
           TakeShot("new") + OptionOne + OptionsOk + TakeShot("welcome") + WelcomeOk +
           TakeShot("after-welcome") + OptionTwo + OptionsOk + TakeShot("save-as") + SaveAsCancel +
           TakeShot("after-save-as") + ReturnToOs + OptionsOk + QuitOk,
       0,
       [](const DemoSession& S) {
         ExpectTopWindowAt(S.Get("quit"), Quit, "quit dialog from the close box");
         const Shot New = S.Get("new");
         ExpectTopWindowAt(New, SelectOptions, "new menu");
         EXPECT_EQ(New.At(298, 317), 1) << "no row highlighted";
         ExpectTopWindowAt(S.Get("welcome"), Welcome, "Option One");
         ExpectTopWindowAt(S.Get("after-welcome"), SelectOptions, "back to the menu");
         ExpectTopWindowAt(S.Get("save-as"), SaveAs, "Option Two");
         ExpectTopWindowAt(S.Get("after-save-as"), SelectOptions, "back to the menu");
       }},
      {"help: HELP twice, the toggle, Help Screen Two deactivates and reactivates",
       StartUp + WelcomeHelp + HelpOk + TakeShot("welcome1") + WelcomeHelp + HelpToggle +
           "move 500 500\nwait 2\n" + TakeShot("toggle1") + HelpToggle + "move 500 500\nwait 2\n" +
           TakeShot("toggle2") + HelpClickHere + TakeShot("two") + HelpOkUnderTwo +
           TakeShot("ok-ignored") + HelpTwoClose + TakeShot("closed") + HelpClickHere +
           TakeShot("again") + HelpTwoClose + HelpOk + TakeShot("welcome2"),
       2,
       [](const DemoSession& S) {
         ExpectTopWindowAt(S.Get("welcome1"), Welcome, "welcome rebuilt");
         ExpectTopWindowAt(S.Get("welcome2"), Welcome, "welcome rebuilt again");
         EXPECT_GT(Count(S.Get("toggle1"), 694, 314, 701, 321, 15), 0) << "check mark";
         EXPECT_EQ(Count(S.Get("toggle2"), 694, 314, 701, 321, 15), 0) << "no check mark";
         const Shot Two = S.Get("two");
         ExpectTopWindowAt(Two, HelpTwo, "Help Screen Two");
         EXPECT_EQ(Two.At(600, 140), 7) << "the help window is inactive";
         EXPECT_EQ(S.Get("ok-ignored").At(600, 140), 7) << "its OK did nothing";
         EXPECT_EQ(S.Get("closed").At(600, 140), 15) << "active again";
         ExpectTopWindowAt(S.Get("again"), HelpTwo, "Help Screen Two again");
       }},
  };
  return Table;
}

TEST(Demonstration, PathsThroughTheScreens) {
  for (const Path& P : Paths()) {
    SCOPED_TRACE(P.Name);
    const DemoSession S(P.Script);
    EXPECT_EQ(S.Run.Status, P.Status) << S.Run.Err;
    P.Check(S);
  }
}

}  // namespace
}  // namespace dravo::testing
