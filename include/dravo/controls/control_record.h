// One control entry of a window, the control kinds and menu items. Kept apart
// from controls.h so the window record can hold its controls.
#pragma once

#include <cstdint>
#include <string>

namespace dravo {

// Control kinds (13 is not assigned).
constexpr int16_t OkButton = 1;
constexpr int16_t CancelButton = 2;
constexpr int16_t CaptionButton = 3;
constexpr int16_t FixedMenu = 4;
constexpr int16_t HelpButton = 5;
constexpr int16_t TextField = 6;
constexpr int16_t NumberField = 7;
constexpr int16_t DynamicMenu = 8;
constexpr int16_t ScrollUpArrow = 9;
constexpr int16_t ScrollDownArrow = 10;
constexpr int16_t ToggleButton = 11;
constexpr int16_t HotArea = 12;
constexpr int16_t MultiSelectMenu = 14;

// One item of a menu; allocated one by one and owned by the menu's control.
struct MenuItem {
  MenuItem* Prev = nullptr;  // the item before it; none for the first
  MenuItem* Next = nullptr;  // the item after it; none for the last
  std::string Text;          // up to 60 characters
  bool Marked = false;       // flipped by clicks on a multi-select menu
};

// One control of a window; positions in text cells of the client area.
struct ControlRecord {
  int16_t Kind = 0;     // kind code, 0 for an unused entry
  int16_t Id = 0;       // own index, or the menu's index for scroll arrows
  int16_t Left = 0;     // first column
  int16_t Top = 0;      // first row
  int16_t Right = 0;    // Left + stored width
  int16_t Bottom = 0;   // Top + stored height
  int16_t Value = 0;    // toggle state, number, or selected menu row
  std::string Text;     // accepted field text, up to 60 characters
  std::string Caption;  // what the control shows, up to 60 characters
  bool Enabled = false;
  MenuItem* LastItem = nullptr;  // the item list of a menu; none for other kinds
  MenuItem* SelectedItem = nullptr;
  MenuItem* TopItem = nullptr;
  MenuItem* FirstItem = nullptr;
};

}  // namespace dravo
