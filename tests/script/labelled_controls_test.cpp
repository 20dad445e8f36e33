// Fields and toggles found by their labels: a form drawn on the screen, with
// a screen view of the test's own, searched by click-on and move-to.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "dravo/graphics/graph.h"
#include "dravo/script/headless_script.h"
#include "script/host_headless_checks.h"
#include "script/host_headless_labels.h"
#include "support/test_env.h"

namespace dravo::platform {
namespace {

class FakeView : public ScreenView {
 public:
  std::vector<WindowView> Windows() const override { return Shown; }
  std::vector<WindowView> Shown;
};

// The form's client area; text cell (1, 1) has its top-left pixel at its
// top-left corner.
constexpr ViewBox Client{100, 100, 699, 299};

int CellX(int Column) {
  return Client.Left + (Column - 1) * 8;
}
int CellY(int Row) {
  return Client.Top + (Row - 1) * 8;
}

class LabelledControlsTest : public testing::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    Saved = CurrentScreenView();
    SetScreenView(&View);
    SetFillStyle(SolidFill, 1);
    Bar(Client.Left, Client.Top, Client.Right, Client.Bottom);
    Form.Handle = 3;
    Form.Title = "Form";
    Form.Client = Client;
    Form.Active = Form.OnScreen = true;
    // Labels and controls, one row each but for the repeated "field".
    Write(2, 2, "Name:");
    Field(1, 8, 2, 10);
    Write(2, 4, "Town     ");
    Field(2, 14, 4, 10);
    Write(2, 6, "Post code  :");
    Field(3, 16, 6, 6);
    Write(2, 8, "Big  Gap");  // two blanks part words that do not belong together
    Field(4, 12, 8, 4);
    // A hot area (not drawn) between a label and a field: it ends the label.
    Write(2, 10, "Size:");
    ControlView& Hot = Field(5, 8, 10, 4, "", false);
    Hot.Button = true;
    Hot.Labelled = false;
    Field(6, 14, 10, 4);
    // Two "field" labels; the right one's control registered first, so
    // reading order differs from index order.
    Write(2, 12, "field :");
    Write(30, 12, "field:");
    Field(7, 37, 12, 6);
    Field(8, 10, 12, 6);
    Write(2, 14, "Bold");
    Field(9, 8, 14, 1, "");  // a toggle: no caption of its own
    Write(2, 16, "Off:");
    Field(10, 8, 16, 4).Enabled = false;
    // A button captioned "Go", and a field labelled "Go".
    ControlView& Go = Field(11, 2, 18, 4, "Go");
    Go.Button = true;
    Go.Labelled = false;
    Write(10, 18, "Go:");
    Field(12, 14, 18, 4);
    View.Shown = {Form};
  }
  void TearDown() override {
    SetScreenView(Saved);
    ToolkitTest::TearDown();
  }

  // Text in white on the client area's blue, from cell (Column, Row).
  static void Write(int Column, int Row, const std::string& Text) {
    SetColor(15);
    OutTextXY(CellX(Column), CellY(Row), Text);
  }
  // A labelled control at cell (Column, Row), Width cells wide, its box drawn
  // one pixel outside its hit box as the toolkit draws it (when Drawn).
  ControlView& Field(int Index, int Column, int Row, int Width, const std::string& Caption = "x",
                     bool Drawn = true) {
    ControlView C;
    C.Index = Index;
    C.Caption = C.State = Caption;
    C.HitBox =
        ViewBox{CellX(Column) - 1, CellY(Row) - 3, CellX(Column + Width) + 1, CellY(Row) + 9};
    C.Enabled = true;
    C.Labelled = true;
    SetColor(15);
    if (Drawn)
      Rectangle(C.HitBox.Left - 1, C.HitBox.Top - 1, C.HitBox.Right + 1, C.HitBox.Bottom + 1);
    Form.Controls.push_back(C);
    return Form.Controls.back();
  }
  static ScriptCommand Parsed(const std::string& Line) {
    std::vector<ScriptCommand> Commands;
    ScriptError Error;
    EXPECT_TRUE(ParseScript(Line, Commands, Error)) << Error.Reason;
    return Commands.empty() ? ScriptCommand{} : Commands[0];
  }
  // The centre of control Index's hit box.
  void ExpectCentreOf(int Index, int X, int Y) const {
    for (const ControlView& C : Form.Controls)
      if (C.Index == Index) {
        EXPECT_EQ(X, C.HitBox.CentreX()) << "control " << Index;
        EXPECT_EQ(Y, C.HitBox.CentreY()) << "control " << Index;
        return;
      }
    ADD_FAILURE() << "no control " << Index;
  }

