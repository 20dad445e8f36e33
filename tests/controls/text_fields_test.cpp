// Editing text and number fields through the event loop: the cursor, typing
// as insertion, the characters each kind accepts, ENTER and ESC, the number
// field that cannot be left on "ERROR", and what is drawn.
#include "dravo/controls/text_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "control_pixels.h"
#include "controls_fixture.h"
#include "dravo/draw/window_text.h"
#include "dravo/machine/cp437.h"
#include "dravo/machine/host.h"
#include "graphics/font_bitmap.h"
#include "support/ended_run.h"

namespace dravo::testing {
namespace {

// The fields of the test window, in the order they are registered.
constexpr int16_t Abc = 1;        // text field of width 15 holding "abc"
constexpr int16_t Full = 2;       // text field of width 15 holding 15 characters
constexpr int16_t Number = 3;     // number field holding "123"
constexpr int16_t Invalid = 4;    // number field registered with "-5": "ERROR"
constexpr int16_t ErrorText = 5;  // text field of width 10 holding "ERROR"

std::string Repeat(const std::string& Line, int Times) {
  std::string Result;
  for (int I = 0; I < Times; ++I) Result += Line + "\n";
  return Result;
}
std::string Keys(std::initializer_list<int> Codes) {
  std::string Result;
  for (int Code : Codes) Result += "key " + std::to_string(Code) + "\n";
  return Result;
}

class FieldsTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Window = CreateWindow(0, 0, 40, 10, 9, "Fields", true, false, false, false);
    ASSERT_GT(Window, 0);
    struct Registration {
      int16_t Kind, Column, Row, Width;
      const char* Caption;
    };
    const Registration Fields[] = {
        {TextField, 5, 2, 15, "abc"},    {TextField, 5, 4, 15, "ABCDEFGHIJKLMNO"},
        {NumberField, 5, 6, 0, "123"},   {NumberField, 5, 8, 0, "-5"},
        {TextField, 20, 8, 10, "ERROR"},
    };
    for (const Registration& R : Fields) {
      int16_t Id = 0;
      AddControl(Window, R.Kind, Id, R.Column, R.Row, R.Width, 1, R.Caption, false);
      Registered[Id] = Entry(Id).Text;
    }
    ASSERT_EQ(WindowAt(Window)->ControlCount, ErrorText);
    CentreWindow(Window);
    DrawWindow(Window);
  }

  const ControlRecord& Entry(int16_t Index) const { return WindowAt(Window)->Controls[Index]; }
  // A click on the field's second cell, then Lines.
  std::string Edit(int16_t Index, const std::string& Lines) const {
    return ClickCell(Window, Entry(Index).Left + 1, Entry(Index).Top) + Lines;
  }
  // Runs the script; an edit still waiting for a key when the script is used
  // up ends the run with status 2, which is returned. -1: the run went on.
  int RunUntilScriptEnds() {
    return EndStatus([this] { PollUntilScriptEnds(); });
  }

  // Pixels of field Index that differ from the field showing Caption, and the
  // cursor Cursor characters from its start (none when negative): text cells
  // in TextColour on BackColour, the other cells of the field in the face
  // colour, the cursor glyph in TextColour over whatever its cell shows.
  int FieldMismatches(int16_t Index, const std::string& Caption, int Cursor) const {
    const WindowRecord& W = *WindowAt(Window);
    const ControlRecord& C = Entry(Index);
    const uint8_t* CursorGlyph = platform::FontBitmap8x8[static_cast<uint8_t>(TextCursor)];
    int Count = 0;
    for (int K = 0; K < C.Right - C.Left; ++K) {
      const bool IsText = K < static_cast<int>(Caption.size());
      const uint8_t* Glyph = platform::FontBitmap8x8[IsText ? static_cast<uint8_t>(Caption[K]) : 0];
      const PixelBox Cell = CellsBox(Window, C.Left + K, C.Top, 1);
      for (int Y = 0; Y < CharHeight; ++Y)
        for (int X = 0; X < CharWidth; ++X) {
          const int Bit = 0x80 >> X;
          const bool Ink = (IsText && (Glyph[Y] & Bit)) || (K == Cursor && (CursorGlyph[Y] & Bit));
          const int Paper = IsText ? W.BackColour : W.ControlFaceColour;
          Count += Pixel(Cell.Left + X, Cell.Top + Y) != (Ink ? W.TextColour : Paper);
        }
    }
    return Count;
  }

