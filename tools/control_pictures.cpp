// Draws one small window per control kind on the headless host and writes
// each window, cropped and at 1:1, as a palette PNG: the pictures of the
// guide's "Control kinds" table. A light grey dot marks the top-left pixel of
// every text cell of the client area, drawn over the controls, so a picture
// shows which cells a control's box covers.
//
// Regenerate: cmake --build build --target dravo_control_pictures &&
//   build/dravo_control_pictures docs/controls
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "dravo/controls/control_registry.h"
#include "dravo/controls/event_loop.h"
#include "dravo/controls/menus.h"
#include "dravo/graphics/graph.h"
#include "dravo/graphics/png_file.h"
#include "dravo/hosts/host_headless.h"
#include "dravo/machine/dos_files.h"
#include "dravo/machine/host.h"
#include "dravo/machine/machine.h"
#include "dravo/startup/startup.h"
#include "dravo/windows/window_close.h"
#include "dravo/windows/window_draw.h"
#include "dravo/windows/windows.h"

using namespace dravo;

namespace {

constexpr int GridColour = 7;       // light grey
constexpr int HitBoxColour = 11;    // light cyan
constexpr int16_t FirstColumn = 3;  // every control starts at cell (3, 3)
constexpr int16_t FirstRow = 3;

// One control of a picture; the AddControl arguments after Kind and Id.
struct Control {
  int16_t Kind = 0;
  int16_t Column = FirstColumn, Row = FirstRow, Width = 0, Height = 0;
  std::string Caption;
  bool Selected = false;
};

// One picture: a window of Cols x Rows cells with its controls and, for a
// menu, its items (the numbers of the items shown marked, from 1).
struct Picture {
  std::string File, Title;
  int16_t Cols = 0, Rows = 0;
  std::vector<Control> Controls;
  std::vector<std::string> Items;
  std::vector<int> MarkedItems;
};

const std::vector<std::string> ThreeItems = {"One", "Two", "Three"};
const std::vector<std::string> SixItems = {"One", "Two", "Three", "Four", "Five", "Six"};

// The pictures: the arguments are the ones the guide's table names.
std::vector<Picture> Pictures() {
  return {
      {"ok_button.png", "OkButton", 13, 4, {{OkButton, 3, 3, 0, 0, ""}}, {}, {}},
      {"cancel_button.png", "CancelButton", 13, 4, {{CancelButton, 3, 3, 0, 0, ""}}, {}, {}},
      {"help_button.png", "HelpButton", 13, 4, {{HelpButton, 3, 3, 0, 0, ""}}, {}, {}},
      {"caption_button.png",
       "CaptionButton",
       14,
       5,
       {{CaptionButton, 3, 3, 9, 2, "PRINT"}},
       {},
       {}},
      {"hot_area.png", "HotArea", 14, 5, {{HotArea, 3, 3, 9, 2, "unseen"}}, {}, {}},
      {"text_field.png", "TextField", 14, 4, {{TextField, 3, 3, 8, 1, "Paper"}}, {}, {}},
      {"number_field.png", "NumberField", 13, 4, {{NumberField, 3, 3, 0, 0, "1234"}}, {}, {}},
      {"toggle_button.png",
       "ToggleButton",
       13,
       4,
       {{ToggleButton, 3, 3, 1, 1, "off", false}, {ToggleButton, 7, 3, 1, 1, "on", true}},
       {},
       {}},
      {"scroll_arrows.png",
       "Scroll arrows",
       14,
       4,
       {{ScrollUpArrow, 3, 3, 1, 1, ""}, {ScrollDownArrow, 7, 3, 1, 1, ""}},
       {},
       {}},
      {"fixed_menu.png", "FixedMenu", 15, 8, {{FixedMenu, 3, 3, 10, 3, "FIXED"}}, ThreeItems, {}},
      {"multi_select_menu.png",
       "MultiSelectMenu",
       15,
       8,
       {{MultiSelectMenu, 3, 3, 10, 3, "MULTI"}},
       ThreeItems,
       {1, 3}},
      {"dynamic_menu.png",
       "DynamicMenu",
       17,
       10,
       {{DynamicMenu, 3, 3, 10, 4, "DYNAMIC"}},
       SixItems,
       {}},
  };
}

// A dot on the top-left pixel of every cell of the client area.
void DrawCellGrid(const WindowRecord& W) {
  for (int Row = 1; Row <= W.Rows + 1; ++Row)
    for (int Column = 1; Column <= W.Cols + 1; ++Column)
      platform::PutPixel(CellLeft(W, Column), CellTop(W, Row), GridColour);
}

// A hot area draws nothing: the picture outlines where it is hit.
void DrawHitBoxes(const WindowRecord& W) {
  platform::SetColor(HitBoxColour);
  for (int16_t I = 1; I <= W.ControlCount; ++I)
    if (W.Controls[I].Kind == HotArea) {
      const ControlBox Box = ControlHitBox(W, W.Controls[I]);
      platform::Rectangle(Box.Left, Box.Top, Box.Right, Box.Bottom);
    }
}

bool WriteWindow(const WindowRecord& W, const std::string& Path, std::string& Error) {
  const Rect Whole = WholeWindowRect(W);
  const platform::Framebuffer Screen = platform::Screen();
  const int Width = Whole.Right - Whole.Left + 1, Height = Whole.Bottom - Whole.Top + 1;
  std::vector<uint8_t> Pixels;
  for (int Y = Whole.Top; Y <= Whole.Bottom; ++Y)
    for (int X = Whole.Left; X <= Whole.Right; ++X)
      Pixels.push_back(Screen.Pixels[Y * Screen.Width + X]);
  return platform::WritePalettePng(Path, Width, Height, Pixels.data(), platform::Palette, Error);
}

bool DrawPicture(const Picture& P, const std::filesystem::path& Directory) {
  WindowHandle Window = CreateWindow(40, 40, P.Cols, P.Rows, 1, P.Title, true, false, false, false);
  if (Window <= 0) return false;
  for (const Control& C : P.Controls) {
    int16_t Id = 0;
    const int16_t Index =
        AddControl(Window, C.Kind, Id, C.Column, C.Row, C.Width, C.Height, C.Caption, C.Selected);
    for (const std::string& Item : P.Items) AddMenuItem(Window, C.Kind, Id, Item);
    int Number = 1;
    for (MenuItem* Item = ControlAt(Window, Index)->FirstItem; Item != nullptr;
         Item = Item->Next, ++Number)
      for (int Marked : P.MarkedItems) Item->Marked = Item->Marked || Marked == Number;
  }
  DrawWindow(Window);
  const WindowRecord& W = *WindowAt(Window);
  platform::SetViewPort(0, 0, ScreenMaxX, ScreenMaxY, true);
  DrawHitBoxes(W);
  DrawCellGrid(W);
  std::string Error;
  const bool Written = WriteWindow(W, (Directory / P.File).string(), Error);
  if (!Written) std::cerr << "dravo_control_pictures: " << Error << "\n";
  CloseWindow(Window);
  return Written;
}

int DrawAll(const std::filesystem::path& Directory) {
  StartUp();
  for (const Picture& P : Pictures())
    if (!DrawPicture(P, Directory)) return 1;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: dravo_control_pictures DIRECTORY\n";
    return 64;
  }
  const std::filesystem::path Directory = argv[1];
  std::error_code Failed;
  std::filesystem::create_directories(Directory, Failed);
  platform::HeadlessHost Host;
  platform::SetHost(&Host);
  std::string Error;
  if (!platform::SetupDrives(Error)) {  // C: holds the windows' swap files
    std::cerr << "dravo_control_pictures: " << Error << "\n";
    platform::SetHost(nullptr);
    return 1;
  }
  int Status = 1;
  try {
    Status = DrawAll(Directory);
    platform::RunExitProcedures();  // graphics off
  } catch (const platform::ProgramEnded&) {
    std::cerr << "dravo_control_pictures: the program ended early\n";
  }
  platform::ReleaseDrives();
  platform::SetHost(nullptr);
  return Status;
}
