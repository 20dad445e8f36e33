// The help screen run whole on the headless host: where its window and
// texts stand, the sample toggle, the second help window that makes the
// first one inactive until its close box is clicked, and OK giving the
// screen back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/help_fixture.h"
#include "dravo/machine/cp437.h"

namespace dravo::testing {
namespace {

struct TextLine {
  int Column, Row;
  std::string Text;
};

// Sample lines of the help window below its heading, in the default font:
// where its text starts, the check mark, the right-hand column and the end.
const TextLine HelpTexts[] = {
    {1, 6,
     "If you are using this program for the first time, it is reccomended that you read this"},
    {1, 22, std::string("this button. Once to select [") + CheckMark + "]; again to deselect [ ]."},
    {45, 30, "All other buttons are combinations of those"},
    {54, 37, "Click on OK to end this help session."},
};

// The first and last lines of the second help window.
const TextLine ScreenTwoTexts[] = {
    {1, 1, "After clicking on the last button in the previous window,"},
    {1, 14, "button and thus not all can be closed in this manner."},
};

// Each line shows in the window's text colour over its client fill.
void ExpectTexts(WindowHandle Window, const std::vector<TextLine>& Lines) {
  const WindowRecord& W = *WindowAt(Window);
  for (const TextLine& Line : Lines)
    EXPECT_EQ(TextMismatches(Window, Line.Column, Line.Row, Line.Text, W.TextColour, W.BackColour),
              0)
        << "(" << Line.Column << ", " << Line.Row << ") " << Line.Text;
}

TEST_F(HelpScreenTest, HelpWindowStandsCentredWithHeadingAndTexts) {
  EXPECT_FALSE(RunHelp("wait 1\n"));
  const WindowRecord* W = WindowAt(1);
  ASSERT_NE(W, nullptr);
  EXPECT_EQ(W->X, 31);
  EXPECT_EQ(W->Y, 131);
  EXPECT_EQ(W->Title, "Help Screen");
  EXPECT_TRUE(W->Active);
  EXPECT_FALSE(W->HasCloseBox);
  EXPECT_EQ(WindowCount, 1);
  EXPECT_EQ(Pixel(HelpTitleX, HelpTitleY), 15);  // active title bar

  // The heading is the enlarged script font, not the 8 x 8 font.
  EXPECT_GT(ColourInCells(1, 33, 1, 40, W->TextColour), 0);
  EXPECT_GT(TextMismatches(1, 33, 1, "New User Help", W->TextColour, W->BackColour), 0);
  ExpectTexts(1, {std::begin(HelpTexts), std::end(HelpTexts)});
}

TEST_F(HelpScreenTest, ToggleFlipsWithEachClick) {
  const std::string Text = Shot("clicks0") + Click(ToggleX, ToggleY) + Shot("clicks1") +
                           Click(ToggleX, ToggleY) + Shot("clicks2") + Click(ToggleX, ToggleY) +
                           Shot("clicks3");
  EXPECT_FALSE(RunHelp(Text));
  // The toggle's cell shows the white check mark after an odd number of clicks.
  const bool Checked[] = {false, true, false, true};
  for (int Clicks = 0; Clicks < 4; ++Clicks) {
    SCOPED_TRACE(Clicks);
    const std::vector<uint8_t> Pixels = ShotPixels("clicks" + std::to_string(Clicks));
    int White = 0;
    for (int Y = 314; Y <= 321; ++Y)
      for (int X = 694; X <= 701; ++X) White += At(Pixels, X, Y) == 15;
    EXPECT_EQ(White > 0, Checked[Clicks]);
  }
}

TEST_F(HelpScreenTest, NextVisitStartsWithToggleUnchecked) {
  EXPECT_TRUE(RunHelp(Click(ToggleX, ToggleY) + Click(OkX, OkY)));
  EXPECT_FALSE(RunHelp("wait 1\n"));
  EXPECT_EQ(CountColour(694, 314, 701, 321, 15), 0);
}

TEST_F(HelpScreenTest, ClickHereOpensSecondWindowOverInactiveHelp) {
  EXPECT_FALSE(RunHelp(Click(ClickHereX, ClickHereY) + "move 795 595\n"));
  ASSERT_NE(WindowAt(1), nullptr);
  EXPECT_FALSE(WindowAt(1)->Active);
  EXPECT_EQ(Pixel(HelpTitleX, HelpTitleY), 7);  // inactive title bar
  const WindowRecord* Two = WindowAt(2);
  ASSERT_NE(Two, nullptr);
  EXPECT_EQ(Two->Title, "Help Screen Two");
  // The help window leaves no free block of the grid: it stays where created.
  EXPECT_EQ(Two->X, 10);
  EXPECT_EQ(Two->Y, 10);
  EXPECT_TRUE(Two->Active);
  EXPECT_TRUE(Two->HasCloseBox);
  EXPECT_EQ(Two->ControlCount, 0);
  ExpectTexts(2, {std::begin(ScreenTwoTexts), std::end(ScreenTwoTexts)});
}

// With every ordinary slot but the help window's taken, the second window is
// refused: the help window must not stay inactive with nothing to close.
TEST_F(HelpScreenTest, RefusedSecondWindowLeavesHelpActive) {
  for (int I = 1; I < OrdinaryWindows; ++I)
    ASSERT_GT(CreateWindow(0, 0, 1, 1, 1, "", false, false, false, false), 0);
  EXPECT_TRUE(RunHelp(Click(ClickHereX, ClickHereY) + Shot("refused") + Click(OkX, OkY)));
  const std::vector<uint8_t> Refused = ShotPixels("refused");
  EXPECT_EQ(At(Refused, HelpTitleX, HelpTitleY), 15);
  EXPECT_EQ(WindowAt(OrdinaryWindows), nullptr);
  EXPECT_EQ(WindowCount, OrdinaryWindows - 1);
}

// One visit: CLICK HERE, OK and CLICK HERE on the inactive window, the close
// box, CLICK HERE again, the close box, OK. A shot after each step.
TEST_F(HelpScreenTest, SecondWindowComesAndGoesUntilOk) {
  PaintPattern();
  const std::vector<uint8_t> Before = Snapshot();
  const std::string Text = Click(ClickHereX, ClickHereY) + Shot("opened") + Click(OkX, OkY) +
                           Shot("ok_ignored") + Click(ClickHereX, ClickHereY) +
                           Shot("click_here_ignored") + Click(CloseBoxTwoX, CloseBoxTwoY) +
                           Shot("closed") + Click(ClickHereX, ClickHereY) + Shot("reopened") +
                           Click(CloseBoxTwoX, CloseBoxTwoY) + Shot("closed_again") +
                           Click(OkX, OkY) + "wait 1\n";
  ASSERT_TRUE(RunHelp(Text));

  struct Stage {
    const char* Shot;
    int HelpTitle;    // (600, 140): 15 active, 7 inactive
    bool TwoShowing;  // Help Screen Two's title bar at (110, 15)
  };
  const Stage Stages[] = {
      {"opened", 7, true},   {"ok_ignored", 7, true}, {"click_here_ignored", 7, true},
      {"closed", 15, false}, {"reopened", 7, true},   {"closed_again", 15, false},
  };
  const std::vector<uint8_t> Opened = ShotPixels("opened");
  for (const Stage& S : Stages) {
    SCOPED_TRACE(S.Shot);
    const std::vector<uint8_t> Pixels = ShotPixels(S.Shot);
    EXPECT_EQ(At(Pixels, HelpTitleX, HelpTitleY), S.HelpTitle);
    EXPECT_EQ(At(Pixels, 110, 15) == 15, S.TwoShowing);
    // Whenever the second window is up, the screen is the same as at first.
    if (S.TwoShowing) {
      EXPECT_EQ(Changed(Opened, Pixels).size(), 0u);
    }
  }
  // Closing the second window gives back the help window's title bar and the
  // pattern above it.
  const std::vector<uint8_t> Closed = ShotPixels("closed");
  EXPECT_EQ(At(Closed, 110, 15), Before[15 * (ScreenMaxX + 1) + 110]);
  EXPECT_EQ(At(Closed, 300, 140), 15);

  EXPECT_EQ(WindowCount, 0);
  EXPECT_EQ(WindowAt(1), nullptr);
  EXPECT_EQ(WindowAt(2), nullptr);
  EXPECT_EQ(Changed(Before, Snapshot()).size(), 0u);
}

}  // namespace
}  // namespace dravo::testing
