// The screen view: the window table, controls and menus read into plain
// values, with the hit boxes the event loop uses.
#include "dravo/controls/screen_query.h"

#include "dravo/controls/controls.h"
#include "dravo/windows/window_close.h"

namespace dravo {

namespace {

platform::ViewBox ToView(const ControlBox& Box) {
  return platform::ViewBox{Box.Left, Box.Top, Box.Right, Box.Bottom};
}

platform::ViewBox ToView(const Rect& Box) {
  return platform::ViewBox{Box.Left, Box.Top, Box.Right, Box.Bottom};
}

bool IsButton(int16_t Kind) {
  return Kind == OkButton || Kind == CancelButton || Kind == CaptionButton || Kind == HelpButton ||
         Kind == HotArea;
}

// Controls a script finds by the label written left of them.
bool IsLabelled(int16_t Kind) {
  return Kind == TextField || Kind == NumberField || Kind == ToggleButton;
}

bool IsMenu(int16_t Kind) {
  return Kind == FixedMenu || Kind == DynamicMenu || Kind == MultiSelectMenu;
}

// What a script's expect-control compares, by kind.
std::string ControlState(const ControlRecord& C) {
  switch (C.Kind) {
    case TextField:
      return C.Text;
    case NumberField:
      return NumberToText(C.Value);
    case ToggleButton:
      return C.Value != 0 ? "on" : "off";
    case FixedMenu:
    case DynamicMenu:
    case MultiSelectMenu:
      return C.SelectedItem != nullptr ? C.SelectedItem->Text : std::string();
    default:
      return C.Caption;
  }
}

class ToolkitScreenView : public platform::ScreenView {
 public:
  std::vector<platform::WindowView> Windows() const override { return QueryScreen(); }
};

}  // namespace

std::vector<platform::WindowView> QueryScreen() {
  std::vector<platform::WindowView> Views;
  for (WindowHandle Slot = 1; Slot <= MaxWindows; ++Slot) {
    const WindowRecord* W = WindowAt(Slot);
    if (W == nullptr) continue;
    platform::WindowView V;
    V.Handle = Slot;
    V.Title = W->Title;
    V.Whole = ToView(WholeWindowRect(*W));
    V.Client = ToView(ClientViewport(*W));
    V.Active = W->Active;
    V.OnScreen = !W->OffScreen;
    V.ModalLevel = W->ModalLevel;
    V.HasCloseBox = W->HasCloseBox;
    V.CloseBox = ToView(CloseBoxHitRect(*W));
    for (int16_t I = 1; I <= W->ControlCount && I <= MaxControls; ++I) {
      const ControlRecord& C = W->Controls[I];
      V.Controls.push_back(platform::ControlView{I, C.Kind, IsButton(C.Kind), C.Caption,
                                                 ToView(ControlHitBox(*W, C)), C.Enabled,
                                                 ControlState(C), IsLabelled(C.Kind)});
      if (!IsMenu(C.Kind) || !C.Enabled) continue;
      // The rows a click can pick: from the top item, as many as the menu shows.
      int Row = 1;
      for (const MenuItem* Item = C.TopItem; Item != nullptr && Row <= MenuItemRows(C);
           Item = Item->Next, ++Row)
        V.MenuRows.push_back(
            platform::MenuRowView{I, Row, Item->Text, ToView(MenuRowHitBox(*W, C, Row))});
    }
    Views.push_back(std::move(V));
  }
  return Views;
}

void RegisterScreenQuery() {
  static const ToolkitScreenView View;
  platform::SetScreenView(&View);
}

}  // namespace dravo
