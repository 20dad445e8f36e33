// Host names as DOS names reach them. DOS names ignore case and the host file
// system does not: a DOS name reaches the host entry whose name equals it
// ignoring case. When several host names differ only in case, the lower-case
// one wins, else the first in byte order, so that opening a file and listing
// its directory always agree on one entry.
//
// Host names are UTF-8; DOS names are code page 437. A host name shows as
// DOS name when every character has a glyph in code page 437 and none is
// one DOS names cannot hold (a control character or \ : * ?); other host
// names no DOS path reaches, and they are never listed. A DOS name with
// characters above 127 reaches (and makes) the host name in UTF-8.
#pragma once

#include <string>

namespace dravo::platform {

// ASCII letters changed; every other byte kept.
std::string LowerName(std::string Name);
std::string UpperName(std::string Name);

// Of two host names equal but for case, Candidate is the one DOS names reach
// rather than Current.
bool PreferredSpelling(const std::string& Candidate, const std::string& Current);

// The DOS spelling of host name Host, in code page 437 with its case kept;
// false when no DOS path can reach it (see above).
bool DosNameOfHost(const std::string& Host, std::string& Dos);
// The host spelling of DOS name Name: ASCII letters in lower case,
// characters above 127 in UTF-8.
std::string HostNameOf(const std::string& Name);
// A DOS name may hold the byte: not a control character nor \ : * ?.
bool DosNameByte(unsigned char Byte);

// The host name in the open directory DirFd that Name reaches, ignoring case;
// HostNameOf(Name) when the directory holds none (the name a new entry
// gets). Links are found like any other entry; opening them is refused later.
std::string HostNameIn(int DirFd, const std::string& Name);

}  // namespace dravo::platform
