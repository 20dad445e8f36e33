// The list window and its scrolling menu of cards.
#include "card_list.h"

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

// The menu's position of card Index (1 = the first).
int16_t ItemOf(int Index) {
  return static_cast<int16_t>(Index + 1);
}

}  // namespace

CardList OpenCardList() {
  CardList L;
  L.Window =
      CreateWindow(8, 8, ListCols, StatusRow + 2, ListTag, "Notebook", true, true, false, false);
  AddControl(L.Window, DynamicMenu, L.Menu, 2, 2, MenuWidth, MenuRows, "CARDS", false);
  AddControl(L.Window, CaptionButton, L.New, 2, 22, 5, 1, "NEW", false);
  AddControl(L.Window, CaptionButton, L.Save, 15, 22, 6, 1, "SAVE", false);
  AddControl(L.Window, CaptionButton, L.Quit, 22, 22, 6, 1, "QUIT", false);
  AddControl(L.Window, CaptionButton, L.Load, 8, 22, 6, 1, "LOAD", false);
  DrawWindow(L.Window);
  return L;
}

void FillCards(const CardList& L, const std::vector<Card>& Cards) {
  ClearMenuItems(L.Window, L.Menu);
  for (const Card& C : Cards) AddMenuItem(L.Window, DynamicMenu, L.Menu, ItemText(C));
}

void InsertCard(const CardList& L, int Index, const Card& C) {
  InsertMenuItem(L.Window, L.Menu, ItemOf(Index), ItemText(C));
}

void RenameCard(const CardList& L, int Index, const Card& C) {
  RemoveMenuItem(L.Window, L.Menu, ItemOf(Index));
  InsertMenuItem(L.Window, L.Menu, ItemOf(Index), ItemText(C));
}

void RemoveCard(const CardList& L, int Index) {
  RemoveMenuItem(L.Window, L.Menu, ItemOf(Index));
}

void SelectCard(const CardList& L, int Current) {
  SelectMenuItem(L.Window, L.Menu, ItemOf(Current));
}

int PickedCard(const CardList& L) {
  return SelectedMenuItem(L.Window, L.Menu) - 1;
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
