// The card file on a DOS drive: loaded at start, saved whole. Every file step
// goes through the toolkit's DOS file layer, and a failed step is put to the
// user in the error dialog: RETRY does the whole read or save again, CANCEL
// gives it up.
#pragma once

#include <cstddef>
#include <string>

namespace notebook {

// The largest card file the notebook reads (16 MiB); a larger one is
// neither loaded nor saved over.
constexpr size_t CardFileMax = size_t{16} << 20;

enum class ReadResult {
  Read,      // Text holds the whole file
  NoFile,    // there is no such file
  TooLarge,  // the file is larger than CardFileMax: nothing read
  GaveUp,    // a read failed and the user chose CANCEL
};

// Reads the whole card file Name ("D:CARDS.TXT") into Text (empty unless Read).
ReadResult ReadCardFile(const std::string& Name, std::string& Text);

// The file Name exists and cannot be written (its read-only attribute).
bool IsReadOnly(const std::string& Name);

// The temporary file number Try (0..99) of a save of Name: the same
// directory and name, extension "$00".."$99".
std::string TemporaryNameFor(const std::string& Name, int Try);

// Writes Text to a new temporary file (a name no other program holds, made
// for this save alone), commits it to the disk and renames it over Name, so
// that Name is at every moment either the old file or the whole new one; the
// new file keeps the old one's mode. A failed step asks RETRY (a new
// temporary file is written from its first byte) or CANCEL (the temporary
// file is removed and Name was never touched). True when Name now holds Text.
bool SaveCardFile(const std::string& Name, const std::string& Text);

}  // namespace notebook