  WindowView Form;
  FakeView View;
  const ScreenView* Saved = nullptr;
};

TEST_F(LabelledControlsTest, EachControlReadsTheNearestTextLeftOfIt) {
  const char* Expected[] = {"Name",  "Town",  "Post code", "Gap", "Size", "",
                            "field", "field", "Bold",      "Off", "",     "Go"};
  ASSERT_EQ(Form.Controls.size(), std::size(Expected));
  for (size_t I = 0; I < Form.Controls.size(); ++I)
    EXPECT_EQ(ReadLabel(Screen(), Form, Form.Controls[I]), Expected[I])
        << "control " << Form.Controls[I].Index;
}

struct LabelCase {
  const char* Line;
  int Control;          // the control it reaches, or 0
  const char* Failure;  // part of why not, when Control is 0
};

TEST_F(LabelledControlsTest, ClickOnAndMoveToFindAControlByItsLabel) {
  const LabelCase Cases[] = {
      {"click-on Name", 1, ""},  // the trailing ':' is not part of the label
      {"move-to Town", 2, ""},   // nor are trailing blanks
      {"click-on Post code", 3, ""},
      {"click-on Gap", 4, ""},
      {"click-on Bold", 9, ""},  // a toggle without a caption
      {"click-on field#1", 8, ""},
      {"move-to field#2", 7, ""},
      {"click-on Name#1", 1, ""},  // #1 of a label that stands once
      {"click-on Go", 11, ""},     // a caption comes before a label
      {"click-on Go#1", 12, ""},   // the field labelled as a button is captioned
      {"click-on Name:", 0, "\"Name:\": no enabled button"},
      {"click-on Big  Gap", 0, "no enabled field or toggle has that label"},
      {"click-on Size", 0, "no enabled field or toggle has that label"},  // beyond the hot area
      {"click-on Name#2", 0,
       "\"Name#2\": found \"Name\" as a label only once in window 3 \"Form\" (control 1)"},
      {"click-on Off", 0, "no enabled field or toggle has that label"},  // disabled
      {"click-on field", 0,
       "\"field\": found twice as a label in window 3 \"Form\" (control 8, control 7); name one "
       "as field#1 to field#2"},
      {"click-on field#3", 0,
       "\"field#3\": found \"field\" as a label only twice in window 3 \"Form\" (control 8, "
       "control 7)"},
      {"click-on field#0", 0, "no enabled field or toggle has that label"},
      {"move-to Nobody", 0,
       "\"Nobody\": no enabled button or hot area has that caption (windows searched: 3 "
       "\"Form\"); no enabled field or toggle has that label (labels read: window 3 \"Form\": "
       "\"Name\", \"Town\", \"Post code\", \"Gap\", \"field\" (2), \"Bold\", \"Go\")"},
  };
  for (const LabelCase& Case : Cases) {
    SCOPED_TRACE(Case.Line);
    int X = -1, Y = -1;
    const std::string Failure = FindScriptTarget(Parsed(Case.Line), X, Y);
    if (Case.Control != 0) {
      EXPECT_EQ(Failure, "");
      ExpectCentreOf(Case.Control, X, Y);
    } else {
      EXPECT_NE(Failure.find(Case.Failure), std::string::npos) << Failure;
    }
  }
}

TEST_F(LabelledControlsTest, TheFirstWindowHoldingTheLabelWins) {
  // A dialog in a higher slot with one "field" of its own, drawn lower down.
  WindowView Dialog = Form;
  Dialog.Handle = 5;
  Dialog.Title = "Dialog";
  Dialog.Controls.clear();
  Write(2, 20, "field:");
  ControlView Only = Form.Controls[0];
  Only.HitBox = ViewBox{CellX(9) - 1, CellY(20) - 3, CellX(12) + 1, CellY(20) + 9};
  Dialog.Controls.push_back(Only);
  View.Shown = {Form, Dialog};
  int X = -1, Y = -1;
  EXPECT_EQ(FindScriptTarget(Parsed("click-on field"), X, Y), "");
  EXPECT_EQ(Y, Only.HitBox.CentreY());
  EXPECT_EQ(FindScriptTarget(Parsed("click-on field#2"), X, Y),
            "\"field#2\": found \"field\" as a label only once in window 5 \"Dialog\" "
            "(control 1)");
  EXPECT_EQ(FindScriptTarget(Parsed("click-on Name"), X, Y), "");  // only the form has it
  ExpectCentreOf(1, X, Y);
}

}  // namespace
}  // namespace dravo::platform
