// The multiple-field data input form: one table of its twenty controls gives
// their registration, their start texts and the order SAVE UPDATE reads them.
#include "demo/data_input_form.h"

#include <array>
#include <string>

#include "dravo/controls/controls.h"
#include "dravo/draw/window_shapes.h"
#include "dravo/draw/window_text.h"
#include "dravo/windows/window_close.h"
#include "dravo/windows/window_draw.h"

namespace dravo {

namespace {

constexpr int16_t FormTag = 23;      // the only demonstration window with its own tag
constexpr int16_t FrameColour = 15;  // group frames and output boxes

// One control of the form. A field names the record entry it shows and is
// read into; a button has its caption instead.
struct FormControl {
  int16_t Kind;
  int16_t Column, Row, Width;
  std::string DataInputRecord::*Text = nullptr;  // text fields
  int16_t DataInputRecord::*Number = nullptr;    // number fields
  const char* Caption = "";                      // buttons
};

using R = DataInputRecord;

// In registration order, which is also the order SAVE UPDATE reads the fields.
const std::array<FormControl, 20> Controls = {{
    {TextField, 16, 6, 19, &R::Text1},
    {TextField, 55, 6, 19, &R::Text2},
    {TextField, 16, 9, 19, &R::Text3},
    {NumberField, 55, 9, 1, nullptr, &R::Number1},
    {CaptionButton, 25, 14, 7, nullptr, nullptr, "MALE"},
    {CaptionButton, 35, 14, 8, nullptr, nullptr, "FEMA"},
    {NumberField, 17, 17, 1, nullptr, &R::Number2},
    {NumberField, 51, 17, 1, nullptr, &R::Number3},
    {NumberField, 17, 20, 1, nullptr, &R::Number4},
    {NumberField, 51, 20, 1, nullptr, &R::Number5},
    {NumberField, 17, 23, 1, nullptr, &R::Number6},
    {TextField, 17, 28, 19, &R::Text4},
    {TextField, 54, 28, 19, &R::Text5},
    {NumberField, 17, 31, 1, nullptr, &R::Number7},
    {NumberField, 54, 31, 1, nullptr, &R::Number8},
    {NumberField, 17, 34, 1, nullptr, &R::Number9},
    {NumberField, 54, 34, 1, nullptr, &R::Number10},
    {NumberField, 17, 37, 1, nullptr, &R::Number11},
    {CancelButton, 2, 41, 1, nullptr, nullptr, ""},
    {CaptionButton, 63, 41, 13, nullptr, nullptr, "SAVE UPDATE"},
}};

// Positions in Controls of the controls the form reacts to.
constexpr size_t SecondNumber = 6;  // number field 7, read at once into Number2
constexpr size_t ThirdNumber = 7;   // number field 8, read at once into Number3
constexpr size_t Male = 4;
constexpr size_t Female = 5;
constexpr size_t Cancel = 18;
constexpr size_t SaveUpdate = 19;

// The indices AddControl handed back, by position in Controls.
using ControlIds = std::array<int16_t, Controls.size()>;

void BuildForm(WindowHandle Window, const DataInputRecord& Record, ControlIds& Ids) {
  for (size_t I = 0; I < Controls.size(); ++I) {
    const FormControl& C = Controls[I];
    std::string Caption = C.Caption;
    if (C.Text) Caption = Record.*C.Text;
    if (C.Number) Caption = NumberToText(Record.*C.Number);
    AddControl(Window, C.Kind, Ids[I], C.Column, C.Row, C.Width, 1, Caption, false);
  }
}

// Frames, group titles, labels, the choice and the two blank output boxes.
// Drawn opaque, so the titles cut their frames' top edges and a shorter
// choice clears what a longer one left.
void DrawDecoration(WindowHandle Window, const std::string& Choice) {
  SetWindowTextOpaque(Window, true);
  WindowRectangle(Window, 3, 3, 604, 80, FrameColour);
  WindowRectangle(Window, 3, 91, 604, 192, FrameColour);
  WindowRectangle(Window, 3, 203, 604, 304, FrameColour);
  WindowWriteText(Window, 2, 1, "GENERAL");
  WindowWriteText(Window, 2, 12, "block 1");
  WindowWriteText(Window, 2, 26, "block 2");

  WindowWriteText(Window, 2, 3, "Output      :");
  WindowWriteText(Window, 16, 3, "      ");
  WindowRectangle(Window, 118, 13, 218, 26, FrameColour);
  for (int16_t Row : {6, 9}) {
    WindowWriteText(Window, 2, Row, "field       :");
    WindowWriteText(Window, 38, Row, "field          :");
  }

  WindowWriteText(Window, 2, 14, "field        :");
  WindowWriteText(Window, 17, 14, Choice);
  WindowRectangle(Window, 126, 101, 170, 114, FrameColour);

  for (int16_t Row : {17, 20, 23}) WindowWriteText(Window, 2, Row, "field        :");
  for (int16_t Row : {17, 20}) WindowWriteText(Window, 38, Row, "field      :");
  WindowWriteText(Window, 38, 23, "Output     :");
  WindowRectangle(Window, 398, 173, 466, 186, FrameColour);
  WindowWriteText(Window, 51, 23, "       ");

  for (int16_t Row : {28, 31, 34, 37}) WindowWriteText(Window, 2, Row, "field        :");
  for (int16_t Row : {28, 31, 34}) WindowWriteText(Window, 38, Row, "field         :");
}

// The accepted number of number field Index.
int16_t NumberOf(WindowHandle Window, int16_t Index) {
  int16_t Value = 0;
  std::string Text;
  GetControlData(Window, NumberField, Index, Value, Text);
  return Value;
}

// Every field into Record, texts in capitals, in the order of Controls.
void ReadFields(WindowHandle Window, const ControlIds& Ids, DataInputRecord& Record) {
  for (size_t I = 0; I < Controls.size(); ++I) {
    const FormControl& C = Controls[I];
    if (!C.Text && !C.Number) continue;
    int16_t Value = 0;
    std::string Text;
    GetControlData(Window, C.Kind, Ids[I], Value, Text);
    if (C.Text) Record.*C.Text = UpperCaseText(Text);
    if (C.Number) Record.*C.Number = Value;
  }
}

}  // namespace

DataInputRecord RunDataInputForm(DataInputRecord Record) {
  WindowHandle Window =
      CreateWindow(10, 10, 76, 42, FormTag, "Multiple Field Data Input", true, true, false, false);
  if (Window <= 0) return Record;  // no slot free: nothing to show
  ControlIds Ids{};
  BuildForm(Window, Record, Ids);
  CentreWindow(Window);
  DrawWindow(Window);
  DrawDecoration(Window, Record.Choice);

  for (;;) {
    if (PollEvents()) continue;
    if (WindowWasClosed(Window)) return Record;
    if (ControlWasClicked(Window, Ids[SecondNumber])) {
      Record.Number2 = NumberOf(Window, Ids[SecondNumber]);
      DrawDecoration(Window, Record.Choice);
    } else if (ControlWasClicked(Window, Ids[ThirdNumber])) {
      Record.Number3 = NumberOf(Window, Ids[ThirdNumber]);
      DrawDecoration(Window, Record.Choice);
    } else if (ControlWasClicked(Window, Ids[Male])) {
      Record.Choice = "MALE ";  // the space clears the fifth cell of "FEMAL"
      DrawDecoration(Window, Record.Choice);
    } else if (ControlWasClicked(Window, Ids[Female])) {
      Record.Choice = "FEMAL";
      DrawDecoration(Window, Record.Choice);
    } else if (ControlWasClicked(Window, Ids[Cancel])) {
      CloseHitWindow(true);
      return Record;
    } else if (ControlWasClicked(Window, Ids[SaveUpdate])) {
      ReadFields(Window, Ids, Record);
      CloseHitWindow(true);
      return Record;
    }
  }
}

}  // namespace dravo
