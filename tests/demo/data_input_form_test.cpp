// The data input form run headless from a script: where it stands and what
// it registers, what SAVE UPDATE collects, what CANCEL and the close box
// leave, and the choice shown between the MALE and FEMA buttons.
#include "demo/data_input_form.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "controls/controls_fixture.h"
#include "dravo/controls/controls.h"
#include "dravo/machine/host.h"
#include "dravo/windows/window_close.h"
#include "support/ended_run.h"

namespace dravo::testing {
namespace {

// The form centred on the 800 x 600 screen.
constexpr int FormX = 87, FormY = 123;

// Screen points inside the controls a user clicks.
constexpr int Field1X = 294, Field1Y = 189;
constexpr int MaleX = 314, FemaleX = 398, ChoiceButtonsY = 253;
constexpr int CancelX = 134, SaveX = 642, BottomButtonsY = 469;

// The fifth cell of the choice shown at (17, 14).
constexpr int FifthCellLeft = 254, FifthCellTop = 250;

class DataInputFormTest : public ControlsTest {
 protected:
  // Runs the form on the script Lines. The record it returns, or nothing when the
  // script was used up while the form still waited (the form stays on the
  // screen then).
  std::optional<DataInputRecord> Run(const std::string& Lines, DataInputRecord Start = {}) {
    // Drawing the form waits for retraces; the script starts with a wait
    // longer than that, or its first glide steps would all land in the first
    // poll and be taken for a fast hand.
    Script("wait 18\n" + Lines);
    Host->SetEndWhenScriptUsedUp(true);
    std::optional<DataInputRecord> Result;
    const int Status = EndStatus([&] { Result = RunDataInputForm(Start); });
    if (Status != -1) {
      EXPECT_EQ(Status, 2);
    }
    return Result;
  }