  WindowHandle Window = 0;
  std::array<std::string, 6> Registered;  // each field's Text after registration
};

// Edits that are still going on when the script runs out.
struct OpenCase {
  const char* Name;
  int16_t Field;
  std::string Lines;    // after the click
  std::string Caption;  // shown
  int Cursor;           // characters before the cursor
  int16_t Value;
};

void PrintTo(const OpenCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class OpenEditTest : public FieldsTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenEditTest, ShowsCaptionAndCursorWhileTheEditGoesOn) {
  const OpenCase& Case = GetParam();
  Script(Edit(Case.Field, Case.Lines));
  ASSERT_EQ(RunUntilScriptEnds(), 2) << "the edit ended";
  const ControlRecord& C = Entry(Case.Field);
  EXPECT_EQ(C.Caption, Case.Caption);
  EXPECT_EQ(C.Text, Registered[Case.Field]);
  EXPECT_EQ(C.Value, Case.Value);
  EXPECT_EQ(FieldMismatches(Case.Field, Case.Caption, Case.Cursor), 0);
}

const std::string LeftKey = "key LEFT", RightKey = "key RIGHT", BackspaceKey = "key BACKSPACE";

INSTANTIATE_TEST_SUITE_P(
    Fields, OpenEditTest,
    ::testing::Values(
        OpenCase{"ClickPutsTheCursorAfterTheText", Abc, "", "abc", 3, 0},
        OpenCase{"ThreeLeftsReachTheFirstCharacter", Abc, Repeat(LeftKey, 3), "abc", 0, 0},
        OpenCase{"AFourthLeftStaysThere", Abc, Repeat(LeftKey, 4), "abc", 0, 0},
        OpenCase{"RightStopsAfterTheText", Abc, Repeat(RightKey, 2), "abc", 3, 0},
        OpenCase{"RightFromTheFirstCell", Abc, Repeat(LeftKey, 4) + RightKey, "abc", 1, 0},
        OpenCase{"BackspaceDeletesLeftOfTheCursor", Abc, BackspaceKey, "ab", 2, 0},
        OpenCase{"BackspaceInsideTheText", Abc, LeftKey + "\n" + BackspaceKey, "ac", 1, 0},
        OpenCase{"BackspaceAtTheFirstCellChangesNothing", Abc, Repeat(LeftKey, 3) + BackspaceKey,
                 "abc", 0, 0},
        OpenCase{"TypingInsertsAtTheCursor", Abc, Repeat(LeftKey, 2) + "type XY\n", "aXYbc", 3, 0},
        OpenCase{"OtherExtendedKeysAndTabAreIgnored", Abc,
                 LeftKey + "\nkey HOME\nkey END\nkey DEL\nkey UP\nkey DOWN\nkey F1\nkey TAB\n",
                 "abc", 2, 0},
        OpenCase{"FullFieldTypingAtTheEndChangesNothing", Full, "type Z\n", "ABCDEFGHIJKLMNO", 15,
                 0},
        OpenCase{"FullFieldTypingAtTheFirstCellDropsTheLast", Full,
                 Repeat(LeftKey, 15) + "type Z\n", "ZABCDEFGHIJKLMN", 1, 0},
        OpenCase{"FullFieldTypingInsidePushesTheLastOut", Full, Repeat(LeftKey, 5) + "type Z\n",
                 "ABCDEFGHIJZKLMN", 11, 0},
        OpenCase{"NumberFieldIgnoresAllButDigits", Number,
                 Keys({'a', '-', '+', '$', ' ', '.', '/', ':'}), "123", 3, 123},
        OpenCase{"FiveDigitsFillANumberField", Number, "type 456\n", "12345", 5, 123},
        OpenCase{"EnterOnAnEmptyNumberFieldShowsError", Number,
                 Repeat(BackspaceKey, 3) + "key ENTER\n", "ERROR", 0, 0},
        OpenCase{"EnterAboveTheRangeShowsError", Number,
                 Repeat(BackspaceKey, 3) + "type 40000\nkey ENTER\n", "ERROR", 5, 0},
        OpenCase{"EscOnAFieldRegisteredInvalidGoesOn", Invalid, "key ESC\n", "ERROR", 5, 0},
        OpenCase{"EscBackToAnInvalidStartGoesOn", Invalid, BackspaceKey + "\ntype 7\nkey ESC\n",
                 "ERROR", 5, 0},
        OpenCase{"TextFieldRestoredToErrorGoesOn", ErrorText, "type x\nkey ESC\n", "ERROR", 5, 0}),
    [](const ::testing::TestParamInfo<OpenCase>& Info) { return std::string(Info.param.Name); });

