/// \file
/// One control entry of a window, the control kinds and menu items. Kept apart
/// from controls.h so the window record can hold its controls.
#pragma once

#include <cstdint>
#include <string>

namespace dravo {

/// Control kinds (13 is not assigned). An unscoped enum on int16_t, so a kind
/// converts to its 16-bit code wherever a record or call holds one.
enum ControlKind : int16_t {
  OkButton = 1,
  CancelButton = 2,
  CaptionButton = 3,
  FixedMenu = 4,
  HelpButton = 5,
  TextField = 6,
  NumberField = 7,
  DynamicMenu = 8,
  ScrollUpArrow = 9,
  ScrollDownArrow = 10,
  ToggleButton = 11,
  HotArea = 12,
  MultiSelectMenu = 14,
};

/// One item of a menu; allocated one by one and owned by the menu's control.
struct MenuItem {
  MenuItem* Prev = nullptr;  ///< the item before it; none for the first
  MenuItem* Next = nullptr;  ///< the item after it; none for the last
  std::string Text;          ///< up to 60 characters
  bool Marked = false;       ///< flipped by clicks on a multi-select menu
};

/// One control of a window; positions in text cells of the client area.
struct ControlRecord {
  int16_t Kind = 0;     ///< kind code, 0 for an unused entry
  int16_t Id = 0;       ///< own index, or the menu's index for scroll arrows
  int16_t Left = 0;     ///< first column
  int16_t Top = 0;      ///< first row
  int16_t Right = 0;    ///< Left + stored width
  int16_t Bottom = 0;   ///< Top + stored height
  int16_t Value = 0;    ///< toggle state, number, or selected menu row
  std::string Text;     ///< accepted field text, up to 60 characters
  std::string Caption;  ///< what the control shows, up to 60 characters
  bool Enabled = false;
  MenuItem* LastItem = nullptr;  ///< the item list of a menu; none for other kinds
  MenuItem* SelectedItem = nullptr;
  MenuItem* TopItem = nullptr;
  MenuItem* FirstItem = nullptr;
};

}  // namespace dravo
