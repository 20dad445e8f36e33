// Menu items by their place in the list. Every change goes through the
// positions of the top row and of the selected item, so that a menu's Value
// (the selected row counted from the top row) always agrees with them.
#include "dravo/controls/menu_items.h"

#include <algorithm>
#include <new>

#include "controls/control_redraw.h"
#include "dravo/controls/control_registry.h"
#include "dravo/controls/menus.h"
#include "dravo/machine/cp437.h"

namespace dravo {

namespace {

constexpr size_t ItemTextMax = 60;

ControlRecord* MenuAt(WindowHandle Window, int16_t Index) {
  if (Window <= 0 || Index <= 0) return nullptr;
  ControlRecord* C = ControlAt(Window, Index);
  if (C == nullptr) return nullptr;
  const bool IsMenu = C->Kind == FixedMenu || C->Kind == DynamicMenu || C->Kind == MultiSelectMenu;
  return IsMenu ? C : nullptr;
}

int Count(const ControlRecord& Menu) {
  int N = 0;
  for (const MenuItem* Item = Menu.FirstItem; Item != nullptr; Item = Item->Next) ++N;
  return N;
}

// Item at Position (1 = the first), nullptr outside the list.
MenuItem* ItemAt(const ControlRecord& Menu, int Position) {
  if (Position < 1) return nullptr;
  MenuItem* Item = Menu.FirstItem;
  for (int I = 1; Item != nullptr && I < Position; ++I) Item = Item->Next;
  return Item;
}

// Where Wanted stands (1 = the first), 0 when it is none of the items.
int PositionOf(const ControlRecord& Menu, const MenuItem* Wanted) {
  int Position = 1;
  for (const MenuItem* Item = Menu.FirstItem; Item != nullptr; Item = Item->Next, ++Position)
    if (Item == Wanted) return Position;
  return 0;
}

// Sets the top row and the selection from their positions, a dynamic menu
// scrolled just far enough to show the selected item, and redraws.
void Settle(WindowHandle Window, int16_t Index, int Top, int Selected) {
  ControlRecord& Menu = *ControlAt(Window, Index);
  const int N = Count(Menu);
  Top = std::clamp(Top, std::min(N, 1), N);
  if (Selected > 0 && Menu.Kind == DynamicMenu) {
    const int Rows = std::max(MenuItemRows(Menu), 1);
    if (Selected < Top) Top = Selected;
    if (Selected >= Top + Rows) Top = Selected - Rows + 1;
  }
  Menu.TopItem = ItemAt(Menu, Top);
  Menu.SelectedItem = ItemAt(Menu, Selected);
  Menu.Value = static_cast<int16_t>(Menu.SelectedItem != nullptr ? Selected - Top + 1 : 0);
  RedrawControl(Window, Index);
}

}  // namespace

bool InsertMenuItem(WindowHandle Window, int16_t Menu, int16_t Position, std::string Text) {
  ControlRecord* M = MenuAt(Window, Menu);
  if (M == nullptr) return false;
  const int N = Count(*M);
  if (Position < 1 || Position > N + 1) return false;
  // An item that cannot be had is not added; nothing else changes.
  MenuItem* Item = new (std::nothrow) MenuItem;
  if (Item == nullptr) return false;
  Item->Text = CutText(std::move(Text), ItemTextMax);
  const int Top = std::max(PositionOf(*M, M->TopItem), 1);
  int Selected = PositionOf(*M, M->SelectedItem);
  MenuItem* After = ItemAt(*M, Position);  // nullptr when appending
  Item->Next = After;
  Item->Prev = After != nullptr ? After->Prev : M->LastItem;
  (Item->Prev != nullptr ? Item->Prev->Next : M->FirstItem) = Item;
  (After != nullptr ? After->Prev : M->LastItem) = Item;
  if (Selected >= Position) ++Selected;
  Settle(Window, Menu, Top, Selected);
  return true;
}

bool RemoveMenuItem(WindowHandle Window, int16_t Menu, int16_t Position) {
  ControlRecord* M = MenuAt(Window, Menu);
  if (M == nullptr) return false;
  MenuItem* Item = ItemAt(*M, Position);
  if (Item == nullptr) return false;
  int Top = std::max(PositionOf(*M, M->TopItem), 1);
  int Selected = PositionOf(*M, M->SelectedItem);
  (Item->Prev != nullptr ? Item->Prev->Next : M->FirstItem) = Item->Next;
  (Item->Next != nullptr ? Item->Next->Prev : M->LastItem) = Item->Prev;
  delete Item;
  if (Selected == Position)
    Selected = 0;
  else if (Selected > Position)
    --Selected;
  if (Top > Position) --Top;  // the same item stays on the top row
  Settle(Window, Menu, Top, Selected);
  return true;
}

bool SelectMenuItem(WindowHandle Window, int16_t Menu, int16_t Position) {
  ControlRecord* M = MenuAt(Window, Menu);
  if (M == nullptr || Position < 0 || Position > Count(*M)) return false;
  Settle(Window, Menu, std::max(PositionOf(*M, M->TopItem), 1), Position);
  return true;
}

int16_t SelectedMenuItem(WindowHandle Window, int16_t Menu) {
  const ControlRecord* M = MenuAt(Window, Menu);
  return static_cast<int16_t>(M != nullptr ? PositionOf(*M, M->SelectedItem) : 0);
}

int16_t MenuItemCount(WindowHandle Window, int16_t Menu) {
  const ControlRecord* M = MenuAt(Window, Menu);
  return static_cast<int16_t>(M != nullptr ? Count(*M) : 0);
}

}  // namespace dravo
