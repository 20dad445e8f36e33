// What the save-as and open-file dialogs share: the window, the entry and
// drive lists and the two buttons in one layout, the drive list's items, the
// directory search behind the entry list, and the framed mask and drive.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dravo/machine/dir_search.h"
#include "dravo/windows/windows.h"

namespace dravo {

// The controls both dialogs register, by the indices AddControl gave them.
struct FileDialogControls {
  int16_t Entries = 0, Drives = 0, Cancel = 0, Ok = 0;
};

// Creates the dialog window (39 x 19 cells, close box, active) with Tag and
// Title, and registers the entry list, the drive list, CANCEL and OK in that
// order. Returns the handle, 0 or less when no slot is free.
WindowHandle CreateFileDialog(int16_t Tag, const char* Title, FileDialogControls& C);

// The drive list: A: and B: when asked for and present, then each hard disk
// that answers as its letter, ":", a space and its volume label.
void FillDriveList(WindowHandle Dialog, int16_t Drives, bool ListFloppies, bool ListHardDisks);

// The drive picked in the drive list ("C:"), into Drive; false when the click
// picked no item.
bool TakeDriveChoice(WindowHandle Dialog, int16_t Drives, std::string& Drive);

// The current drive as a letter and ":".
std::string CurrentDriveName();

// Every entry a search for Pattern with Attribute finds, in the search's
// order; none when the search fails (nothing is reported).
std::vector<platform::SearchEntry> SearchEntries(const std::string& Pattern, uint8_t Attribute);

// Centres the dialog, or puts it on the first free place of the grid.
void PlaceFileDialog(WindowHandle Dialog, bool Centre);

// "MASK :" and "DRIVE:", with Mask and Drive in the first cells of their white
// frames; the spaces after them clear what a longer text left.
void DrawMaskAndDrive(WindowHandle Dialog, const std::string& Mask, const std::string& Drive);

}  // namespace dravo
