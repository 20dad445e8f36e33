// The card form: a window with the current card's fields (name, phone, age,
// note) and the buttons PRINT and DELETE. A field edit ended with ENTER goes
// into the card at once.
#pragma once

#include <dravo/dravo.h>

#include <cstdint>

#include "card_format.h"

namespace notebook {

struct CardForm {
  dravo::WindowHandle Window = 0;
  int16_t Name = 0, Phone = 0, Age = 0, Note = 0, Print = 0, Delete = 0;
};

// Creates and draws the form right of the list window, empty and disabled.
CardForm OpenCardForm();

// Shows card C in the fields, or (C null) empties them (age 0) and disables
// them. A field longer than the form shows is shown cut, and the form says so.
void ShowCard(const CardForm& F, const Card* C);

// After a dispatched click: when it ended an edit of one of the fields that
// changed it, puts the field's accepted text or number into C and returns
// true. A long field accepted as it was shown keeps its whole text.
bool TakeFieldEdit(const CardForm& F, Card& C);

// The card on a page of its own, sent to the printer; a printer fault opens
// the error dialog from SendPrintPage.
void PrintCard(const CardForm& F, const Card& C);

}  // namespace notebook
