// Host names as DOS names reach them. DOS names ignore case and the host file
// system does not: a DOS name reaches the host entry whose name equals it
// ignoring case. When several host names differ only in case, the lower-case
// one wins, else the first in byte order, so that opening a file and listing
// its directory always agree on one entry.
#pragma once

#include <string>

namespace dravo::platform {

// ASCII letters changed; every other byte kept.
std::string LowerName(std::string Name);
std::string UpperName(std::string Name);

// Of two host names equal but for case, Candidate is the one DOS names reach
// rather than Current.
bool PreferredSpelling(const std::string& Candidate, const std::string& Current);

// The host name in the open directory DirFd that Name reaches, ignoring case;
// Name in lower case when the directory holds none (the name a new entry
// gets). Links are found like any other entry; opening them is refused later.
std::string HostNameIn(int DirFd, const std::string& Name);

}  // namespace dravo::platform
