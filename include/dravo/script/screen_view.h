/// \file
/// A read-only view of what stands on the screen, for hosts that check a run
/// by name (the headless script's click-on, move-to, pick, close,
/// expect-window, expect-control): the open windows, their controls with their states and
/// the visible menu rows, as plain values.
/// The toolkit implements ScreenView and registers it at start-up; the
/// platform layer knows only this interface, never the toolkit's records.
#pragma once

#include <string>
#include <vector>

namespace dravo::platform {

/// A box of screen pixels, both corners included.
struct ViewBox {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int CentreX() const { return (Left + Right) / 2; }
  int CentreY() const { return (Top + Bottom) / 2; }
  bool operator==(const ViewBox&) const = default;
};

struct ControlView {
  int Index = 0;          ///< 1..25 in its window
  int Kind = 0;           ///< the toolkit's kind code
  bool Button = false;    ///< a push button or a hot area: found by its caption
  std::string Caption;    ///< what it shows (for OK, CANCEL, HELP the word itself)
  ViewBox HitBox;         ///< where a click reaches it
  bool Enabled = false;   ///< a disabled control is never hit
  std::string State;      ///< what expect-control compares: a field's text (a number
                          /// field's number), "on" or "off" for a toggle, the
                          /// selected item of a menu ("" for none), else Caption
  bool Labelled = false;  ///< a text field, number field or toggle: found by the
                          // text written left of it (its label)
};

struct MenuRowView {
  int Menu = 0;      ///< the menu's control index
  int Row = 0;       ///< 1 = the top visible row
  std::string Text;  ///< the item's text
  ViewBox HitBox;    ///< where a click picks this row
};

struct WindowView {
  int Handle = 0;  ///< slot 1..12
  std::string Title;
  ViewBox Whole;          ///< frame included
  ViewBox Client;         ///< the client area; its top-left is the text origin
  bool Active = false;    ///< takes part in hit tests
  bool OnScreen = false;  ///< drawn (not erased, not waiting for its background)
  int ModalLevel = 0;     ///< a waiting dialog's depth: the deepest is hit first
  bool HasCloseBox = false;
  ViewBox CloseBox;                   ///< where a click closes it (when HasCloseBox)
  std::vector<ControlView> Controls;  ///< in index order
  std::vector<MenuRowView> MenuRows;  ///< visible rows of enabled menus, menu by menu
};

class ScreenView {
 public:
  virtual ~ScreenView() = default;
  /// The open windows in slot order.
  virtual std::vector<WindowView> Windows() const = 0;
};

/// The registered view, or nullptr when the toolkit has registered none.
const ScreenView* CurrentScreenView();
void SetScreenView(const ScreenView* View);

}  // namespace dravo::platform
