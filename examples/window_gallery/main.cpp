// The window gallery: opens three windows that show what a window can hold
// (title bar, close box and title-bar boxes, text, shapes, the inactive
// look), takes a screenshot and closes them again; then a window of controls
// runs its own event loop until OK (or its close box) ends it, and the
// program prints what the user left in the controls.
//
//   window_gallery --headless --shots DIR   a script fills in the controls,
//                                           writes DIR/gallery.png and
//                                           DIR/controls.png
//   window_gallery                          a real window; a key ends the
//                                           gallery, OK ends the controls
//                                           window, closing the window ends it
// (window_gallery --help lists the launcher's other options.)
#include <dravo/window.h>  // the whole toolkit, the launcher and the window

#include <iostream>
#include <string>
#include <vector>

using namespace dravo;

namespace {

// The palette colours this program uses.
constexpr int16_t Black = 0, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6, LightGrey = 7,
                  LightGreen = 10, LightCyan = 11, LightRed = 12, Yellow = 14, White = 15;

// A window of text: transparent and opaque, in several colours.
WindowHandle OpenTextWindow() {
  // A fixed place, a close box and the two title-bar boxes.
  WindowHandle W = CreateWindow(24, 40, 44, 12, 1, "Text", true, true, true, false);
  DrawWindow(W);
  int16_t Fore = 0, Back = 0;
  GetWindowTextColours(W, Fore, Back);  // white on blue, from the template

  SetWindowTextOpaque(W, false);
  WindowWriteText(W, 2, 2, "Transparent text in the window's colours");
  WindowBar(W, 8, 28, 180, 44, Green);  // transparent text lets this show through
  WindowWriteText(W, 2, 5, "over a green bar");
  SetWindowTextColours(W, Yellow, Back);
  WindowWriteText(W, 2, 7, "Yellow, ");
  SetWindowTextColours(W, LightRed, Back);
  WindowWriteText(W, 10, 7, "light red, ");
  SetWindowTextColours(W, LightCyan, Back);
  WindowWriteText(W, 21, 7, "light cyan");

  // Opaque text paints each cell in the back colour first.
  SetWindowTextOpaque(W, true);
  SetWindowTextColours(W, Black, LightGrey);
  WindowWriteText(W, 2, 9, "Opaque: black on light grey");
  SetWindowTextColours(W, Yellow, Red);
  WindowWriteText(W, 2, 11, "Opaque: yellow on red");
  WindowCellFrame(W, 1, 10, 30, 12, White);  // a frame through the middle of cells round it

  SetWindowTextColours(W, Fore, Back);  // the back colour also fills the window on redraws
  return W;
}

// A window of shapes, put by PlaceWindow in the first free part of the screen.
WindowHandle OpenShapesWindow() {
  WindowHandle W = CreateWindow(0, 0, 36, 12, 2, "Shapes", true, true, false, false);
  if (!PlaceWindow(W)) CentreWindow(W);
  DrawWindow(W);
  WindowRectangle(W, 8, 8, 88, 88, Yellow);
  WindowLine(W, 8, 8, 88, 88, Yellow);
  WindowLine(W, 8, 88, 88, 8, Yellow);
  WindowEllipse(W, 148, 48, 0, 360, 40, 30, White);
  WindowFloodFill(W, 148, 48, Magenta, White);  // fills the ellipse up to its outline
  WindowBar(W, 208, 16, 280, 40, Cyan);
  WindowBar(W, 224, 48, 280, 88, Brown);
  WindowLine(W, -20, 94, 400, 94, LightGreen);  // clipped to the client area at both ends
  return W;
}

// A window without boxes in the middle of the screen, shown inactive.
WindowHandle OpenInactiveWindow() {
  WindowHandle W = CreateWindow(0, 0, 40, 5, 3, "Inactive window", true, false, false, false);
  CentreWindow(W);
  DrawWindow(W);
  WindowWriteText(W, 2, 2, "SetWindowActive(W, false) greys the");
  WindowWriteText(W, 2, 4, "title bar and keeps the client area.");
  SetWindowActive(W, false);
  return W;
}

// The controls of the second screen, by the indices AddControl gave them.
struct ControlsScreen {
  WindowHandle Window = 0;
  int16_t Ok = 0, Name = 0, Count = 0, Sound = 0, Colour = 0;
};

ControlsScreen OpenControlsWindow() {
  ControlsScreen S;
  S.Window = CreateWindow(0, 0, 44, 14, 4, "Controls", true, true, false, false);
  AddControl(S.Window, TextField, S.Name, 10, 2, 20, 1, "Dravo", false);
  AddControl(S.Window, NumberField, S.Count, 10, 4, 0, 0, "12", false);
  AddControl(S.Window, ToggleButton, S.Sound, 10, 6, 1, 1, "", true);
  AddControl(S.Window, FixedMenu, S.Colour, 32, 2, 10, 4, "COLOUR", false);
  for (const char* Item : {"Red", "Green", "Blue", "Yellow"})
    AddMenuItem(S.Window, FixedMenu, S.Colour, Item);
  AddControl(S.Window, OkButton, S.Ok, 34, 13, 0, 0, "", false);
  CentreWindow(S.Window);
  DrawWindow(S.Window);
  SetWindowTextOpaque(S.Window, false);
  WindowWriteText(S.Window, 2, 2, "Name");
  WindowWriteText(S.Window, 2, 4, "Count");
  WindowWriteText(S.Window, 2, 6, "Sound");
  WindowWriteText(S.Window, 2, 10, "Click a field, type, ENTER.");
  return S;
}

// The script that fills in the controls window headless: the pointer goes
// to the middle of a control's first cell and clicks.
std::string ControlsScript(const ControlsScreen& S) {
  const WindowRecord& W = *WindowAt(S.Window);
  auto Click = [&](int Column, int Row) {
    return "move " + std::to_string(CellLeft(W, Column) + 4) + " " +
           std::to_string(CellTop(W, Row) + 4) + "\nclick\n";
  };
  return Click(12, 2) + "key BACKSPACE\ntype Gallery\nkey ENTER\n" +  // name: DravGallery
         Click(11, 4) + "type 3\nkey ENTER\n" +                       // count: 123
         Click(10, 6) +                                               // sound off
         Click(34, 6) +                                               // the third colour
         "wait 2\nshot controls\n" + Click(37, 13);
}

// The controls window's own loop: one event-loop step at a time until OK
// or the close box; then what the controls hold.
void RunControlsWindow(platform::HeadlessHost* Headless) {
  ControlsScreen S = OpenControlsWindow();
  if (Headless) {
    std::vector<platform::ScriptCommand> Script;
    platform::ScriptError Error;
    platform::ParseScript(ControlsScript(S), Script, Error);
    Headless->SetScript(std::move(Script));
  }
  for (;;) {
    if (PollEvents()) continue;
    if (WindowWasClosed(S.Window)) break;
    if (ControlWasClicked(S.Window, S.Ok)) break;
  }
  int16_t Count = 0, Sound = 0, Pick = 0;
  std::string Name, Ignored, Colour;
  GetControlData(S.Window, TextField, S.Name, Count, Name);
  GetControlData(S.Window, NumberField, S.Count, Count, Ignored);
  GetControlData(S.Window, ToggleButton, S.Sound, Sound, Ignored);
  GetMenuChoice(S.Window, FixedMenu, S.Colour, Pick, Colour);
  if (S.Window != 0) CloseHitWindow(true);
  std::cout << "name=" << Name << " count=" << Count << " sound=" << Sound << " colour=" << Colour
            << "\n";
}

// Start-up, the gallery, the wait, and the windows closed in reverse order.
int RunGallery() {
  StartUp();  // graphics (800x600), the window manager, the mouse
  WindowHandle Windows[] = {OpenTextWindow(), OpenShapesWindow(), OpenInactiveWindow()};
  platform::HeadlessHost* Headless = LaunchedHeadlessHost();  // nullptr in the window
  if (Headless) {
    // A script runs from when it is set, so set it only now: start-up has
    // already spent virtual time on the environment screen. The shot is
    // taken while ReadKey waits; the ESC then ends the wait.
    std::vector<platform::ScriptCommand> Script;
    platform::ScriptError Error;
    platform::ParseScript("wait 2\nshot gallery\nkey ESC\n", Script, Error);
    Headless->SetScript(std::move(Script));
  }
  platform::ReadKey();  // closing the real window ends the program here instead
  for (int I = 2; I >= 0; --I) CloseWindow(Windows[I]);
  SetDragEnabled(true);
  RunControlsWindow(Headless);
  return 0;
}

}  // namespace

// The launcher chooses the host, sets up the drives (C: holds the windows'
// swap files: a private directory by default) and runs the exit procedures
// however the program ends.
int main(int argc, char** argv) {
  Program Gallery;
  Gallery.Name = "window_gallery";
  Gallery.Summary = "Shows what a window can hold, then a window of controls.";
  Gallery.Main = RunGallery;
  return RunProgram(argc, argv, Gallery);
}
