// Menus: the item list, drawing, and the handlers for clicks on rows and on
// a dynamic menu's scroll arrows.
#include "dravo/controls/menus.h"

#include <algorithm>
#include <new>

#include "dravo/controls/buttons.h"
#include "dravo/controls/control_registry.h"
#include "dravo/controls/controls.h"
#include "dravo/draw/window_shapes.h"
#include "dravo/draw/window_text.h"
#include "dravo/graphics/graph.h"
#include "dravo/machine/cp437.h"
#include "dravo/pointer/pointer.h"
#include "dravo/startup/startup.h"

namespace dravo {

namespace {

constexpr size_t ItemTextMax = 60;
constexpr int TitleRulePixels = 12;  // the line under the title, whatever the font

// The menu (Kind, Id) of an open window, or nullptr.
ControlRecord* FindMenu(WindowHandle Window, int16_t Kind, int16_t Id) {
  int16_t Index = 0;
  return FindControl(Window, Kind, Id, Index) ? ControlAt(Window, Index) : nullptr;
}

}  // namespace

void AddMenuItem(WindowHandle Window, int16_t Kind, int16_t Id, std::string Text) {
  Text = CutText(std::move(Text), ItemTextMax);
  ControlRecord* Menu = FindMenu(Window, Kind, Id);
  if (Menu == nullptr) return;
  // An item that cannot be had is not added; nothing else changes.
  MenuItem* Item = new (std::nothrow) MenuItem;
  if (Item == nullptr) return;
  Item->Text = std::move(Text);
  if (Menu->FirstItem == nullptr) {
    // The first item of an empty menu: nothing is picked.
    Menu->FirstItem = Menu->TopItem = Menu->LastItem = Item;
    Menu->SelectedItem = nullptr;
    Menu->Value = 0;
  } else {
    Item->Prev = Menu->LastItem;
    Menu->LastItem->Next = Item;
    Menu->LastItem = Item;
  }
}

void ClearMenuItems(WindowHandle Window, int16_t Index) {
  ControlRecord* Menu = ControlAt(Window, Index);
  if (Window <= 0 || Index <= 0 || Menu == nullptr) return;
  while (Menu->FirstItem != nullptr) {
    MenuItem* Next = Menu->FirstItem->Next;
    delete Menu->FirstItem;
    Menu->FirstItem = Next;
  }
  Menu->SelectedItem = Menu->TopItem = Menu->LastItem = nullptr;
}

bool GetMenuChoice(WindowHandle Window, int16_t Kind, int16_t Id, int16_t& Value,
                   std::string& Text) {
  const ControlRecord* Menu = FindMenu(Window, Kind, Id);
  if (Menu != nullptr && Menu->SelectedItem != nullptr) {
    Value = Menu->Value;
    Text = Menu->SelectedItem->Text;
    return true;
  }
  Value = 0;
  Text.clear();
  return false;
}

bool GetMarkedItems(WindowHandle Window, int16_t Kind, int16_t Id, std::vector<MarkedItem>& Items) {
  Items.clear();
  const ControlRecord* Menu = FindMenu(Window, Kind, Id);
  if (Menu == nullptr) return false;
  int Position = 1;
  for (const MenuItem* Item = Menu->FirstItem; Item != nullptr; Item = Item->Next, ++Position)
    if (Item->Marked) Items.push_back(MarkedItem{Position, Item->Text});
  return true;
}

void DrawMenu(WindowHandle Window, int16_t Index, bool VisibleRowsOnly) {
  const WindowRecord* W = WindowAt(Window);
  const ControlRecord* Menu = ControlAt(Window, Index);
  if (Window <= 0 || W == nullptr || Menu == nullptr) return;
  const ControlBox Box = ControlPixelBox(*Menu);
  const int TitleRule = (Menu->Top - 1) * CharHeight + TitleRulePixels;
  platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);
  platform::SetFillStyle(platform::SolidFill, W->BackColour);
  platform::Bar(Box.Left, Box.Top, Box.Right, Box.Bottom);
  platform::SetFillStyle(platform::SolidFill,
                         Menu->Enabled ? W->ControlFaceColour : InactiveTitleBarColour);
  platform::Bar(Box.Left, Box.Top, Box.Right, TitleRule);
  platform::SetColor(W->ControlFrameColour);
  platform::Rectangle(Box.Left, Box.Top, Box.Right, Box.Bottom);
  platform::Line(Box.Left, TitleRule, Box.Right, TitleRule);
  const int Column = (Menu->Left + Menu->Right) / 2 - static_cast<int>(Menu->Caption.size()) / 2;
  SetWindowTextOpaque(Window, false);
  WindowWriteText(Window, static_cast<int16_t>(Column), Menu->Top, Menu->Caption);
  SetWindowTextOpaque(Window, true);
  DrawMenuItems(Window, Index, VisibleRowsOnly);
}

void DrawMenuItems(WindowHandle Window, int16_t Index, bool VisibleRowsOnly) {
  const ControlRecord* Menu = ControlAt(Window, Index);
  if (Window <= 0 || Menu == nullptr) return;
  SetWindowTextOpaque(Window, true);
  int16_t Fore = 0, Back = 0;
  GetWindowTextColours(Window, Fore, Back);
  const int Rows = MenuItemRows(*Menu);
  int Row = Menu->Top + 2;
  int I = 1;
  for (const MenuItem* Item = Menu->TopItem; Item != nullptr;) {
    SetWindowTextColours(Window, Fore, Back);
    // The picked row is not shown right after a click on a multi-select
    // menu: only its marks are.
    const bool Picked = I == Menu->Value && HitControlKind != MultiSelectMenu;
    if (Picked || Item->Marked)
      SetWindowTextColours(Window, ActiveTitleTextColour, ActiveTitleBarColour);
    WindowWriteText(Window, static_cast<int16_t>(Menu->Left + 1), static_cast<int16_t>(Row),
                    Item->Text);
    Item = Item->Next;
    if (VisibleRowsOnly && I == Rows) break;
    ++Row;
    ++I;
  }
  SetWindowTextColours(Window, Fore, Back);
}

