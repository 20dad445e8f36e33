// The list window and its scrolling menu of cards.
#include "card_list.h"

#include <algorithm>

namespace notebook {

using namespace dravo;

namespace {

constexpr int16_t ListTag = 1;
constexpr int16_t ListCols = 30;
constexpr int16_t MenuRows = 16;   // item rows of the menu
constexpr int16_t MenuWidth = 24;  // item columns, arrows not counted
constexpr int16_t StatusRow = 25;  // the file line; the message is one row below

// The item shown for a card: its name, or a mark for a card without one.
std::string ItemText(const Card& C) {
  return C.Name.empty() ? "(no name)" : ShownText(C.Name, MenuWidth);
}

// The menu's item at Position (0 = the first), nullptr past the last.
MenuItem* ItemAt(ControlRecord& Menu, int Position) {
  MenuItem* Item = Menu.FirstItem;
  for (int I = 0; Item != nullptr && I < Position; ++I) Item = Item->Next;
  return Item;
}

// Where Wanted stands in the menu's list (0 = the first), -1 when it is none of its items.
int PositionOf(const ControlRecord& Menu, const MenuItem* Wanted) {
  int Position = 0;
  for (const MenuItem* Item = Menu.FirstItem; Item != nullptr; Item = Item->Next, ++Position)
    if (Item == Wanted) return Position;
  return -1;
}

}  // namespace

CardList OpenCardList() {
  CardList L;
  L.Window =
      CreateWindow(8, 8, ListCols, StatusRow + 2, ListTag, "Notebook", true, true, false, false);
  AddControl(L.Window, DynamicMenu, L.Menu, 2, 2, MenuWidth, MenuRows, "CARDS", false);
  AddControl(L.Window, CaptionButton, L.New, 2, 22, 5, 1, "NEW", false);
  AddControl(L.Window, CaptionButton, L.Save, 11, 22, 6, 1, "SAVE", false);
  AddControl(L.Window, CaptionButton, L.Quit, 21, 22, 6, 1, "QUIT", false);
  DrawWindow(L.Window);
  return L;
}

void ShowCards(const CardList& L, const std::vector<Card>& Cards, int Current) {
  ControlRecord* Menu = ControlAt(L.Window, L.Menu);
  if (Menu == nullptr) return;
  int Top = std::max(PositionOf(*Menu, Menu->TopItem), 0);
  ClearMenuItems(L.Window, L.Menu);
  for (const Card& C : Cards) AddMenuItem(L.Window, DynamicMenu, L.Menu, ItemText(C));
  // Keep the rows that were shown, as far as the list still reaches, and
  // scroll only as far as needed to bring the current card into view.
  const int Count = static_cast<int>(Cards.size());
  Top = std::min(Top, std::max(Count - MenuRows, 0));
  if (Current >= 0 && Current < Top) Top = Current;
  if (Current >= Top + MenuRows) Top = Current - MenuRows + 1;
  Menu->TopItem = ItemAt(*Menu, Top);
  Menu->SelectedItem = Current >= 0 ? ItemAt(*Menu, Current) : nullptr;
  Menu->Value = static_cast<int16_t>(Menu->SelectedItem != nullptr ? Current - Top + 1 : 0);
  DrawControls(L.Window);  // the menu, then its arrows over it
}

int PickedCard(const CardList& L) {
  const ControlRecord* Menu = ControlAt(L.Window, L.Menu);
  if (Menu == nullptr || Menu->SelectedItem == nullptr) return -1;
  return PositionOf(*Menu, Menu->SelectedItem);
}

std::string CardCount(size_t Count) {
  return std::to_string(Count) + (Count == 1 ? " card" : " cards");
}

void ShowStatus(const CardList& L, const std::string& FileName, size_t Count,
                const std::string& Message) {
  std::string File = FileName + "  " + CardCount(Count);
  std::string Line = Message;
  File.resize(ListCols, ' ');  // spaces clear what a longer line left
  Line.resize(ListCols, ' ');
  SetWindowTextOpaque(L.Window, true);
  WindowWriteText(L.Window, 1, StatusRow, File);
  WindowWriteText(L.Window, 1, StatusRow + 1, Line);
}

}  // namespace notebook
