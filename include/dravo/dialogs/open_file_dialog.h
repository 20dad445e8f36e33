/// \file
/// The open-file dialog: beside the save-as dialog and in its look, it lists
/// the directories and files of a directory, offers the same drives, and
/// returns the file the user picks.
#pragma once

#include <cstdint>
#include <string>

namespace dravo {

constexpr int16_t OpenFileDialogTag = 124;
/// Clock ticks (1/18.2 s each) within which a second click on the same entry
/// opens it.
constexpr int64_t DoubleClickTicks = 9;

/// Asks for a file to open. The entry list shows the directory's
/// subdirectories (as "NAME\", ".." first where there is a parent), then its
/// files matching "*" and Mask (read-only ones included; hidden ones not).
/// Clicking an entry picks it; OK, or a second click on the same entry within
/// DoubleClickTicks, chooses it: a directory is entered, a file ends the
/// dialog. Picking a drive goes to its root directory.
/// Path: in, the drive and directory to start in ("C:", `C:\DOCS\`, empty for
/// the current drive's root); out, the drive and directory in use at the end,
/// always ending in "\" (`C:\DOCS\`). FileName: out on true, the chosen
/// file's full DOS path (`C:\DOCS\REPORT.TXT`); untouched otherwise. True
/// when a file was chosen; false for CANCEL, the close box, or no free window
/// slot.
bool OpenFileDialog(std::string Mask, std::string& Path, std::string& FileName, bool ListFloppies,
                    bool ListHardDisks, bool Centre);

}  // namespace dravo