int MenuItemRows(const ControlRecord& Menu) {
  return Menu.Bottom - (Menu.Top + 2);
}

namespace {

// The item area: from two rows below the menu's top (less the three pixel
// lines above the first row) to just above its bottom frame.
ControlBox MenuItemArea(const WindowRecord& W, const ControlRecord& Menu) {
  return ControlBox{CellLeft(W, Menu.Left) - 1, CellTop(W, Menu.Top) - 3 + 2 * CharHeight,
                    CellLeft(W, Menu.Right) + 1, CellTop(W, Menu.Bottom) - 2};
}

// The line rows are counted from: a click at RowBase + CharHeight * (R + 1)
// and the CharHeight - 1 lines below it picks row R.
int MenuRowBase(const WindowRecord& W, const ControlRecord& Menu) {
  return CellTop(W, Menu.Top) - 1;
}

}  // namespace

ControlBox MenuRowHitBox(const WindowRecord& W, const ControlRecord& Menu, int Row) {
  ControlBox Box = MenuItemArea(W, Menu);
  const int Base = MenuRowBase(W, Menu);
  // The first and last rows also take the area's lines the count clamps to them.
  if (Row > 1) Box.Top = std::max(Box.Top, Base + CharHeight * (Row + 1));
  if (Row < MenuItemRows(Menu))
    Box.Bottom = std::min(Box.Bottom, Base + CharHeight * (Row + 2) - 1);
  return Box;
}

void MenuClick() {
  if (HitControlKind != FixedMenu && HitControlKind != DynamicMenu &&
      HitControlKind != MultiSelectMenu)
    return;
  const bool VisibleRowsOnly = HitControlKind == DynamicMenu;
  const WindowRecord* W = WindowAt(HitWindow);
  ControlRecord* Menu = ControlAt(HitWindow, HitControl);
  if (HitWindow <= 0 || W == nullptr || Menu == nullptr) return;
  const ControlBox Area = MenuItemArea(*W, *Menu);
  if (!PointInRect(Area.Left, Area.Top, Area.Right, Area.Bottom)) return;
  int Row = (MouseY - MenuRowBase(*W, *Menu) - CharHeight) / CharHeight;
  Row = std::min(Row, MenuItemRows(*Menu));
  Row = std::max(Row, 1);
  int16_t Picked = static_cast<int16_t>(Row);
  SelectMenuRow(Picked, HitWindow, HitControl);
  Menu->Value = Picked;
  DrawMenuItems(HitWindow, HitControl, VisibleRowsOnly);
}

void SelectMenuRow(int16_t& Row, WindowHandle Window, int16_t Index) {
  ControlRecord* Menu = ControlAt(Window, Index);
  if (Menu == nullptr) return;
  MenuItem* Item = Menu->TopItem;
  for (int I = 1; I < Row && Item != nullptr; ++I) Item = Item->Next;
  if (Item == nullptr) {
    Row = 0;  // below the last item, or an empty menu
  } else if (HitControlKind == MultiSelectMenu) {
    Item->Marked = !Item->Marked;
  }
  Menu->SelectedItem = Item;
}

void ArrowClick() {
  if (HitWindow <= 0 || (HitControlKind != ScrollUpArrow && HitControlKind != ScrollDownArrow))
    return;
  const ControlRecord* Arrow = ControlAt(HitWindow, HitControl);
  if (Arrow == nullptr) return;
  const int16_t MenuIndex = Arrow->Id;
  ControlRecord* Menu = ControlAt(HitWindow, MenuIndex);
  // An arrow belongs to a dynamic menu; one whose Id names none scrolls nothing.
  if (Menu == nullptr || Menu->Kind != DynamicMenu) return;
  ScrollMenu(HitWindow, MenuIndex, HitControlKind == ScrollUpArrow);
  Menu->Value = 0;
  DrawMenuItems(HitWindow, MenuIndex, true);
}

void ScrollMenu(WindowHandle Window, int16_t Index, bool Up) {
  ControlRecord* Menu = ControlAt(Window, Index);
  const WindowRecord* W = WindowAt(Window);
  if (Window <= 0 || Menu == nullptr || W == nullptr) return;
  // One page less one row: the last row's item comes to the top (down), or
  // the top row's item goes to the bottom (up); the list's ends stop it.
  MenuItem* Item = Menu->TopItem;
  for (int N = MenuItemRows(*Menu); Item != nullptr && N > 0; --N) {
    Menu->TopItem = Item;
    Item = Up ? Item->Prev : Item->Next;
  }
  Menu->SelectedItem = nullptr;
  // Clears the item rows, leaving the arrows' column alone.
  WindowBar(Window, static_cast<int16_t>(Menu->Left * CharWidth),
            static_cast<int16_t>((Menu->Top + 1) * CharHeight),
            static_cast<int16_t>((Menu->Right - 3) * CharWidth),
            static_cast<int16_t>((Menu->Bottom - 1) * CharHeight), W->BackColour);
}

}  // namespace dravo
