/// \file
/// Directory search, volume labels and the current drive, as the DOS calls
/// give them: the entries of one directory that match a pattern and an
/// attribute, each with its DOS name and attribute byte.
///
/// Host entries show as: a directory 16; a regular file 32, plus 1 when it
/// cannot be written (its owner-write bit is clear, or writing is refused),
/// plus 2 (hidden) for a name that starts with "."; "." and ".." (16) only in
/// a subdirectory. Links and other kinds of entry are not listed, nor are
/// host names no DOS path reaches: those holding a control character or
/// \ : * ?, a character code page 437 has no glyph for, or bytes that are
/// not UTF-8. Names are shown in code page 437 (UTF-8 host names converted),
/// upper-cased and cut to 12 characters, so never inside a character; names
/// that differ only in case list once, as the spelling DOS paths reach. Ordinary files always
/// match; hidden entries and directories only when the attribute asks for them; attribute 8 alone
/// finds the volume label. The results come sorted by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dravo::platform {

/// Attribute bits of a directory entry.
constexpr uint8_t ReadOnlyAttr = 0x01;
constexpr uint8_t HiddenAttr = 0x02;
constexpr uint8_t SysFileAttr = 0x04;
constexpr uint8_t VolumeIdAttr = 0x08;
constexpr uint8_t DirectoryAttr = 0x10;
constexpr uint8_t ArchiveAttr = 0x20;

constexpr int IoNoMoreFiles = 18;      ///< the search found nothing (more)
constexpr size_t SearchNameMax = 12;   ///< characters of a listed name
constexpr size_t VolumeLabelMax = 11;  ///< characters of a volume label

struct SearchEntry {
  std::string Name;  ///< upper case, at most SearchNameMax characters
  uint8_t Attr = 0;  ///< attribute byte
  bool operator==(const SearchEntry&) const = default;
};

/// One search in progress.
struct SearchRec {
  std::string Name;                ///< the entry found last
  uint8_t Attr = 0;                ///< its attribute byte
  std::vector<SearchEntry> Found;  ///< every entry of this search, in order
  size_t Next = 0;                 ///< the one FindNext gives next
};

/// Starts a search: Pattern is a DOS path whose last part may hold "*" and
/// "?" ("c:*.*", "c:\sub\*.txt"); a last part ending in ".*" also matches
/// names without an extension. Returns 0 with the first entry in Rec, 3 when
/// the directory cannot be had, 18 when nothing matches.
int FindFirst(const std::string& Pattern, uint8_t Attribute, SearchRec& Rec);
/// The next entry of the search: 0, or 18 when there is none.
int FindNext(SearchRec& Rec);

/// Drive's volume label: the last part of its directory's name, upper-cased,
/// at most 11 characters. False when it has none (an unmapped drive, the C:
/// made for this run, the host's root directory).
bool VolumeLabel(char Drive, std::string& Label);

/// The current default drive: 0 = A, 1 = B, 2 = C, ...
uint8_t CurrentDriveNumber();

}  // namespace dravo::platform
