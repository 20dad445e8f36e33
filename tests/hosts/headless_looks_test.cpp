// The headless script's looks on a screen view of the test's own: what
// click-on, move-to, pick and close find (and why they find nothing), when a
// look is made, and how the glide and click after it are timed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_fixture.h"
#include "dravo/machine/clock.h"
#include "script/host_headless_checks.h"
#include "dravo/script/screen_view.h"

namespace dravo::platform {
namespace {

class FakeView : public ScreenView {
 public:
  std::vector<WindowView> Windows() const override { return Shown; }
  std::vector<WindowView> Shown;
};

ControlView Button(int Index, const std::string& Caption, ViewBox Box, bool Enabled = true) {
  return ControlView{Index, 3, true, Caption, Box, Enabled, Caption};
}

// A control found by expect-control: only its index and state matter here.
ControlView Holding(int Index, const std::string& State) {
  return ControlView{Index, 6, false, State, {}, true, State};
}

WindowView Window(int Handle, const std::string& Title) {
  WindowView W;
  W.Handle = Handle;
  W.Title = Title;
  W.Active = true;
  W.OnScreen = true;
  W.HasCloseBox = true;
  W.CloseBox = ViewBox{Handle * 100 + 2, 2, Handle * 100 + 12, 14};
  return W;
}

class HeadlessLooksTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    MouseSetXLimits(0, 799);
    MouseSetYLimits(0, 599);
    Saved = CurrentScreenView();
    SetScreenView(&View);
    // Window 1 "Main": GO at (100..120, 100..110), a disabled STOP, a menu
    // row "Alpha". Window 2 "Dialog" over it: OK twice in no way, one OK.
    WindowView Main = Window(1, "Main");
    Main.Controls = {Button(1, "GO  ", {100, 100, 120, 110}),
                     Button(2, "STOP", {200, 100, 220, 110}, false)};
    Main.MenuRows = {MenuRowView{3, 1, "Alpha", {300, 300, 380, 307}}};
    WindowView Dialog = Window(2, "Dialog");
    Dialog.Controls = {Button(1, "OK", {400, 400, 440, 410})};
    View.Shown = {Main, Dialog};
  }
  void TearDown() override {
    SetScreenView(Saved);
    HeadlessFixture::TearDown();
  }

  static ScriptCommand Parsed(const std::string& Line) {
    std::vector<ScriptCommand> Commands;
    ScriptError Error;
    EXPECT_TRUE(ParseScript(Line, Commands, Error)) << Error.Reason;
    return Commands.empty() ? ScriptCommand{} : Commands[0];
  }

  FakeView View;
  const ScreenView* Saved = nullptr;
};

struct TargetCase {
  const char* Line;
  int X, Y;             // where it goes, when found
  const char* Failure;  // part of why not, or "" when found
};

TEST_F(HeadlessLooksTest, SearchesFindTheCentreOrSayWhyNot) {
  const TargetCase Cases[] = {
      {"click-on GO", 110, 105, ""},  // the caption's trailing blanks do not count
      {"move-to OK", 420, 405, ""},
      {"pick Alpha", 340, 303, ""},
      {"close Dialog", 207, 8, ""},
      {"click-on STOP", 0, 0,
       "\"STOP\": no enabled button or hot area has that caption (windows searched: 2 "
       "\"Dialog\", 1 \"Main\")"},
      {"click-on go", 0, 0, "no enabled button"},  // case counts
      {"pick Beta", 0, 0, "\"Beta\": no visible menu row has that text"},
      {"close Nowhere", 0, 0, "\"Nowhere\": no active window has that title"},
  };
  for (const TargetCase& Case : Cases) {
    SCOPED_TRACE(Case.Line);
    int X = -1, Y = -1;
    const std::string Failure = FindScriptTarget(Parsed(Case.Line), X, Y);
    if (*Case.Failure == '\0') {
      EXPECT_EQ(Failure, "");
      EXPECT_EQ(X, Case.X);
      EXPECT_EQ(Y, Case.Y);
    } else {
      EXPECT_NE(Failure.find(Case.Failure), std::string::npos) << Failure;
    }
  }
}

TEST_F(HeadlessLooksTest, TheFirstWindowHoldingTheNameWinsButTwiceInOneIsRefused) {
  View.Shown[1].Controls.push_back(Button(2, "GO", {500, 500, 520, 510}));
  int X = 0, Y = 0;
  EXPECT_EQ(FindScriptTarget(Parsed("click-on GO"), X, Y), "");
  EXPECT_EQ(X, 510);  // the dialog in slot 2 comes first
  View.Shown[1].Controls.push_back(Button(3, "GO", {600, 500, 620, 510}));
  EXPECT_EQ(FindScriptTarget(Parsed("click-on GO"), X, Y),
            "\"GO\": found twice in window 2 \"Dialog\" (control 2, control 3)");
  // A waiting dialog in a lower slot is hit before the window over it.
  View.Shown[0].ModalLevel = 1;
  EXPECT_EQ(FindScriptTarget(Parsed("click-on GO"), X, Y), "");
  EXPECT_EQ(X, 110);
  // Inactive windows and windows off the screen are not searched.
  View.Shown[0].Active = false;
  View.Shown[1].OnScreen = false;
  EXPECT_NE(FindScriptTarget(Parsed("click-on GO"), X, Y).find("(windows searched: none)"),
            std::string::npos);
  View.Shown[0].Active = true;
  View.Shown[0].HasCloseBox = false;
  EXPECT_EQ(FindScriptTarget(Parsed("close Main"), X, Y), "\"Main\": window 1 has no close box");
}

