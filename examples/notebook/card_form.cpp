// The card form: fields filled from a card and read back into it.
#include "card_form.h"

#include <string>
#include <vector>

namespace notebook {

using namespace dravo;

namespace {

constexpr int16_t FormTag = 2;
constexpr int16_t FieldColumn = 9;
constexpr int16_t FormCols = 46;
constexpr int16_t LongRow = 10;  // where the form says a card is longer than shown

// The labels, one per field row, and the printed page's lines.
constexpr const char* NameLabel = "Name:";
constexpr const char* PhoneLabel = "Phone:";
constexpr const char* AgeLabel = "Age:";
constexpr const char* NoteLabel = "Note:";

// The card as the page prints it: a label column, then the field.
std::vector<std::string> CardLines(const Card& C) {
  auto Line = [](const char* Label, const std::string& Text) {
    std::string L = Label;
    L.resize(FieldColumn - 2, ' ');
    return L + Text;
  };
  return {Line(NameLabel, ShownText(C.Name, NameMax)),
          Line(PhoneLabel, ShownText(C.Phone, PhoneMax)), Line(AgeLabel, std::to_string(C.Age)),
          Line(NoteLabel, ShownText(C.Note, NoteMax))};
}

// After an edit of the text field Index that shows Text cut to Max: the
// field's accepted text replaces Text unless it is still what was shown, so
// that an untouched long field keeps every byte. True when Text changed.
bool TakeText(const CardForm& F, int16_t Index, size_t Max, std::string& Text) {
  int16_t Value = 0;
  std::string Accepted;
  GetControlData(F.Window, TextField, Index, Value, Accepted);
  if (Accepted == ShownText(Text, Max)) return false;
  Text = Accepted;
  return true;
}

}  // namespace

CardForm OpenCardForm() {
  CardForm F;
  F.Window = CreateWindow(272, 8, FormCols, 13, FormTag, "Card", true, false, false, false);
  AddControl(F.Window, TextField, F.Name, FieldColumn, 2, NameMax, 1, "", false);
  AddControl(F.Window, TextField, F.Phone, FieldColumn, 4, PhoneMax, 1, "", false);
  AddControl(F.Window, NumberField, F.Age, FieldColumn, 6, 0, 0, "0", false);
  AddControl(F.Window, TextField, F.Note, FieldColumn, 8, NoteMax, 1, "", false);
  AddControl(F.Window, CaptionButton, F.Print, 2, 12, 7, 1, "PRINT", false);
  AddControl(F.Window, CaptionButton, F.Delete, 12, 12, 8, 1, "DELETE", false);
  DrawWindow(F.Window);
  SetWindowTextOpaque(F.Window, false);
  WindowWriteText(F.Window, 2, 2, NameLabel);
  WindowWriteText(F.Window, 2, 4, PhoneLabel);
  WindowWriteText(F.Window, 2, 6, AgeLabel);
  WindowWriteText(F.Window, 2, 8, NoteLabel);
  ShowCard(F, nullptr);
  return F;
}

void ShowCard(const CardForm& F, const Card* C) {
  const Card Empty;
  const Card& Shown = C != nullptr ? *C : Empty;
  std::string Long = LongerThanShown(Shown) ? "Longer than shown: kept whole" : "";
  Long.resize(FormCols - 2, ' ');  // spaces clear the line of the card before
  SetWindowTextOpaque(F.Window, true);
  WindowWriteText(F.Window, 2, LongRow, Long);
  for (int16_t Index : {F.Name, F.Phone, F.Age, F.Note, F.Print, F.Delete})
    SetControlEnabled(F.Window, Index, C != nullptr);
  // Each field is drawn as it is set; the buttons, enabled or not, after.
  SetFieldText(F.Window, F.Name, ShownText(Shown.Name, NameMax));
  SetFieldText(F.Window, F.Phone, ShownText(Shown.Phone, PhoneMax));
  SetFieldValue(F.Window, F.Age, Shown.Age);
  SetFieldText(F.Window, F.Note, ShownText(Shown.Note, NoteMax));
  DrawControl(F.Window, F.Print);
  DrawControl(F.Window, F.Delete);
}

bool TakeFieldEdit(const CardForm& F, Card& C) {
  if (ControlWasClicked(F.Window, F.Name)) return TakeText(F, F.Name, NameMax, C.Name);
  if (ControlWasClicked(F.Window, F.Phone)) return TakeText(F, F.Phone, PhoneMax, C.Phone);
  if (ControlWasClicked(F.Window, F.Note)) return TakeText(F, F.Note, NoteMax, C.Note);
  if (!ControlWasClicked(F.Window, F.Age)) return false;
  int16_t Age = 0;
  std::string Text;
  GetControlData(F.Window, NumberField, F.Age, Age, Text);
  if (Age == C.Age) return false;
  C.Age = Age;
  return true;
}

void PrintCard(const CardForm& F, const Card& C) {
  const std::vector<std::string> Lines = CardLines(C);
  PreparePrintPage(static_cast<int16_t>(FieldColumn - 2 + NoteMax),
                   static_cast<int16_t>(Lines.size()));
  SetPrintCapture(true);
  for (size_t I = 0; I < Lines.size(); ++I)
    WindowWriteText(F.Window, 1, static_cast<int16_t>(I + 1), Lines[I]);
  SendPrintPage();
}

}  // namespace notebook
