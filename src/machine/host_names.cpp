#include "machine/host_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dravo::platform {

std::string LowerName(std::string Name) {
  for (char& C : Name)
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
  return Name;
}

std::string UpperName(std::string Name) {
  for (char& C : Name)
    if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
  return Name;
}

bool PreferredSpelling(const std::string& Candidate, const std::string& Current) {
  const bool CandidateLower = Candidate == LowerName(Candidate);
  const bool CurrentLower = Current == LowerName(Current);
  if (CandidateLower != CurrentLower) return CandidateLower;
  return Candidate < Current;
}

std::string HostNameIn(int DirFd, const std::string& Name) {
  const std::string Lower = LowerName(Name);
  // The usual case costs one look-up: the lower-case spelling exists.
  struct stat St;
  if (fstatat(DirFd, Lower.c_str(), &St, AT_SYMLINK_NOFOLLOW) == 0) return Lower;
  // A description of its own, so reading does not move DirFd's position.
  const int ListFd = openat(DirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (ListFd < 0) return Lower;
  DIR* Dir = fdopendir(ListFd);
  if (Dir == nullptr) {
    close(ListFd);
    return Lower;
  }
  std::string Found;
  while (const dirent* Entry = readdir(Dir)) {
    const std::string Host = Entry->d_name;
    if (LowerName(Host) != Lower) continue;
    if (Found.empty() || PreferredSpelling(Host, Found)) Found = Host;
  }
  closedir(Dir);
  return Found.empty() ? Lower : Found;
}

}  // namespace dravo::platform
