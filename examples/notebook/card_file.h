// The card file on a DOS drive: loaded at start, saved whole. Every file step
// goes through the toolkit's DOS file layer, and a failed step is put to the
// user in the error dialog: RETRY does the whole load or save again, CANCEL
// gives it up.
#pragma once

#include <string>
#include <vector>

#include "card_format.h"

namespace notebook {

enum class LoadResult {
  Loaded,  // Cards holds the file's cards
  NoFile,  // there is no such file yet: a new notebook
  GaveUp,  // a read failed and the user chose CANCEL
};

// Reads the card file Name ("D:CARDS.TXT"). BadLines counts the lines that
// held no card.
LoadResult LoadCardFile(const std::string& Name, std::vector<Card>& Cards, int& BadLines);

// The temporary file a save of Name writes first: the same directory and
// name, extension "$$$" (or "$$1" when Name already has that one).
std::string TemporaryNameFor(const std::string& Name);

// Writes the cards to the temporary file, commits it to the disk and renames
// it over Name, so that Name is at every moment either the old file or the
// whole new one. A failed step asks RETRY (the temporary file is written
// again from its first byte) or CANCEL (the temporary file is removed and
// Name was never touched). True when Name now holds the cards.
bool SaveCardFile(const std::string& Name, const std::vector<Card>& Cards);

}  // namespace notebook
