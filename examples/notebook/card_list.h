// The notebook's main window: the cards by name in a scrolling menu, the
// buttons NEW, SAVE and QUIT, and two status lines (the file, and what the
// last step did).
#pragma once

#include <dravo/dravo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "card_format.h"

namespace notebook {

struct CardList {
  dravo::WindowHandle Window = 0;
  int16_t Menu = 0, New = 0, Save = 0, Quit = 0;
};

// Creates and draws the list window in the screen's top-left corner.
CardList OpenCardList();

// Fills the menu with the cards' names and draws it; card Current (-1 none)
// is highlighted and scrolled into view, the rows above it kept if they can.
void ShowCards(const CardList& L, const std::vector<Card>& Cards, int Current);

// The card the last click in the menu picked (0-based), -1 for none.
int PickedCard(const CardList& L);

// "1 card", "2 cards".
std::string CardCount(size_t Count);

// The two status lines: the file's name and count, and a message.
void ShowStatus(const CardList& L, const std::string& FileName, size_t Count,
                const std::string& Message);

}  // namespace notebook
