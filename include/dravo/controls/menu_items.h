/// \file
/// What programs do to a menu's items: insert, remove, select, and read the
/// selection and the count by position in the list (1 = the first item), not
/// by visible row. Menu is the index AddControl returned for a fixed, dynamic
/// or multi-select menu. Each change redraws the menu when its window is on
/// the screen. A refusal returns false (or 0) and changes nothing.
#pragma once

#include <dravo/windows/windows.h>

#include <cstdint>
#include <string>

namespace dravo {

/// Puts an item (cut to 60 characters) at Position, 1..count + 1 (count + 1
/// appends). The selected item stays selected, and the top row keeps its
/// place in the list.
bool InsertMenuItem(WindowHandle Window, int16_t Menu, int16_t Position, std::string Text);
/// Takes out the item at Position, 1..count. Removing the selected item
/// leaves nothing selected.
bool RemoveMenuItem(WindowHandle Window, int16_t Menu, int16_t Position);
/// Selects the item at Position, 1..count, or nothing for 0. A dynamic menu
/// scrolls as little as it must to show the selected item.
bool SelectMenuItem(WindowHandle Window, int16_t Menu, int16_t Position);
/// The selected item's position in the list, 0 when none (or no menu).
int16_t SelectedMenuItem(WindowHandle Window, int16_t Menu);
/// The menu's items, 0 for an empty menu (or no menu).
int16_t MenuItemCount(WindowHandle Window, int16_t Menu);

}  // namespace dravo
