#include "dravo/machine/dir_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "dravo/machine/dos_files.h"
#include "dravo/machine/machine.h"
#include "machine/host_names.h"

namespace dravo::platform {

namespace {

// "*" any run of characters, "?" any one; both sides already upper case.
bool Glob(const std::string& Pattern, const std::string& Name) {
  size_t P = 0, N = 0;
  size_t Star = std::string::npos, Mark = 0;
  while (N < Name.size()) {
    if (P < Pattern.size() && (Pattern[P] == '?' || Pattern[P] == Name[N])) {
      ++P;
      ++N;
    } else if (P < Pattern.size() && Pattern[P] == '*') {
      Star = P++;
      Mark = N;
    } else if (Star != std::string::npos) {
      P = Star + 1;  // let the last "*" take one character more
      N = ++Mark;
    } else {
      return false;
    }
  }
  while (P < Pattern.size() && Pattern[P] == '*') ++P;
  return P == Pattern.size();
}

// As DOS matches: a pattern ending in ".*" also takes names without an
// extension, so "*.*" lists "README" and directories without a dot.
bool NameMatches(const std::string& Pattern, const std::string& Name) {
  const std::string P = UpperName(Pattern), N = UpperName(Name);
  if (Glob(P, N)) return true;
  return P.size() >= 2 && P.compare(P.size() - 2, 2, ".*") == 0 &&
         Glob(P.substr(0, P.size() - 2), N);
}

// The attribute byte of host entry Name, or false when it is not listed
// (a link, a device, a FIFO, a socket, or gone).
bool EntryAttr(int DirFd, const std::string& Name, uint8_t& Attr) {
  struct stat St;
  if (fstatat(DirFd, Name.c_str(), &St, AT_SYMLINK_NOFOLLOW) != 0) return false;
  const uint8_t Hidden = Name[0] == '.' ? HiddenAttr : 0;
  if (S_ISDIR(St.st_mode)) {
    Attr = DirectoryAttr | Hidden;
    return true;
  }
  if (!S_ISREG(St.st_mode)) return false;
  // The owner-write bit counts even for a user whom the host lets write anyway.
  const bool ReadOnly =
      (St.st_mode & S_IWUSR) == 0 || faccessat(DirFd, Name.c_str(), W_OK, AT_EACCESS) != 0;
  Attr = ArchiveAttr | Hidden | (ReadOnly ? ReadOnlyAttr : 0);
  return true;
}

// Every listable entry of the open directory, one per name ignoring case.
std::vector<SearchEntry> ListDirectory(int DirFd, bool AtRoot) {
  std::vector<SearchEntry> Entries;
  if (!AtRoot) {
    Entries.push_back({".", DirectoryAttr});
    Entries.push_back({"..", DirectoryAttr});
  }
  const int ListFd = openat(DirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (ListFd < 0) return Entries;
  DIR* Dir = fdopendir(ListFd);
  if (Dir == nullptr) {
    close(ListFd);
    return Entries;
  }
  // The DOS name in capitals -> the host name DOS paths reach by it. Host
  // names no DOS path reaches are left out.
  std::map<std::string, std::string> Spelling;
  std::string Dos;
  while (const dirent* Entry = readdir(Dir)) {
    const std::string Host = Entry->d_name;
    if (Host == "." || Host == ".." || !DosNameOfHost(Host, Dos)) continue;
    auto [It, Added] = Spelling.emplace(UpperName(Dos), Host);
    if (!Added && PreferredSpelling(Host, It->second)) It->second = Host;
  }
  closedir(Dir);
  for (const auto& [Name, Host] : Spelling) {
    uint8_t Attr = 0;
    if (EntryAttr(DirFd, Host, Attr)) Entries.push_back({Name, Attr});
  }
  return Entries;
}

// Pattern split into the directory part and the name pattern after it.
void SplitPattern(const std::string& Pattern, std::string& Dir, std::string& Names) {
  size_t Cut = Pattern.find_last_of("\\/");
  if (Cut != std::string::npos)
    ++Cut;
  else
    Cut = (Pattern.size() >= 2 && Pattern[1] == ':') ? 2 : 0;
  Dir = Pattern.substr(0, Cut);
  Names = Pattern.substr(Cut);
}

char DriveOf(const std::string& Pattern) {
  if (Pattern.size() >= 2 && Pattern[1] == ':') return UpperName(Pattern.substr(0, 1))[0];
  return CurrentDrive();
}

}  // namespace

int FindFirst(const std::string& Pattern, uint8_t Attribute, SearchRec& Rec) {
  Rec = SearchRec{};
  std::string DirPart, Names;
  SplitPattern(Pattern, DirPart, Names);
  int DirFd = -1;
  bool AtRoot = false;
  if (DosOpenDirectory(DirPart, DirFd, AtRoot) != 0) return IoPathNotFound;
  std::string Label;
  // Only a drive's root holds its label.
  if ((Attribute & VolumeIdAttr) != 0 && AtRoot && VolumeLabel(DriveOf(Pattern), Label) &&
      NameMatches(Names, Label))
    Rec.Found.push_back({Label, VolumeIdAttr});
  if (Attribute != VolumeIdAttr) {
    std::vector<SearchEntry> Entries = ListDirectory(DirFd, AtRoot);
    const uint8_t Special = HiddenAttr | SysFileAttr | DirectoryAttr;
    std::erase_if(Entries, [&](const SearchEntry& E) {
      return (E.Attr & Special & ~Attribute) != 0 || !NameMatches(Names, E.Name);
    });
    std::sort(Entries.begin(), Entries.end(),
              [](const SearchEntry& A, const SearchEntry& B) { return A.Name < B.Name; });
    for (SearchEntry& E : Entries) {
      if (E.Name.size() > SearchNameMax) E.Name.resize(SearchNameMax);
      Rec.Found.push_back(std::move(E));
    }
  }
  close(DirFd);
  return FindNext(Rec);
}

int FindNext(SearchRec& Rec) {
  if (Rec.Next >= Rec.Found.size()) return IoNoMoreFiles;
  const SearchEntry& E = Rec.Found[Rec.Next++];
  Rec.Name = E.Name;
  Rec.Attr = E.Attr;
  return 0;
}

bool VolumeLabel(char Drive, std::string& Label) {
  Label.clear();
  Drive = UpperName(std::string(1, Drive))[0];
  const auto It = Machine().Drives.find(Drive);
  if (It == Machine().Drives.end() || DriveMadeForRun(Drive)) return false;
  std::string Dir = It->second;
  while (!Dir.empty() && Dir.back() == '/') Dir.pop_back();
  Label = UpperName(Dir.substr(Dir.find_last_of('/') + 1));
  if (Label.size() > VolumeLabelMax) Label.resize(VolumeLabelMax);
  return !Label.empty();
}

uint8_t CurrentDriveNumber() {
  return static_cast<uint8_t>(CurrentDrive() - 'A');
}

}  // namespace dravo::platform