// Edits that end with ENTER or ESC.
struct EndCase {
  const char* Name;
  int16_t Field;
  std::string Lines;  // after the click
  std::string Caption;
  std::string Text;
  int16_t Value;
};

void PrintTo(const EndCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class EndedEditTest : public FieldsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndedEditTest, LeavesCaptionTextValueAndTheFieldWithoutCursor) {
  const EndCase& Case = GetParam();
  SetWindowTextOpaque(Window, false);
  Script(Edit(Case.Field, Case.Lines));
  ASSERT_TRUE(PollUntilDispatch());
  EXPECT_TRUE(ControlWasClicked(Window, Case.Field));
  const ControlRecord& C = Entry(Case.Field);
  EXPECT_EQ(C.Caption, Case.Caption);
  EXPECT_EQ(C.Text, Case.Text);
  EXPECT_EQ(C.Value, Case.Value);
  EXPECT_TRUE(WindowAt(Window)->OpaqueText);
  // With the pointer gone from the field, the field is as the edit left it.
  Script(MoveTo(5, 5) + "wait 1\n");
  EXPECT_EQ(PollUntilScriptEnds(), 0);
  EXPECT_EQ(FieldMismatches(Case.Field, Case.Caption, -1), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, EndedEditTest,
    ::testing::Values(
        EndCase{"EnterAcceptsTheText", Abc, "type d\nkey ENTER\n", "abcd", "abcd", 0},
        EndCase{"InsertAtTheFirstCell", Abc, Repeat(LeftKey, 4) + "type X\nkey ENTER\n", "Xabc",
                "Xabc", 0},
        EndCase{"FullFieldTypingAtTheEnd", Full, "type Z\nkey ENTER\n", "ABCDEFGHIJKLMNO",
                "ABCDEFGHIJKLMNO", 0},
        EndCase{"FullFieldTypingAtTheFirstCell", Full, Repeat(LeftKey, 15) + "type Z\nkey ENTER\n",
                "ZABCDEFGHIJKLMN", "ZABCDEFGHIJKLMN", 0},
        EndCase{"EscRestoresTheText", Abc, "type de\n" + BackspaceKey + "\nkey ESC\n", "abc", "abc",
                0},
        EndCase{"EscRestoresAnEmptiedText", Abc, Repeat(BackspaceKey, 3) + "key ESC\n", "abc",
                "abc", 0},
        EndCase{"EnterSetsTheNumberTextStays", Number, BackspaceKey + "\ntype 9\nkey ENTER\n",
                "129", "123", 129},
        EndCase{"LeadingZerosKeptInTheText", Number,
                Repeat(BackspaceKey, 3) + "type 007\nkey ENTER\n", "007", "123", 7},
        EndCase{"LargestNumber", Number, Repeat(BackspaceKey, 3) + "type 32767\nkey ENTER\n",
                "32767", "123", 32767},
        EndCase{"EscRestoresTheNumber", Number, "type 4\nkey ESC\n", "123", "123", 123},
        EndCase{"EscAfterErrorRestoresTextAndValue", Number,
                Repeat(BackspaceKey, 3) + "key ENTER\nkey ESC\n", "123", "123", 123},
        EndCase{"ErrorDeletedAndANumberTyped", Number,
                Repeat(BackspaceKey, 3) + "key ENTER\n" + Repeat(RightKey, 5) +
                    Repeat(BackspaceKey, 5) + "type 42\nkey ENTER\n",
                "42", "123", 42},
        EndCase{"InvalidRegistrationReplacedByANumber", Invalid,
                "key ESC\n" + Repeat(BackspaceKey, 5) + "type 31\nkey ENTER\n", "31", "ERROR", 31}),
    [](const ::testing::TestParamInfo<EndCase>& Info) { return std::string(Info.param.Name); });

// The boundaries of the accepted ranges, typed into an emptied field.
TEST_F(FieldsTest, EachKindAcceptsOnlyItsCharacters) {
  struct Case {
    int Code;
    bool InText, InNumber;
  };
  const Case Cases[] = {
      {1, false, false},   {31, false, false},  {32, true, false},   {33, true, false},
      {45, true, false},   {46, true, false},   {47, true, false},   {48, true, true},
      {57, true, true},    {58, false, false},  {64, false, false},  {65, true, false},
      {90, true, false},   {91, false, false},  {92, false, false},  {95, false, false},
      {96, false, false},  {97, true, false},   {122, true, false},  {123, false, false},
      {127, false, false}, {128, false, false}, {220, false, false}, {255, false, false},
  };
  std::string Typed, InText, InNumber;
  for (const Case& C : Cases) {
    Typed += "key " + std::to_string(C.Code) + "\n";
    if (C.InText) InText += static_cast<char>(C.Code);
    if (C.InNumber) InNumber += static_cast<char>(C.Code);
  }
  ClickThrough(Edit(Abc, Repeat(BackspaceKey, 3) + Typed + "key ENTER\n"));
  EXPECT_EQ(Entry(Abc).Text, InText);
  ClickThrough(Edit(Number, Repeat(BackspaceKey, 3) + Typed + "key ENTER\n"));
  EXPECT_EQ(Entry(Number).Caption, InNumber);
  EXPECT_EQ(Entry(Number).Value, std::stoi(InNumber));
}

// ESC goes back to what the field showed when this edit began, which for a
// number field is not its Text.
TEST_F(FieldsTest, EscRestoresTheStartOfThisEditNotAnEarlierOne) {
  ClickThrough(Edit(Abc, "type d\nkey ENTER\n"));
  ClickThrough(Edit(Abc, "type ef\nkey ESC\n"));
  EXPECT_EQ(Entry(Abc).Caption, "abcd");
  EXPECT_EQ(Entry(Abc).Text, "abcd");

  ClickThrough(Edit(Number, BackspaceKey + "\ntype 5\nkey ENTER\n"));
  ClickThrough(Edit(Number, "type 9\nkey ESC\n"));
  EXPECT_EQ(Entry(Number).Caption, "125");
  EXPECT_EQ(Entry(Number).Value, 125);
  EXPECT_EQ(Entry(Number).Text, "123");
}

// The edit reads only the keyboard: the clicks and the glide in the middle
// start no other edit, and the pointer comes back to where the edit began.
TEST_F(FieldsTest, ClicksAndMovesDuringAnEditChangeNothing) {
  const ControlRecord& A = Entry(Abc);
  const ControlRecord& N = Entry(Number);
  Script(Edit(Abc, "type d\n") + ClickAt(5, 5) + ClickCell(Window, N.Left + 1, N.Top) +
         "type e\nkey ENTER\nwait 2\n");
  EXPECT_EQ(PollUntilScriptEnds(), 1);
  EXPECT_EQ(A.Text, "abcde");
  EXPECT_EQ(N.Caption, "123");
  // Edit() clicks the middle of the field's second cell.
  EXPECT_EQ(MouseX, CellX(Window, A.Left + 1) + 4);
  EXPECT_EQ(MouseY, CellY(Window, A.Top) + 4);
  EXPECT_EQ(HitControl, Abc);
}

}  // namespace
}  // namespace dravo::testing
