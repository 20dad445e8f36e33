// Scripts that name what they touch, run against dravo-demo: each of
// click-on, move-to, pick and close finding its target or not, each expect-*
// check holding or not (status 3, a message, failed.png), and a malformed
// line of each refused before the run starts (status 64, FILE:LINE).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/demo_runner.h"
#include "support/malformed_lines.h"

namespace dravo::testing {
namespace {

// The welcome screen is up once the environment screen has gone.
const std::string Welcome = "wait 40\n";
// The help window from the welcome screen.
const std::string HelpScreen = Welcome + "click-on HELP\nwait 10\n";
// Through the demonstration to the data input form, which labels sixteen
// fields "field", and on to the Select Options window.
const std::string Form = Welcome +
                         "click-on OK\nwait 10\n"      // save-as dialog
                         "click-on CANCEL\nwait 10\n"  // graphics, a key
                         "key ENTER\nwait 10\n"        // data window
                         "click-on OK\nwait 20\n";     // the form
// Builds on Form, so every case that uses it first walks the whole demonstration to the data input
// form; the SAVE UPDATE click and ten-tick wait then bring up the Select Options window that the
// pick cases choose rows from.
const std::string SelectOptions = Form + "click-on SAVE UPDATE\nwait 10\n";

// One scripted run of the demo together with what it must end with: an exit status and a set of
// fragments that standard error must contain.
struct NamedCase {
  const char* Name;
  std::string Script;
  // Besides 2, the cases use 3 for a target that cannot be found or a check that does not hold;
  // the test also demands that failed.png exists exactly when this is 3, so a case's status
  // decides whether a failure screenshot is expected.
  int Status;                       // 2: the script ran out, every check held
  // Each fragment only has to occur somewhere in standard error, found with find, so it may be
  // just part of a message; an empty vector leaves standard error unchecked.
  std::vector<std::string> Errors;  // what standard error holds
};

const NamedCase Cases[] = {
    // click-on and move-to
    {"click-on", HelpScreen + "expect-window Help Screen\n", 2, {"script ended"}},
    {"a check right after a click sees the program's answer",
     Welcome + "click-on HELP\nexpect-window Help Screen\nexpect-no-window Welcome Screen\n"
               "click-on OK\nexpect-window Welcome Screen\n",
     2,
     {"script ended"}},
    {"click-on nowhere",
     Welcome + "click-on SAVE\n",
     3,
     {"script line 2: click-on \"SAVE\": no enabled button or hot area has that caption "
      "(windows searched: 1 \"Welcome Screen\")"}},
    {"move-to (no click)",
     Welcome + "move-to OK\nwait 5\nexpect-window Welcome Screen\n",
     2,
     {"script ended"}},
    {"move-to nowhere",
     Welcome + "move-to CLICK HERE\n",
     3,
     {"script line 2: move-to \"CLICK HERE\": no enabled button"}},
    // click-on by label: the form's second "field" in reading order is text field 2
    {"click-on a repeated label by number",
     Form + "click-on field#2\ntype abc\nkey ENTER\nwait 2\n"
            "expect-control Multiple Field Data Input 2 abc\n"
            "expect-control Multiple Field Data Input 1\n",
     2,
     {"script ended"}},
    {"click-on a repeated label alone",
     Form + "click-on field\n",
     3,
     {"script line 10: click-on \"field\": found 16 times as a label in window 1 \"Multiple "
      "Field Data Input\" (control 1, control 2, control 3, control 4, control 7",
      "name one as field#1 to field#16"}},
    {"click-on a label number beyond them",
     Form + "move-to field#17\n",
     3,
     {"script line 10: move-to \"field#17\": found \"field\" as a label only 16 times in "
      "window 1"}},
    // pick
    {"pick", SelectOptions + "pick Option Two\nwait 5\nexpect-window Select Options\n", 2, {}},
    {"pick twice in one window",
     HelpScreen + "pick Option One\n",
     3,
     {"script line 4: pick \"Option One\": found twice in window 1 \"Help Screen\" "
      "(menu 5 row 1, menu 6 row 1)"}},
    {"pick a row not shown",
     HelpScreen + "pick Option Five\n",
     3,
     {"pick \"Option Five\": no visible menu row has that text (windows searched: 1 "
      "\"Help Screen\")"}},
    // close
    {"close",
     HelpScreen + "click-on CLICK HERE\nwait 10\nexpect-window Help Screen Two\n"
                  "close Help Screen Two\nwait 10\nexpect-no-window Help Screen Two\n"
                  "expect-window Help Screen\n",
     2,
     {"script ended"}},
    {"close without a close box",
     Welcome + "close Welcome Screen\n",
     3,
     {"script line 2: close \"Welcome Screen\": window 1 has no close box"}},
    {"close nowhere",
     Welcome + "close Help Screen\n",
     3,
     {"close \"Help Screen\": no active window has that title (windows searched: 1 "
      "\"Welcome Screen\")"}},
    // expect-window and expect-no-window
    {"expect-window", Welcome + "expect-window Welcome Screen\n", 2, {}},
    {"expect-window fails",
     Welcome + "expect-window Help Screen\n",
     3,
     {"script line 2: expect-window \"Help Screen\": expected a window with that title on the "
      "screen, found none (windows on the screen: 1 \"Welcome Screen\")"}},
    {"expect-no-window", Welcome + "expect-no-window Help Screen\n", 2, {}},
    {"expect-no-window fails",
     Welcome + "expect-no-window Welcome Screen\n",
     3,
     {"expect-no-window \"Welcome Screen\": expected no window with that title on the screen, "
      "found window 1"}},
    // expect-text
    {"expect-text", Welcome + "expect-text Release 0\n", 2, {}},
    {"expect-text of a menu row", HelpScreen + "expect-text Option Three\n", 2, {}},
    {"expect-text fails",
     Welcome + "expect-text Release 1\n",
     3,
     {"script line 2: expect-text \"Release 1\": expected that text in the client area of a "
      "window, found it in none (windows searched: 1 \"Welcome Screen\")"}},
    {"expect-text reads the screen, not the menu",
     HelpScreen + "expect-text Option Five\n",
     3,
     {"expect-text \"Option Five\""}},
    // expect-pixel: the desktop is black, the welcome window's client box blue
    {"expect-pixel", Welcome + "expect-pixel 5 5 0\n", 2, {}},
    {"expect-pixel fails",
     Welcome + "expect-pixel 5 5 4\n",
     3,
     {"script line 2: expect-pixel expected colour 4 at (5, 5), found colour 0"}},
    {"expect-pixel off the screen",
     Welcome + "expect-pixel 800 5 0\n",
     3,
     {"found the point outside the 800x600 screen"}},
    // expect-file: D: holds notes.txt of 11 bytes
    {"expect-file", Welcome + "expect-file D:\\NOTES.TXT 11\nexpect-file d:notes.txt 11\n", 2, {}},
    {"expect-file of the wrong size",
     Welcome + "expect-file D:\\NOTES.TXT 12\n",
     3,
     {"script line 2: expect-file \"D:\\NOTES.TXT\": expected a file of 12 bytes, found 11 bytes"}},
    {"expect-file missing",
     Welcome + "expect-file D:\\NONE.TXT 0\n",
     3,
     {"expected a file of 0 bytes, found no such file"}},
    {"expect-file on no drive",
     Welcome + "expect-file Q:\\NOTES.TXT 11\n",
     3,
     {"found a path that lies on no mapped drive"}},
    // expect-file matches: the working directory holds same.txt, other.txt, short.txt
    {"expect-file matches", Welcome + "expect-file D:\\NOTES.TXT matches same.txt\n", 2, {}},
    {"expect-file matches a file that differs",
     Welcome + "expect-file D:\\NOTES.TXT matches other.txt\n",
     3,
     {"script line 2: expect-file \"D:\\NOTES.TXT\": expected the bytes of \"other.txt\", "
      "found byte 8 is 121, not 105"}},
    {"expect-file matches a shorter file",
     Welcome + "expect-file D:\\NOTES.TXT matches short.txt\n",
     3,
     {"found 11 bytes, not 6"}},
    {"expect-file matches a file that is not there",
     Welcome + "expect-file D:\\NOTES.TXT matches none.txt\n",
     3,
     {"expected the bytes of \"none.txt\", but that file cannot be read"}},
    // expect-control: the help screen's field (3), toggle (4) and fixed menu (5)
    {"expect-control",
     HelpScreen + "expect-control Help Screen 3 Type text here\nexpect-control Help Screen 4 off\n"
                  "expect-control Help Screen 5\n",
     2,
     {"script ended"}},
    {"expect-control after a pick",
     SelectOptions + "pick Option Two\nwait 5\nexpect-control Select Options 1 Option Two\n",
     2,
     {}},
    {"expect-control fails",
     HelpScreen + "expect-control Help Screen 4 on\n",
     3,
     {"script line 4: expect-control \"on\": expected control 4 of window 1 \"Help Screen\" to "
      "hold it, found \"off\""}},
    {"expect-control in a window that is not there",
     Welcome + "expect-control Help Screen 3 x\n",
     3,
     {"expected a window on the screen whose title is followed by a control number, found none "
      "(windows on the screen: 1 \"Welcome Screen\")"}},
};

TEST(NamedScripts, EachCommandPassesAndFailsAsItShould) {
  for (const NamedCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Fresh directories for every case, so no file or screenshot from one case is seen by the
    // next; C is both drive C: and the working directory, which is why the bare names same.txt,
    // other.txt and short.txt in the matches cases are found there.
    TempDirectory C, D, Shots;
    // "eleven byte" is 11 bytes, the size the expect-file cases expect. Against other.txt ("eleven
    // bite") the first difference is index 8, 'y' (121) against 'i' (105), as the expected message
    // says; short.txt is 6 bytes, giving "found 11 bytes, not 6".
    WriteTextFile(D / "notes.txt", "eleven byte");
    WriteTextFile(C / "same.txt", "eleven byte");
    WriteTextFile(C / "other.txt", "eleven bite");
    WriteTextFile(C / "short.txt", "eleven");
    WriteTextFile(C / "named.script", Case.Script);
    // Drive D: holds only notes.txt, so a path on Q: lies on no mapped drive, and failure
    // screenshots go to the separate Shots directory.
    const DemoRun Run =
        RunDemo({"--headless", "--drive", "C=" + C.Path(), "--drive", "D=" + D.Path(), "--shots",
                 Shots.Path(), "--script", C / "named.script"},
                C.Path());
    // Standard error is printed on a mismatch so that the failing script's message is visible in
    // the test log.
    EXPECT_EQ(Run.Status, Case.Status) << Run.Err;
    // Every listed fragment is checked independently; a case with several fragments passes only if
    // all of them appear.
    for (const std::string& Error : Case.Errors)
      EXPECT_NE(Run.Err.find(Error), std::string::npos) << "stderr was:\n" << Run.Err;
    // A failed.png in Shots is taken as proof that the run stopped on a failed check.
    const bool Failed = std::filesystem::exists(Shots / "failed.png");
    EXPECT_EQ(Failed, Case.Status == 3);
    if (Failed) {
      // On a failure the program must also tell where the screen was saved, naming the full path
      // below Shots.
      EXPECT_NE(Run.Err.find("the screen is in " + (Shots / "failed.png")), std::string::npos)
          << Run.Err;
      // 800 is the width of the default 800x600 screen that the expect-pixel cases use, so the
      // saved screen must be a full-size capture.
      EXPECT_EQ(ReadShot(Shots / "failed.png").Width, 800);
    }
  }
}

// Runs each malformed line from the shared table and requires it to be refused while the script is
// being read, before anything runs.
TEST(NamedScripts, AMalformedLineStopsTheRunBeforeItStarts) {
  for (const MalformedLine& Case : MalformedLines) {
    // Only the lines that IsNamedOrCheck accepts belong to this file's commands; all other table
    // entries are left for other tests.
    if (!IsNamedOrCheck(Case.Line)) continue;
    SCOPED_TRACE(Case.Line);
    TempDirectory Dir;
    // The malformed line is the third line, after a wait and a comment, so the comment is counted
    // too and the location must be bad.script:3; the expect-window line after it makes sure the
    // refusal is not just the last line of the script.
    WriteTextFile(Dir / "bad.script", std::string("wait 40\n# the next line\n") + Case.Line +
                                          "\nexpect-window Welcome Screen\n");
    const DemoRun Run = RunDemo({"--headless", "--drive", "C=" + Dir.Path(), "--shots", Dir.Path(),
                                 "--script", Dir / "bad.script"},
                                Dir.Path());
    EXPECT_EQ(Run.Status, 64);
    // The prefix joins the script's path, its line number and a space, in the FILE:LINE form the
    // refusal uses.
    const size_t At = Run.Err.find(Dir / "bad.script:3: ");
    ASSERT_NE(At, std::string::npos) << Run.Err;
    // The reason is searched for only from the location onwards, so it must follow the FILE:LINE
    // prefix and not just occur somewhere else in standard error.
    EXPECT_NE(Run.Err.find(Case.Reason, At), std::string::npos) << Run.Err;
    // A refusal while reading the script must not run anything, so no failure screenshot may be
    // written.
    EXPECT_FALSE(std::filesystem::exists(Dir / "failed.png"));
  }
}

}  // namespace
}  // namespace dravo::testing
