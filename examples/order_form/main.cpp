// The order form: one window with a text field, a number field, a menu and
// three buttons. PRINT sends the order to the printer, SAVE writes it to
// D:\ORDER.TXT, OK ends the program, which prints what the controls hold. A
// printer or disk fault is put to the user in the error dialog (RETRY or
// CANCEL).
//
//   order_form --headless --shots DIR --drive D=DIR --printer DIR/lpt1.txt
//       headless: a script fills in the form, makes the printer and the disk
//       fail once each and answers RETRY; DIR receives the screenshots, the
//       printed page (lpt1.txt) and ORDER.TXT
//   order_form
//       the same screen in a real window
#include <dravo/window.h>

#include <iostream>
#include <string>
#include <vector>

using namespace dravo;

namespace {

// The form's window and its controls, by the indices AddControl gave them.
struct OrderForm {
  WindowHandle Window = 0;
  int16_t Item = 0, Count = 0, Colour = 0, Print = 0, Save = 0, Ok = 0;
};

OrderForm OpenOrderForm() {
  OrderForm F;
  F.Window = CreateWindow(0, 0, 40, 12, 1, "Order", true, true, false, false);
  AddControl(F.Window, TextField, F.Item, 9, 2, 16, 1, "Paper", false);
  AddControl(F.Window, NumberField, F.Count, 9, 4, 0, 0, "1", false);
  AddControl(F.Window, FixedMenu, F.Colour, 28, 2, 10, 3, "COLOUR", false);
  for (const char* Item : {"White", "Blue", "Red"})
    AddMenuItem(F.Window, FixedMenu, F.Colour, Item);
  AddControl(F.Window, CaptionButton, F.Print, 2, 11, 7, 1, "PRINT", false);
  AddControl(F.Window, CaptionButton, F.Save, 12, 11, 6, 1, "SAVE", false);
  AddControl(F.Window, OkButton, F.Ok, 32, 11, 0, 0, "", false);
  CentreWindow(F.Window);
  DrawWindow(F.Window);
  SetWindowTextOpaque(F.Window, false);
  WindowWriteText(F.Window, 2, 2, "Item");
  WindowWriteText(F.Window, 2, 4, "Count");
  return F;
}

// What the form holds, as text lines.
std::vector<std::string> OrderLines(const OrderForm& F) {
  int16_t Count = 0, Pick = 0;
  std::string Item, Ignored, Colour;
  GetControlData(F.Window, TextField, F.Item, Count, Item);
  GetControlData(F.Window, NumberField, F.Count, Count, Ignored);
  GetMenuChoice(F.Window, FixedMenu, F.Colour, Pick, Colour);
  return {"ORDER", "Item:   " + Item, "Count:  " + std::to_string(Count), "Colour: " + Colour};
}

// The order on a page of its own: window text written while print capture
// is on fills the page by column and row. A printer fault opens the error
// dialog from SendPrintPage itself.
void PrintOrder(const OrderForm& F) {
  const std::vector<std::string> Lines = OrderLines(F);
  PreparePrintPage(30, static_cast<int16_t>(Lines.size()));
  SetPrintCapture(true);
  for (size_t I = 0; I < Lines.size(); ++I)
    WindowWriteText(F.Window, 1, static_cast<int16_t>(I + 1), Lines[I]);
  SendPrintPage();
}

// Writes the order to D:\ORDER.TXT; a failed step is put to the user, and
// RETRY starts the file again (counted in Retries). Returns whether the file
// was written.
bool SaveOrder(const OrderForm& F, int& Retries) {
  std::string Text;
  for (const std::string& Line : OrderLines(F)) Text += Line + "\r\n";
  for (;;) {
    platform::DosFile File;
    size_t Done = 0;
    int Result = platform::DosCreate(File, "D:\\ORDER.TXT");
    if (Result == 0) Result = platform::DosBlockWrite(File, Text.data(), Text.size(), Done);
    if (File.Handle >= 0 && platform::DosClose(File) != 0 && Result == 0) Result = 1;
    if (Result == 0 && Done == Text.size()) return true;
    ErrorLine1 = ErrorMessageLine("Disk Error");
    ErrorLine2 = ErrorMessageLine("Cannot write ORDER.TXT");
    int16_t Choice = 0;
    ErrorControl(Choice, true, true);  // 1 RETRY, 2 CANCEL
    if (Choice != 1) return false;
    ++Retries;
  }
}

// The middle of a control's first cell on the screen, as a script's move.
std::string MoveTo(const WindowRecord& W, int Column, int Row) {
  return "move " + std::to_string(CellLeft(W, Column) + 4) + " " +
         std::to_string(CellTop(W, Row) + 4) + "\n";
}

// The headless script: fill in the form, PRINT with one printer fault and
// SAVE with one disk fault, each answered RETRY in the error dialog, then OK.
std::string OrderScript(const OrderForm& F) {
  const WindowRecord& W = *WindowAt(F.Window);
  // The error dialog is a centred window of 30 x 6 cells with RETRY in
  // column 2 of row 5.
  WindowRecord Dialog;
  Dialog.X = static_cast<int16_t>(ScreenMaxX / 2 - ((30 + 2) * CharWidth) / 2);
  Dialog.Y = static_cast<int16_t>(ScreenMaxY / 2 - ((6 + 2) * CharHeight) / 2);
  const std::string Retry = MoveTo(Dialog, 3, 5) + "click\n";
  return MoveTo(W, 10, 2) + "click\n" + "key END\ntype s\nkey ENTER\n" +   // Papers
         MoveTo(W, 9, 4) + "click\nkey BACKSPACE\ntype 12\nkey ENTER\n" +  // 12
         MoveTo(W, 30, 5) + "click\n" +                                    // Blue
         "wait 2\nshot order\n" +                                          //
         "fail printer 1\n" + MoveTo(W, 3, 11) + "click\nwait 10\nshot printer-error\n" +
         Retry +  //
         "fail disk create 1\n" + MoveTo(W, 13, 11) + "click\nwait 10\nshot disk-error\n" +
         Retry +  //
         MoveTo(W, 33, 11) + "click\n";
}

// Start-up and the form's own event loop: one step at a time until OK or
// the close box.
int RunOrderForm() {
  StartUp();  // graphics (800x600), the window manager, the mouse
  SetDragEnabled(true);
  OrderForm F = OpenOrderForm();
  if (platform::HeadlessHost* Headless = LaunchedHeadlessHost()) {
    std::vector<platform::ScriptCommand> Script;
    platform::ScriptError Error;
    if (!platform::ParseScript(OrderScript(F), Script, Error)) {
      std::cerr << "order_form: script line " << Error.Line << ": " << Error.Reason << "\n";
      return ExitUsage;
    }
    Headless->SetScript(std::move(Script));
  }
  bool Saved = false;
  int Retries = 0;
  for (;;) {
    if (PollEvents()) continue;  // true: no click was dispatched this step
    if (WindowWasClosed(F.Window)) break;
    if (ControlWasClicked(F.Window, F.Print)) PrintOrder(F);
    if (ControlWasClicked(F.Window, F.Save)) Saved = SaveOrder(F, Retries);
    if (ControlWasClicked(F.Window, F.Ok)) break;
  }
  if (F.Window != 0) {
    for (const std::string& Line : OrderLines(F)) std::cout << Line << "\n";
    CloseHitWindow(true);
  }
  std::cout << (Saved ? "saved" : "not saved") << " after " << Retries << " retries\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Program Form;
  Form.Name = "order_form";
  Form.Summary = "An order form: PRINT prints the order, SAVE writes D:\\ORDER.TXT, OK ends.";
  Form.Main = RunOrderForm;
  return RunProgram(argc, argv, Form);
}
