// The screen view: the help window's table entry, its controls and visible
// menu rows with the boxes the event loop hits; text written in the window
// read back from the screen; and the headless script's search by name.
#include "dravo/controls/screen_query.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "controls/controls_fixture.h"
#include "dravo/draw/window_text.h"
#include "dravo/windows/window_close.h"
#include "script/text_reader.h"
#include "support/ended_run.h"

namespace dravo::testing {
namespace {

class ScreenQueryTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegisterScreenQuery();
    Shots =
        std::filesystem::temp_directory_path() / ("dravo-screen-query-" + std::to_string(getpid()));
    Host->SetShotsDirectory(Shots.string());
    OpenHelpWindow();
  }
  void TearDown() override {
    std::error_code Ignored;
    std::filesystem::remove_all(Shots, Ignored);
    ControlsTest::TearDown();
  }
  // Runs the event loop on Text until the script is used up; the run's end
  // status, or -1 when it did not end.
  int RunToEnd(const std::string& Text) {
    Script(Text);
    return EndStatus([this] { PollUntilScriptEnds(); });
  }
  std::filesystem::path Shots;
};

TEST_F(ScreenQueryTest, TheHelpWindowAndItsControls) {
  const std::vector<platform::WindowView> Windows = QueryScreen();
  ASSERT_EQ(Windows.size(), 1u);
  const platform::WindowView& W = Windows[0];
  EXPECT_EQ(W.Handle, Help);
  EXPECT_EQ(W.Title, "Help Screen");
  EXPECT_TRUE(W.Active);
  EXPECT_TRUE(W.OnScreen);
  EXPECT_FALSE(W.HasCloseBox);
  const WindowRecord& Record = *WindowAt(Help);
  EXPECT_EQ(W.Client.Left, ClientViewport(Record).Left);
  EXPECT_EQ(W.Client.Top, ClientViewport(Record).Top);
  ASSERT_EQ(W.Controls.size(), 8u);
  EXPECT_EQ(W.Controls[Ok - 1].Caption, "OK");
  EXPECT_TRUE(W.Controls[Ok - 1].Button);
  EXPECT_EQ(W.Controls[ClickHere - 1].Caption, "CLICK HERE");
  EXPECT_TRUE(W.Controls[ClickHere - 1].Button);
  EXPECT_FALSE(W.Controls[Field - 1].Button);
  EXPECT_FALSE(W.Controls[Toggle - 1].Button);
  for (const platform::ControlView& C : W.Controls) {
    const ControlBox Box = ControlHitBox(Record, Record.Controls[C.Index]);
    EXPECT_EQ(C.HitBox, (platform::ViewBox{Box.Left, Box.Top, Box.Right, Box.Bottom}));
    // Fields and toggles are found by their labels.
    EXPECT_EQ(C.Labelled, C.Index == Field || C.Index == Toggle) << "control " << C.Index;
  }
  // Four rows of each menu are visible: the fixed menu's four items and the
  // dynamic menu's first four of eight.
  ASSERT_EQ(W.MenuRows.size(), 8u);
  EXPECT_EQ(W.MenuRows[0].Text, "Option One");
  EXPECT_EQ(W.MenuRows[7].Text, "Option Four");
  EXPECT_EQ(W.MenuRows[7].Menu, Dynamic);
  EXPECT_EQ(W.MenuRows[7].Row, 4);
}

// What expect-control compares, by kind, after the program set each control.
TEST_F(ScreenQueryTest, ControlStatesAreWhatTheProgramSet) {
  int16_t Id = 0;
  const int16_t Number = AddControl(Help, NumberField, Id, 65, 25, 0, 0, "12", false);
  auto State = [](int16_t Index) { return QueryScreen()[0].Controls[Index - 1].State; };
  EXPECT_EQ(State(Field), "Type text here");
  EXPECT_EQ(State(Number), "12");
  EXPECT_TRUE(QueryScreen()[0].Controls[Number - 1].Labelled);
  EXPECT_EQ(State(Toggle), "off");
  EXPECT_EQ(State(Dynamic), "");
  EXPECT_EQ(State(ClickHere), "CLICK HERE");
  ASSERT_TRUE(SetFieldText(Help, Field, "abc"));
  ASSERT_TRUE(SetFieldValue(Help, Number, 345));
  ASSERT_TRUE(SetToggle(Help, Toggle, true));
  ASSERT_TRUE(SelectMenuItem(Help, Dynamic, 7));
  ASSERT_TRUE(SelectMenuItem(Help, Fixed, 2));
  EXPECT_EQ(State(Field), "abc");
  EXPECT_EQ(State(Number), "345");
  EXPECT_EQ(State(Toggle), "on");
  EXPECT_EQ(State(Dynamic), "Option Seven");
  EXPECT_EQ(State(Fixed), "Option Two");
}

TEST_F(ScreenQueryTest, DisabledMenusShowNoRowsAndClosedWindowsAreGone) {
  SetControlEnabled(Help, Fixed, false);
  EXPECT_EQ(QueryScreen()[0].MenuRows.size(), 4u);
  EXPECT_FALSE(QueryScreen()[0].Controls[Fixed - 1].Enabled);
  CloseWindow(Help);
  EXPECT_TRUE(QueryScreen().empty());
}

