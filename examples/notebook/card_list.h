// The notebook's main window: the cards by name in a scrolling menu, the
// buttons NEW, LOAD, SAVE and QUIT, and two status lines (the file, and what
// the last step did). The menu's items stand in the cards' order: card I
// (0-based) is item I + 1.
#pragma once

#include <dravo/dravo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "card_format.h"

namespace notebook {

struct CardList {
  dravo::WindowHandle Window = 0;
  int16_t Menu = 0, New = 0, Save = 0, Quit = 0, Load = 0;
};

// Creates and draws the list window in the screen's top-left corner.
CardList OpenCardList();

// Fills the menu with the cards' names, none selected, the first at the top.
// Draws nothing: SelectCard draws the menu.
void FillCards(const CardList& L, const std::vector<Card>& Cards);

// Card Index's item put in (before the item of the card after it), renamed
// after an edit, or taken out. The other items keep their rows.
void InsertCard(const CardList& L, int Index, const Card& C);
void RenameCard(const CardList& L, int Index, const Card& C);
void RemoveCard(const CardList& L, int Index);

// Highlights card Current (-1: none), the menu scrolled as little as it must
// to show it, and draws the menu.
void SelectCard(const CardList& L, int Current);

// The card the last click in the menu picked (0-based), -1 for none.
int PickedCard(const CardList& L);

// "1 card", "2 cards".
std::string CardCount(size_t Count);

// The two status lines: the file's name and count, and a message.
void ShowStatus(const CardList& L, const std::string& FileName, size_t Count,
                const std::string& Message);

}  // namespace notebook