TEST_F(HeadlessLooksTest, WindowChecksSeeWindowsOnTheScreenActiveOrNot) {
  View.Shown[0].Active = false;
  EXPECT_EQ(CheckScreen(Parsed("expect-window Main")), "");
  EXPECT_EQ(CheckScreen(Parsed("expect-no-window Other")), "");
  EXPECT_EQ(CheckScreen(Parsed("expect-no-window Main")),
            "\"Main\": expected no window with that title on the screen, found window 1");
  View.Shown[0].OnScreen = false;
  EXPECT_EQ(CheckScreen(Parsed("expect-window Main")),
            "\"Main\": expected a window with that title on the screen, found none (windows on "
            "the screen: 2 \"Dialog\")");
}

TEST_F(HeadlessLooksTest, ControlChecksFindTheWindowByTitleAndCompareTheState) {
  WindowView Form = Window(3, "Card Form");
  Form.Controls = {Holding(1, "Smith"), Holding(2, "42"), Holding(3, "on"), Holding(4, "")};
  WindowView Page = Window(4, "Page 2");  // a title ending in a number
  Page.Controls = {Holding(1, "x y")};
  View.Shown.push_back(Form);
  View.Shown.push_back(Page);
  struct Case {
    const char* Line;
    const char* Failure;  // part of why not, or "" when it holds
  };
  const Case Cases[] = {
      {"expect-control Card Form 1 Smith", ""},
      {"expect-control Card Form 2 42", ""},
      {"expect-control Card Form 3 on", ""},
      {"expect-control Card Form 4", ""},
      {"expect-control Page 2 1 x y", ""},
      {"expect-control Card Form 1 Smyth",
       "\"Smyth\": expected control 1 of window 3 \"Card Form\" to hold it, found \"Smith\""},
      {"expect-control Card Form 4 x", "found \"\""},
      {"expect-control Card Form 3 ON", "found \"on\""},  // case counts
      {"expect-control Card Form 9 x", "found no such control (it has 4)"},
      {"expect-control Card 1 Smith",
       "\"Card 1 Smith\": expected a window on the screen whose title is followed by a control "
       "number, found none (windows on the screen: 4 \"Page 2\", 3 \"Card Form\", 2 "
       "\"Dialog\", 1 \"Main\")"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Line);
    const std::string Failure = CheckScreen(Parsed(C.Line));
    if (*C.Failure == '\0')
      EXPECT_EQ(Failure, "");
    else
      EXPECT_NE(Failure.find(C.Failure), std::string::npos) << Failure;
  }
  // A window off the screen is not looked at.
  View.Shown[2].OnScreen = false;
  EXPECT_NE(CheckScreen(Parsed("expect-control Card Form 1 Smith")).find("found none"),
            std::string::npos);
}

TEST_F(HeadlessLooksTest, ClickOnGlidesLikeMoveThenClicksLikeClick) {
  MouseSetPosition(80, 105);
  Script("click-on GO\nkey 65");
  // Three steps of at most 14 pixels, one a tick, then a press and a release.
  const int Xs[] = {90, 100, 110};
  for (int X : Xs) {
    WaitClockTick();
    int Now = 0, Y = 0;
    Position(Now, Y);
    EXPECT_EQ(Now, X);
    EXPECT_EQ(Y, 105);
  }
  int Mask = 0, Count = 0, X = 0, Y = 0;
  WaitClockTick();
  MousePressInfo(0, Mask, Count, X, Y);
  EXPECT_EQ(Mask, 1);
  EXPECT_EQ(X, 110);
  WaitClockTick();
  MousePressInfo(0, Mask, Count, X, Y);
  EXPECT_EQ(Mask, 0);  // released
  EXPECT_EQ(ReadKey(), 65);
  EXPECT_EQ(Host.NowMicros(), TickStart(5));
}

TEST_F(HeadlessLooksTest, ALookWaitsForAnInputWaitThatFedNoInput) {
  MouseSetPosition(80, 105);
  Script("jump 60 105\nexpect-window Elsewhere\n");
  // The jump comes first: the check waits for the program's next input wait.
  EXPECT_EQ(EndStatus([] { WaitClockTick(); }), -1);
  int X = 0, Y = 0;
  Position(X, Y);
  EXPECT_EQ(X, 60);
  EXPECT_EQ(EndStatus([] { Delay(200); }), -1);  // delays never look
  EXPECT_EQ(EndStatus([] { WaitClockTick(); }), 3);
}

TEST_F(HeadlessLooksTest, ALateSearchStillGlidesOneStepATick) {
  MouseSetPosition(80, 105);
  Script("jump 60 105\nclick-on GO\n");
  WaitClockTick();  // the jump; the search waits
  const int64_t Searched = ClockTicks();
  Delay(300);  // five ticks pass, with no look
  int LastX = 60;
  for (int Tick = 0; Tick < 4; ++Tick) {
    WaitClockTick();
    int X = 0, Y = 0;
    Position(X, Y);
    EXPECT_LE(X - LastX, 14) << "tick " << Tick;
    LastX = X;
  }
  EXPECT_EQ(LastX, 110);
  EXPECT_GT(ClockTicks(), Searched + 5);
}

}  // namespace
}  // namespace dravo::platform