TEST_F(ScreenQueryTest, AClickAtARowsCentrePicksThatRow) {
  ScrollMenu(Help, Dynamic, false);  // rows now show items 4..7
  const std::vector<platform::WindowView> Windows = QueryScreen();
  for (const platform::MenuRowView& Row : Windows[0].MenuRows) {
    SCOPED_TRACE(Row.Text);
    ClickThrough(ClickAt(Row.HitBox.CentreX(), Row.HitBox.CentreY()));
    int16_t Value = 0;
    std::string Text;
    const int16_t Kind = Row.Menu == Fixed ? FixedMenu : DynamicMenu;
    EXPECT_TRUE(GetMenuChoice(Help, Kind, static_cast<int16_t>(Row.Menu), Value, Text));
    EXPECT_EQ(Value, Row.Row);
    EXPECT_EQ(Text, Row.Text);
  }
}

TEST_F(ScreenQueryTest, RowBoxesFollowOneAnother) {
  const std::vector<platform::MenuRowView> Rows = QueryScreen()[0].MenuRows;
  for (size_t I = 1; I < 4; ++I) EXPECT_EQ(Rows[I].HitBox.Top, Rows[I - 1].HitBox.Bottom + 1);
}

struct TextColours {
  int16_t Fore, Back;
  bool Opaque;
  int16_t Row;  // its own row: see-through text over other text is no text
};

TEST_F(ScreenQueryTest, WindowTextInAnyColoursIsReadBack) {
  for (const TextColours& Case :
       {TextColours{0, 7, true, 18}, TextColours{15, 4, true, 19}, TextColours{14, 1, false, 20}}) {
    SCOPED_TRACE(std::to_string(Case.Fore) + " on " + std::to_string(Case.Back));
    SetWindowTextColours(Help, Case.Fore, Case.Back);
    SetWindowTextOpaque(Help, Case.Opaque);
    WindowWriteText(Help, 3, Case.Row, "Read me " + std::to_string(Case.Fore));
    const platform::ViewBox Client = QueryScreen()[0].Client;
    int X = 0, Y = 0;
    EXPECT_TRUE(platform::FindText(platform::Screen(), Client.Left, Client.Top, Client.Right,
                                   Client.Bottom, "Read me " + std::to_string(Case.Fore), X, Y));
    EXPECT_EQ(X, Client.Left + 2 * CharWidth);
    EXPECT_EQ(Y, Client.Top + (Case.Row - 1) * CharHeight);
    EXPECT_FALSE(platform::FindText(platform::Screen(), Client.Left, Client.Top, Client.Right,
                                    Client.Bottom, "Read me 99", X, Y));
  }
}

TEST_F(ScreenQueryTest, ClickOnGlidesToTheButtonAndClicksIt) {
  Script("click-on CLICK HERE\n");
  ASSERT_TRUE(PollUntilDispatch());
  EXPECT_TRUE(ControlWasClicked(Help, ClickHere));
}

TEST_F(ScreenQueryTest, PickClicksTheRowByItsText) {
  ScrollMenu(Help, Dynamic, false);
  Script("pick Option Six\n");
  ASSERT_TRUE(PollUntilDispatch());
  int16_t Value = 0;
  std::string Text;
  EXPECT_TRUE(GetMenuChoice(Help, DynamicMenu, Dynamic, Value, Text));
  EXPECT_EQ(Text, "Option Six");
}

TEST_F(ScreenQueryTest, ACaptionTwiceInOneWindowEndsTheRun) {
  int16_t Again = 0;
  AddControl(Help, CaptionButton, Again, 65, 13, 12, 1, "CLICK HERE  ", false);
  EXPECT_EQ(RunToEnd("click-on CLICK HERE\n"), 3);
  EXPECT_TRUE(std::filesystem::exists(Shots / "failed.png"));
  // Disabled, it is no longer found.
  SetControlEnabled(Help, Again, false);
  Script("click-on CLICK HERE\n");
  ASSERT_TRUE(PollUntilDispatch());
  EXPECT_TRUE(ControlWasClicked(Help, ClickHere));
}

struct EndCase {
  const char* Script;
  int Status;  // -1: the script runs out without ending the run
};

const EndCase EndCases[] = {
    {"expect-window Help Screen\nexpect-no-window Welcome Screen\n", -1},
    {"expect-window Welcome Screen\n", 3},
    {"expect-no-window Help Screen\n", 3},
    {"expect-text Option Three\n", -1},
    {"expect-text Option Five\n", 3},  // not a visible row
    {"click-on HELP\n", 3},            // the help window has no HELP button
    {"pick Option One\n", 3},          // in both menus
    {"move-to OK\n", -1},
    {"close Help Screen\n", 3},  // it has no close box
};

TEST_F(ScreenQueryTest, ChecksAndSearchesEndTheRunWithThreeWhenFalse) {
  for (const EndCase& Case : EndCases) {
    SCOPED_TRACE(Case.Script);
    EXPECT_EQ(RunToEnd(Case.Script), Case.Status);
    EXPECT_EQ(std::filesystem::exists(Shots / "failed.png"), Case.Status == 3);
    std::error_code Ignored;
    std::filesystem::remove_all(Shots, Ignored);
  }
}

}  // namespace
}  // namespace dravo::testing