  // A click in the middle of the second cell of the field whose first cell
  // is (Left, Top).
  static std::string ClickControl(int Left, int Top) {
    return ClickAt(FormX + ClientOffsetX + Left * CharWidth + 4,
                   FormY + ClientOffsetY + (Top - 1) * CharHeight + 4);
  }
  // Click a field, type Text, accept it with ENTER.
  static std::string Edit(int Left, int Top, const std::string& Text) {
    return ClickControl(Left, Top) + "type " + Text + "\nkey ENTER\n";
  }
  static std::string Save() { return ClickAt(SaveX, BottomButtonsY); }
  static std::string Cancel() { return ClickAt(CancelX, BottomButtonsY); }
};

// The twenty controls, in registration order: kind, first cell, stored right
// column, and what each starts showing for a record with values in it.
TEST_F(DataInputFormTest, BuildsTheFormFromTheRecord) {
  DataInputRecord Start;
  Start.Text1 = "first";
  Start.Text5 = "a text longer than nineteen";
  Start.Number1 = 12;
  Start.Number2 = 32767;
  Start.Number6 = -5;  // not a field's number: the field shows "ERROR"
  ASSERT_FALSE(Run("", Start));

  const WindowRecord* W = WindowAt(1);
  ASSERT_NE(W, nullptr);
  EXPECT_EQ(W->X, FormX);
  EXPECT_EQ(W->Y, FormY);
  EXPECT_EQ(W->Cols, 76);
  EXPECT_EQ(W->Rows, 42);
  EXPECT_EQ(W->Tag, 23);
  EXPECT_EQ(W->Title, "Multiple Field Data Input");
  EXPECT_TRUE(W->HasCloseBox);
  EXPECT_FALSE(W->HasTitleBoxes);
  ASSERT_EQ(W->ControlCount, 20);

  // Samples: the record's text and numbers in their fields (a number out of
  // range shows ERROR, a long text is cut to the field), and the two buttons.
  struct Expected {
    int16_t Index, Kind, Left, Top, Right;
    std::string Caption;
  };
  const Expected Samples[] = {
      {1, TextField, 16, 6, 36, "first"},
      {4, NumberField, 55, 9, 61, "12"},
      {7, NumberField, 17, 17, 23, "32767"},
      {11, NumberField, 17, 23, 23, "ERROR"},
      {13, TextField, 54, 28, 74, "a text longer than "},
      {19, CancelButton, 2, 41, 10, "CANCEL"},
      {20, CaptionButton, 63, 41, 76, "SAVE UPDATE"},
  };
  for (const Expected& E : Samples) {
    SCOPED_TRACE("control " + std::to_string(E.Index));
    const ControlRecord& C = W->Controls[E.Index];
    EXPECT_EQ(C.Kind, E.Kind);
    EXPECT_EQ(C.Id, E.Index);
    EXPECT_EQ(C.Left, E.Left);
    EXPECT_EQ(C.Top, E.Top);
    EXPECT_EQ(C.Right, E.Right);
    EXPECT_EQ(C.Bottom, E.Top + 1);
    EXPECT_EQ(C.Caption, E.Caption);
  }

  // The top edge of the GENERAL frame, and the choice shown in its box.
  EXPECT_EQ(Pixel(400, 149), 15);
  EXPECT_EQ(Pixel(FormX + ClientOffsetX + 126, FormY + ClientOffsetY + 101), 15);
  EXPECT_GT(CountColour(FormX + ClientOffsetX + 128, FormY + ClientOffsetY + 104,
                        FormX + ClientOffsetX + 159, FormY + ClientOffsetY + 111, 15),
            0);
  // "GENERAL" cuts its frame: under the title the edge is not solid white.
  EXPECT_LT(CountColour(FormX + ClientOffsetX + 8, FormY + ClientOffsetY + 3,
                        FormX + ClientOffsetX + 63, FormY + ClientOffsetY + 3, 15),
            56);
  EXPECT_EQ(CountColour(FormX + ClientOffsetX + 64, FormY + ClientOffsetY + 3,
                        FormX + ClientOffsetX + 604, FormY + ClientOffsetY + 3, 15),
            541);
}

// SAVE UPDATE reads every field into its entry of the record, texts in
// capitals; the choice is kept.
TEST_F(DataInputFormTest, SaveUpdateReadsEveryField) {
  struct FieldCase {
    int Left, Top;
    std::string Typed;
  };
  const FieldCase Fields[] = {
      {16, 6, "abc"}, {55, 6, "Two 2"}, {16, 9, "x-y"},   {55, 9, "1"},
      {17, 17, "2"},  {51, 17, "3"},    {17, 20, "4"},    {51, 20, "5"},
      {17, 23, "6"},  {17, 28, "four"}, {54, 28, "fIvE"}, {17, 31, "7"},
      {54, 31, "8"},  {17, 34, "9"},    {54, 34, "10"},   {17, 37, "9999"},
  };
  std::string Lines;
  for (const FieldCase& F : Fields) Lines += Edit(F.Left, F.Top, F.Typed);
  const std::optional<DataInputRecord> Record = Run(Lines + Save());
  ASSERT_TRUE(Record);
  EXPECT_EQ(Record->Text1, "ABC");
  EXPECT_EQ(Record->Text2, "TWO 2");
  EXPECT_EQ(Record->Text3, "X-Y");
  EXPECT_EQ(Record->Text4, "FOUR");
  EXPECT_EQ(Record->Text5, "FIVE");
  const int16_t Numbers[] = {Record->Number1, Record->Number2, Record->Number3, Record->Number4,
                             Record->Number5, Record->Number6, Record->Number7, Record->Number8,
                             Record->Number9, Record->Number10};
  for (int I = 0; I < 10; ++I) EXPECT_EQ(Numbers[I], I + 1) << "Number" << I + 1;
  EXPECT_EQ(Record->Number11, 9999);  // typed after the "0" the field starts with
  EXPECT_EQ(Record->Choice, "MALE");
  // The form is closed and the screen under it back.
  EXPECT_EQ(WindowAt(1), nullptr);
  EXPECT_EQ(Pixel(400, 149), 0);
}

// Fields keep the record's values unless edited; a number the field cannot
// hold reads as 0.
TEST_F(DataInputFormTest, SaveUpdateKeepsUneditedFields) {
  DataInputRecord Start;
  Start.Text2 = "Kept";
  Start.Number5 = 77;
  Start.Number9 = -5;
  const std::optional<DataInputRecord> Record =
      Run(ClickAt(Field1X, Field1Y) + "type abc\nkey ENTER\n" + Save(), Start);
  ASSERT_TRUE(Record);
  EXPECT_EQ(Record->Text1, "ABC");
  EXPECT_EQ(Record->Text2, "KEPT");
  EXPECT_EQ(Record->Number5, 77);
  EXPECT_EQ(Record->Number9, 0);
}

// CANCEL and the close box read no field: the record comes back as it was,
// but for number fields 7 and 8 and the choice, taken as they changed.
TEST_F(DataInputFormTest, CancelAndCloseBoxReadNothing) {
  WindowRecord Placed;
  Placed.X = FormX;
  Placed.Y = FormY;
  const Rect Close = CloseBoxRect(Placed);
  const std::string CloseBox =
      ClickAt((Close.Left + Close.Right) / 2, (Close.Top + Close.Bottom) / 2);

  DataInputRecord Start;
  Start.Text1 = "start";
  Start.Number1 = 5;
  Start.Number4 = 9;
  const std::string Edits = Edit(16, 6, "x") + Edit(55, 9, "1") + Edit(17, 20, "1") +
                            Edit(17, 17, "12") + Edit(51, 17, "34") +
                            ClickAt(FemaleX, ChoiceButtonsY);
  for (const std::string& Leave : {Cancel(), CloseBox}) {
    SCOPED_TRACE(Leave);
    const std::optional<DataInputRecord> Record = Run(Edits + Leave, Start);
    ASSERT_TRUE(Record);
    EXPECT_EQ(Record->Text1, "start");
    EXPECT_EQ(Record->Number1, 5);
    EXPECT_EQ(Record->Number4, 9);
    EXPECT_EQ(Record->Number2, 12);
    EXPECT_EQ(Record->Number3, 34);
    EXPECT_EQ(Record->Choice, "FEMAL");
    EXPECT_EQ(WindowAt(1), nullptr);
  }
}

// FEMA writes "FEMAL" over "MALE"; MALE after it clears the fifth cell again.
TEST_F(DataInputFormTest, ChoiceButtonsRewriteTheChoice) {
  const auto FifthCellBlue = [] {
    return CountColour(FifthCellLeft, FifthCellTop, FifthCellLeft + 7, FifthCellTop + 7, 1);
  };
  ASSERT_FALSE(Run(""));
  EXPECT_EQ(FifthCellBlue(), 64);  // "MALE" has four letters

  WindowHandle Left = 1;  // the form the used-up script left open
  CloseWindow(Left);
  ASSERT_FALSE(Run(ClickAt(FemaleX, ChoiceButtonsY)));
  EXPECT_LT(FifthCellBlue(), 64);  // the L
  EXPECT_GT(FifthCellBlue(), 0);

  Left = 1;
  CloseWindow(Left);
  ASSERT_FALSE(Run(ClickAt(FemaleX, ChoiceButtonsY) + ClickAt(MaleX, ChoiceButtonsY)));
  EXPECT_EQ(FifthCellBlue(), 64);
}

}  // namespace
}  // namespace dravo::testing
