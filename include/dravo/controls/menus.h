/// \file
/// Fixed, dynamic (scrolling) and multi-select menus and their items.
#pragma once

#include <dravo/controls/buttons.h>
#include <dravo/windows/windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace dravo {

/// One marked item of a multi-select menu: its place in the list (1 = first
/// item) and its text.
struct MarkedItem {
  int Position = 0;
  std::string Text;
  bool operator==(const MarkedItem&) const = default;
};

/// Appends an item (cut to 60 characters) to the menu (Kind, Id). Draws nothing.
void AddMenuItem(WindowHandle Window, int16_t Kind, int16_t Id, std::string Text);
/// Frees every item of menu Index; its Value stays until the next AddMenuItem.
void ClearMenuItems(WindowHandle Window, int16_t Index);
/// The picked row and its item's text; false, 0 and empty when nothing is picked.
bool GetMenuChoice(WindowHandle Window, int16_t Kind, int16_t Id, int16_t& Value,
                   std::string& Text);
/// The marked items of the menu (Kind, Id) in list order; false and empty
/// when the window holds no such control.
bool GetMarkedItems(WindowHandle Window, int16_t Kind, int16_t Id, std::vector<MarkedItem>& Items);
/// Draws the menu's frame, title band and items; the caller has set the
/// viewport to the window's client area.
void DrawMenu(WindowHandle Window, int16_t Index, bool VisibleRowsOnly);
/// Draws the item rows from TopItem on, the picked row and marked items highlighted.
void DrawMenuItems(WindowHandle Window, int16_t Index, bool VisibleRowsOnly);
/// Rows a menu shows items in.
int MenuItemRows(const ControlRecord& Menu);
/// Where a click picks visible row Row (1 = the top one, up to MenuItemRows)
/// of Menu in window W, in screen pixels, both corners included.
ControlBox MenuRowHitBox(const WindowRecord& W, const ControlRecord& Menu, int Row);
/// The menu handler of the click dispatch: picks (or marks) the row clicked.
void MenuClick();
/// Row counted from TopItem: SelectedItem := that item, or Row := 0 when
/// there is none. Flips its mark when the hit control is a multi-select menu.
void SelectMenuRow(int16_t& Row, WindowHandle Window, int16_t Index);
/// The scroll-arrow handler of the click dispatch.
void ArrowClick();
/// Moves a dynamic menu's TopItem one page less one row and drops the pick.
void ScrollMenu(WindowHandle Window, int16_t Index, bool Up);

}  // namespace dravo
