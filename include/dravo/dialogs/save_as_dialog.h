/// \file
/// The save-as dialog: the user picks a drive from the drives that answer,
/// sees the entries of its current directory that match a mask, and types a
/// name of up to eight characters.
#pragma once

#include <cstdint>
#include <string>

namespace dravo {

constexpr int16_t SaveAsDialogTag = 123;
constexpr size_t SaveAsNameMax = 8;  ///< characters the name field holds

/// Asks for a name. Attribute 32 lists files ("Save As File"), 16 lists
/// directories ("Save As Directory"). The search pattern is Path, Prefix, "*"
/// and Mask. Path: the drive to start on ("C:", empty for the current drive);
/// out, the drive in use at the end. Name: a proposal; out on OK, the name
/// typed, without extension, followed by Mask. True when the user clicked OK
/// with a name; false for CANCEL, the close box, or no free window slot.
bool SaveAsDialog(int16_t Attribute, std::string Mask, std::string Prefix, std::string& Path,
                  std::string& Name, bool ListFloppies, bool ListHardDisks, bool Centre);

/// A search result with attribute byte EntryAttr goes into the entry list of
/// a dialog of attribute Attribute: only when the two are equal, so that read-
/// only, hidden and attribute-less files and hidden directories stay out.
bool EntryListed(int16_t Attribute, uint8_t EntryAttr);

/// Whether the BIOS answers for floppy Drive (0, 1) or hard disk Drive (0..23);
/// a drive that does not answer has its disk system reset.
bool DriveExists(uint8_t Drive, bool HardDisk);

/// N spaces; none for N <= 0.
std::string Spaces(int N);

}  // namespace dravo
