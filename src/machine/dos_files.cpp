// DOS files on the host file system.
//
// Drives: Machine().Drives maps a letter to a host directory. SetupDrives
// fills in C: (a private directory made for this run, removed again by
// ReleaseDrives) and D: (the directory the program started in) when they are
// not given, and locks C: so two programs never share swap files. Private
// C: directories left by runs that no longer exist are removed at setup.
//
// Paths: "c:\dir\file", "c:dir\file", "\dir\file" and "dir\file" all count
// from the root of their drive (the current drive when none is given); there
// is no per-drive current directory. Backslash and slash both separate;
// empty and "." components are dropped; ".." and NUL bytes are refused, and
// so is a path that starts with "/" without a drive (a host path given where
// a DOS path belongs). DOS names are case-insensitive while the host file
// system is not: each name reaches the existing host entry that equals it
// ignoring case (host_names.h says which one when several do), and a new
// file is created in lower case. "C:\DVWINDOW.1" and "c:\dvwindow.1" are the
// same file, and a host file named Report.TXT opens as C:\REPORT.TXT.
//
// Opening walks the path one component at a time below the drive directory
// without following symbolic links (O_NOFOLLOW on every step), so neither a
// link planted at a file's name nor one planted as a directory inside the
// drive can lead out of it. Only regular files are opened. Creating never
// writes into a file that is there: the name is unlinked and made afresh
// with O_EXCL, so a hard link planted at the name keeps what it held.
#include "dravo/machine/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "dravo/machine/machine.h"
#include "machine/host_names.h"

namespace dravo::platform {

namespace {

char TheCurrentDrive = 'C';
std::string PrivateDrive;            // the C: directory made for this run, empty when given
bool DefaultedDriveD = false;        // D: was filled in by SetupDrives
int DriveLockFd = -1;                // the locked C: directory, -1 when none
std::array<int, 5> PendingFaults{};  // by DiskStep; writes are in PendingWrites

// A run of scripted write faults that each let Bytes bytes through first.
struct WriteFaults {
  int Count;
  size_t Bytes;
};
std::deque<WriteFaults> PendingWrites;  // taken from the front

// Takes one scripted write fault, if any is pending: Limit becomes the bytes
// it lets through.
bool TakeWriteFault(size_t& Limit) {
  if (PendingWrites.empty()) return false;
  Limit = std::min(Limit, PendingWrites.front().Bytes);
  if (--PendingWrites.front().Count == 0) PendingWrites.pop_front();
  return true;
}

// Takes one scripted fault of this kind, if any is pending.
bool TakeFault(DiskStep Step) {
  int& Pending = PendingFaults[static_cast<size_t>(Step)];
  if (Pending <= 0) return false;
  --Pending;
  return true;
}

char Upper(char C) {
  return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C;
}
char Lower(char C) {
  return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C;
}

// A DOS path split into its drive's host directory and the components below.
struct SplitPath {
  std::string Root;
  std::vector<std::string> Parts;
};

bool SplitDosPath(const std::string& DosPath, SplitPath& Out) {
  if (DosPath.find('\0') != std::string::npos) return false;
  char Drive = TheCurrentDrive;
  std::string Rest = DosPath;
  if (DosPath.size() >= 2 && DosPath[1] == ':') {
    Drive = Upper(DosPath[0]);
    if (Drive < 'A' || Drive > 'Z') return false;
    Rest = DosPath.substr(2);
  } else if (!DosPath.empty() && DosPath[0] == '/') {
    return false;  // a host absolute path, not a DOS one
  }
  auto It = Machine().Drives.find(Drive);
  if (It == Machine().Drives.end() || It->second.empty()) return false;
  Out.Root = It->second;
  Out.Parts.clear();
  std::string Part;
  auto Flush = [&]() -> bool {
    if (Part == "..") return false;
    if (!Part.empty() && Part != ".") Out.Parts.push_back(Part);
    Part.clear();
    return true;
  };
  for (char C : Rest) {
    if (C == '\\' || C == '/') {
      if (!Flush()) return false;
    } else if (!DosNameByte(static_cast<unsigned char>(C))) {
      return false;  // a control character, ':', '*' or '?' in a name
    } else {
      Part += Lower(C);
    }
  }
  return Flush();
}

// The DOS code for an errno of an open; NotFound is what a missing final
// name reports (2 for an open, 3 where the name may not be missing).
int OpenError(int Err) {
  switch (Err) {
    case ENOENT:
      return IoFileNotFound;
    case EEXIST:
      return IoFileExists;
    case ENOTDIR:
    case ENAMETOOLONG:
      return IoPathNotFound;
    default:
      return IoAccessDenied;  // EACCES, EPERM, EROFS, ELOOP (a link), EISDIR, ...
  }
}

// Opens the directory of the first Count parts of Path, one component at a
// time below the drive directory and without following any link. Returns
// the descriptor, or -1 with the DOS code in Error.
int OpenDirectoryBeneath(const SplitPath& Path, size_t Count, int& Error) {
  int Dir = open(Path.Root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Dir < 0) {
    Error = IoPathNotFound;
    return -1;
  }
  for (size_t I = 0; I < Count; ++I) {
    const std::string Name = HostNameIn(Dir, Path.Parts[I]);
    int Next = openat(Dir, Name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    int Err = errno;
    close(Dir);
    if (Next < 0) {
      Error = (Err == ENOENT || Err == ENOTDIR || Err == ELOOP) ? IoPathNotFound : IoAccessDenied;
      return -1;
    }
    Dir = Next;
  }
  Error = 0;
  return Dir;
}

// Opens DosPath below its drive directory without following any link.
// Returns the descriptor, or -1 with the DOS code in Error.
int OpenBeneath(const std::string& DosPath, int Flags, int& Error) {
  SplitPath Path;
  if (!SplitDosPath(DosPath, Path) || Path.Parts.empty()) {
    Error = IoPathNotFound;
    return -1;
  }
  int Dir = OpenDirectoryBeneath(Path, Path.Parts.size() - 1, Error);
  if (Dir < 0) return -1;
  // O_NONBLOCK keeps a FIFO planted at the name from blocking the open; it
  // is refused below and cleared for the regular file.
  const std::string Name = HostNameIn(Dir, Path.Parts.back());
  int Fd = openat(Dir, Name.c_str(), Flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  int Err = errno;
  close(Dir);
  if (Fd < 0) {
    Error = OpenError(Err);
    return -1;
  }
  struct stat St;
  if (fstat(Fd, &St) != 0 || !S_ISREG(St.st_mode)) {
    close(Fd);
    Error = IoAccessDenied;
    return -1;
  }
  fcntl(Fd, F_SETFL, fcntl(Fd, F_GETFL) & ~O_NONBLOCK);
  Error = 0;
  return Fd;
}

// Where private C: directories are made: $XDG_RUNTIME_DIR when that is set
// and usable, then the system's temporary directory.
std::vector<std::string> PrivateDriveBases() {
  std::vector<std::string> Bases;
  const char* Runtime = std::getenv("XDG_RUNTIME_DIR");
  if (Runtime != nullptr && Runtime[0] == '/') {
    struct stat St;
    if (stat(Runtime, &St) == 0 && S_ISDIR(St.st_mode) && access(Runtime, W_OK | X_OK) == 0)
      Bases.push_back(Runtime);
  }
  std::error_code Ec;
  std::filesystem::path Temp = std::filesystem::temp_directory_path(Ec);
  Bases.push_back(Ec ? std::string("/tmp") : Temp.string());
  return Bases;
}

// A private C: is named "dravo-c-PID-XXXXXX": the process that made it and
// mkdtemp's six characters. The process that made it holds a lock on it.
constexpr std::string_view PrivatePrefix = "dravo-c-";
constexpr size_t UniqueLength = 6;

// The process named in a private C: directory's name, or 0 when Name is not
// one.
pid_t PrivateDriveOwner(std::string_view Name) {
  if (Name.substr(0, PrivatePrefix.size()) != PrivatePrefix) return 0;
  Name.remove_prefix(PrivatePrefix.size());
  const size_t Dash = Name.find('-');
  if (Dash == std::string_view::npos || Dash == 0 || Dash > 9 ||
      Name.size() != Dash + 1 + UniqueLength)
    return 0;
  pid_t Pid = 0;
  for (char C : Name.substr(0, Dash)) {
    if (C < '0' || C > '9') return 0;
    Pid = Pid * 10 + (C - '0');
  }
  for (char C : Name.substr(Dash + 1))
    if (!std::isalnum(static_cast<unsigned char>(C))) return 0;
  return Pid;
}

// Removes the private C: directories in Base that runs which no longer
// exist left behind (killed, or the machine stopped): only directories of
// this user, never a link, never one whose process is alive (a new process
// with the same number counts as alive) and never one whose lock is held (a
// live run the process number does not show, from another PID namespace).
void RemoveStaleDrives(const std::string& Base) {
  DIR* Listing = opendir(Base.c_str());
  if (Listing == nullptr) return;
  std::vector<std::string> Stale;
  while (const dirent* Entry = readdir(Listing)) {
    const pid_t Pid = PrivateDriveOwner(Entry->d_name);
    if (Pid > 0 && kill(Pid, 0) != 0 && errno == ESRCH) Stale.push_back(Entry->d_name);
  }
  for (const std::string& Name : Stale) {
    const int Fd =
        openat(dirfd(Listing), Name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (Fd < 0) continue;
    struct stat St;
    if (fstat(Fd, &St) == 0 && St.st_uid == geteuid() && flock(Fd, LOCK_EX | LOCK_NB) == 0) {
      // remove_all removes links themselves, never what they point to.
      std::error_code Ignored;
      std::filesystem::remove_all(Base + "/" + Name, Ignored);
    }
    close(Fd);
  }
  closedir(Listing);
}

// Makes the private C: directory (mode 0700) in the first base that takes
// it, and locks it for the run.
bool MakePrivateDrive(std::string& Dir, int& LockFd, std::string& Error) {
  const std::vector<std::string> Bases = PrivateDriveBases();
  int Err = 0;
  for (const std::string& Base : Bases) {
    std::string Template =
        Base + "/" + std::string(PrivatePrefix) + std::to_string(getpid()) + "-XXXXXX";
    std::vector<char> Buffer(Template.begin(), Template.end());
    Buffer.push_back('\0');
    if (mkdtemp(Buffer.data()) == nullptr) {
      Err = errno;
      continue;
    }
    Dir = Buffer.data();
    LockFd = open(Dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (LockFd >= 0 && flock(LockFd, LOCK_EX | LOCK_NB) == 0) return true;
    Err = errno;
    if (LockFd >= 0) close(LockFd);
    LockFd = -1;
    rmdir(Dir.c_str());
  }
  Error = "cannot make a directory for drive C: in " + Bases.back() + ": " + std::strerror(Err);
  return false;
}

}  // namespace

bool MapDosPath(const std::string& DosPath, std::string& HostPath) {
  SplitPath Path;
  if (!SplitDosPath(DosPath, Path)) return false;
  HostPath = Path.Root;
  // Existing entries with their host spelling; from the first missing
  // directory on, the names a new entry would get.
  int Dir = open(Path.Root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (const std::string& Part : Path.Parts) {
    const std::string Name = Dir >= 0 ? HostNameIn(Dir, Part) : Part;
    if (HostPath.empty() || HostPath.back() != '/') HostPath += '/';
    HostPath += Name;
    if (Dir >= 0) {
      int Next = openat(Dir, Name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      close(Dir);
      Dir = Next;
    }
  }
  if (Dir >= 0) close(Dir);
  return true;
}

int DosOpenDirectory(const std::string& DosDir, int& Fd, bool& AtRoot) {
  Fd = -1;
  AtRoot = false;
  SplitPath Path;
  if (!SplitDosPath(DosDir, Path)) return IoPathNotFound;
  int Error = 0;
  Fd = OpenDirectoryBeneath(Path, Path.Parts.size(), Error);
  if (Fd < 0) return IoPathNotFound;
  AtRoot = Path.Parts.empty();
  return 0;
}

bool DriveMadeForRun(char Drive) {
  auto It = Machine().Drives.find(Upper(Drive));
  return !PrivateDrive.empty() && It != Machine().Drives.end() && It->second == PrivateDrive;
}

char CurrentDrive() {
  return TheCurrentDrive;
}

void SetCurrentDrive(char Drive) {
  if (DriveExists(Drive)) TheCurrentDrive = Upper(Drive);
}

bool DriveExists(char Drive) {
  auto It = Machine().Drives.find(Upper(Drive));
  return It != Machine().Drives.end() && !It->second.empty();
}

bool SetupDrives(std::string& Error) {
  ReleaseDrives();
  auto& Drives = Machine().Drives;
  std::error_code Ec;
  // Given drives are kept as absolute paths so they do not depend on the
  // working directory later.
  for (auto& [Letter, Dir] : Drives) {
    std::filesystem::path Abs = std::filesystem::absolute(Dir, Ec);
    if (!Ec) Dir = Abs.string();
  }
  for (const std::string& Base : PrivateDriveBases()) RemoveStaleDrives(Base);
  auto C = Drives.find('C');
  if (C == Drives.end()) {
    std::string Dir;
    if (!MakePrivateDrive(Dir, DriveLockFd, Error)) return false;
    PrivateDrive = Dir;
    Drives['C'] = Dir;
  } else {
    const std::string& Dir = C->second;
    int Fd = open(Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Fd < 0) {
      Error = "drive C: (" + Dir + ") cannot be used: " + std::strerror(errno);
      return false;
    }
    if (flock(Fd, LOCK_EX | LOCK_NB) != 0) {
      int Err = errno;
      close(Fd);
      if (Err == EWOULDBLOCK)
        Error = "drive C: (" + Dir + ") is in use by another Dravo program";
      else
        Error = "drive C: (" + Dir + ") cannot be locked: " + std::strerror(Err);
      return false;
    }
    DriveLockFd = Fd;
  }
  if (Drives.find('D') == Drives.end()) {
    std::filesystem::path Cwd = std::filesystem::current_path(Ec);
    if (!Ec) {
      Drives['D'] = Cwd.string();
      DefaultedDriveD = true;
    }
  }
  TheCurrentDrive = 'C';
  return true;
}

void ReleaseDrives() {
  auto& Drives = Machine().Drives;
  if (!PrivateDrive.empty()) {
    // remove_all removes links themselves, never what they point to.
    std::error_code Ec;
    std::filesystem::remove_all(PrivateDrive, Ec);
    auto C = Drives.find('C');
    if (C != Drives.end() && C->second == PrivateDrive) Drives.erase(C);
    PrivateDrive.clear();
  }
  if (DefaultedDriveD) {
    Drives.erase('D');
    DefaultedDriveD = false;
  }
  if (DriveLockFd >= 0) {
    close(DriveLockFd);  // drops the lock
    DriveLockFd = -1;
  }
  TheCurrentDrive = 'C';
}

namespace {

// The directory holding DosPath's last component, opened below its drive
// without following links, and that component's host name. Returns the
// descriptor, or -1 with the DOS code in Error.
int OpenParentBeneath(const std::string& DosPath, SplitPath& Path, std::string& Name, int& Error) {
  if (!SplitDosPath(DosPath, Path) || Path.Parts.empty()) {
    Error = IoPathNotFound;
    return -1;
  }
  int Dir = OpenDirectoryBeneath(Path, Path.Parts.size() - 1, Error);
  if (Dir >= 0) Name = HostNameIn(Dir, Path.Parts.back());
  return Dir;
}

// What stands at Name in Dir, links not followed: 0 a regular file,
// IoFileNotFound nothing, IoAccessDenied anything else.
int RegularFileAt(int Dir, const std::string& Name) {
  struct stat St;
  if (fstatat(Dir, Name.c_str(), &St, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? IoFileNotFound : IoAccessDenied;
  return S_ISREG(St.st_mode) ? 0 : IoAccessDenied;
}

// Makes a new, empty Name in Dir for writing. Whatever regular file stood
// at the name is unlinked first and the new one is made exclusively, so a
// hard link at the name loses only this name and the file it shares never
// sees a byte. A file that cannot be written is left as it is (DOS refuses
// to create over it); a link, directory or device at the name is refused.
// When the directory keeps its entries (it cannot be written), a file with
// no other name is emptied in place instead. Returns the descriptor, or -1
// with the DOS code in Error.
int CreateFresh(int Dir, const std::string& Name, int& Error) {
  struct stat St;
  if (fstatat(Dir, Name.c_str(), &St, AT_SYMLINK_NOFOLLOW) == 0) {
    if (!S_ISREG(St.st_mode)) {
      Error = IoAccessDenied;
      return -1;
    }
    const int Old = openat(Dir, Name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (Old < 0) {
      Error = OpenError(errno);
      return -1;
    }
    if (unlinkat(Dir, Name.c_str(), 0) != 0 && errno != ENOENT) {
      struct stat Now;
      const bool Alone = fstat(Old, &Now) == 0 && S_ISREG(Now.st_mode) && Now.st_nlink == 1;
      if (Alone && ftruncate(Old, 0) == 0 &&
          fcntl(Old, F_SETFL, fcntl(Old, F_GETFL) & ~O_NONBLOCK) == 0) {
        Error = 0;
        return Old;
      }
      close(Old);
      Error = IoAccessDenied;
      return -1;
    }
    close(Old);
  } else if (errno != ENOENT) {
    Error = OpenError(errno);
    return -1;
  }
  const int Fd =
      openat(Dir, Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (Fd < 0) {
    const int Err = errno;
    Error = Err == ENOENT ? IoPathNotFound : Err == EEXIST ? IoAccessDenied : OpenError(Err);
    return -1;
  }
  Error = 0;
  return Fd;
}

}  // namespace

int DosCreate(DosFile& File, const std::string& Name) {
  if (File.Handle >= 0) DosClose(File);
  if (TakeFault(DiskStep::Create)) return IoAccessDenied;
  SplitPath Path;
  std::string HostName;
  int Error = 0;
  const int Dir = OpenParentBeneath(Name, Path, HostName, Error);
  if (Dir < 0) return Error;
  const int Fd = CreateFresh(Dir, HostName, Error);
  close(Dir);
  if (Fd < 0) return Error;
  File.Handle = Fd;
  return 0;
}

int DosCreateNew(DosFile& File, const std::string& Name) {
  if (File.Handle >= 0) DosClose(File);
  if (TakeFault(DiskStep::Create)) return IoAccessDenied;
  int Error = 0;
  int Fd = OpenBeneath(Name, O_WRONLY | O_CREAT | O_EXCL, Error);
  if (Fd < 0) return Error == IoFileNotFound ? IoPathNotFound : Error;
  File.Handle = Fd;
  return 0;
}

int DosOpen(DosFile& File, const std::string& Name) {
  if (File.Handle >= 0) DosClose(File);
  if (TakeFault(DiskStep::Open)) return IoFileNotFound;
  int Error = 0;
  int Fd = OpenBeneath(Name, O_RDWR, Error);
  if (Fd < 0 && Error == IoAccessDenied) {
    // A read-only file or file system still opens for reading.
    int ReadError = 0;
    Fd = OpenBeneath(Name, O_RDONLY, ReadError);
  }
  if (Fd < 0) return Error;
  File.Handle = Fd;
  return 0;
}

int DosBlockWrite(DosFile& File, const void* Buffer, size_t Count, size_t& Done) {
  Done = 0;
  size_t Limit = Count;
  const bool Faulty = TakeWriteFault(Limit);
  if (Faulty && Limit == 0) return IoWriteFault;
  if (File.Handle < 0) return IoFileNotOpen;
  const char* Bytes = static_cast<const char*>(Buffer);
  while (Done < Limit) {
    ssize_t N = write(File.Handle, Bytes + Done, Limit - Done);
    if (N < 0 && errno == EINTR) continue;
    if (N < 0) return errno == EBADF ? IoFileNotOpen : IoWriteFault;  // a full disk too
    if (N == 0) return IoWriteFault;
    Done += static_cast<size_t>(N);
  }
  return Faulty ? IoWriteFault : 0;
}

int DosFilePos(DosFile& File, uint64_t& Pos) {
  Pos = 0;
  if (File.Handle < 0) return IoFileNotOpen;
  const off_t At = lseek(File.Handle, 0, SEEK_CUR);
  if (At < 0) return IoAccessDenied;
  Pos = static_cast<uint64_t>(At);
  return 0;
}

int DosCutAt(DosFile& File, uint64_t Pos) {
  if (File.Handle < 0) return IoFileNotOpen;
  const off_t At = static_cast<off_t>(Pos);
  if (At < 0 || lseek(File.Handle, At, SEEK_SET) != At) return IoAccessDenied;
  return ftruncate(File.Handle, At) == 0 ? 0 : IoWriteFault;
}

int DosBlockRead(DosFile& File, void* Buffer, size_t Count, size_t& Done) {
  Done = 0;
  if (TakeFault(DiskStep::Read)) return IoReadFault;
  if (File.Handle < 0) return IoFileNotOpen;
  char* Bytes = static_cast<char*>(Buffer);
  while (Done < Count) {
    ssize_t N = read(File.Handle, Bytes + Done, Count - Done);
    if (N < 0 && errno == EINTR) continue;
    if (N < 0) return errno == EBADF ? IoFileNotOpen : IoReadFault;
    if (N == 0) break;  // end of file: fewer bytes, no error
    Done += static_cast<size_t>(N);
  }
  return 0;
}

int DosClose(DosFile& File) {
  if (File.Handle < 0) return IoFileNotOpen;
  int Result = close(File.Handle) == 0 ? 0 : IoWriteFault;
  File.Handle = -1;  // closed even when close reported an error
  return Result;
}

int DosCommit(DosFile& File) {
  if (File.Handle < 0) return IoFileNotOpen;
  return fsync(File.Handle) == 0 ? 0 : IoWriteFault;
}

int DosRename(const std::string& From, const std::string& To) {
  if (TakeFault(DiskStep::Rename)) return IoAccessDenied;
  SplitPath FromPath, ToPath;
  std::string FromName, ToName;
  int Error = 0;
  int FromDir = OpenParentBeneath(From, FromPath, FromName, Error);
  if (FromDir < 0) return Error;
  int ToDir = OpenParentBeneath(To, ToPath, ToName, Error);
  if (ToDir < 0) {
    close(FromDir);
    return Error;
  }
  int Result = FromPath.Root != ToPath.Root ? IoNotSameDevice : RegularFileAt(FromDir, FromName);
  if (Result == 0) {
    const int Existing = RegularFileAt(ToDir, ToName);
    if (Existing == IoAccessDenied) Result = IoAccessDenied;
    // The new file takes the old one's mode; a read-only one is not replaced.
    struct stat St;
    if (Existing == 0 && fstatat(ToDir, ToName.c_str(), &St, AT_SYMLINK_NOFOLLOW) == 0) {
      if ((St.st_mode & S_IWUSR) == 0 ||
          fchmodat(FromDir, FromName.c_str(), St.st_mode & 07777, 0) != 0)
        Result = IoAccessDenied;
    }
  }
  if (Result == 0 && renameat(FromDir, FromName.c_str(), ToDir, ToName.c_str()) != 0)
    Result = errno == ENOENT ? IoFileNotFound : IoAccessDenied;
  if (Result == 0 && fsync(ToDir) != 0) Result = IoWriteFault;
  close(FromDir);
  close(ToDir);
  return Result;
}

int DosErase(const std::string& Name) {
  SplitPath Path;
  std::string HostName;
  int Error = 0;
  int Dir = OpenParentBeneath(Name, Path, HostName, Error);
  if (Dir < 0) return Error;
  int Result = RegularFileAt(Dir, HostName);
  if (Result == 0 && unlinkat(Dir, HostName.c_str(), 0) != 0)
    Result = errno == ENOENT ? IoFileNotFound : IoAccessDenied;
  close(Dir);
  return Result;
}

void FailDiskSteps(DiskStep Step, int N) {
  if (Step == DiskStep::Write) return FailDiskWrites(N, 0);
  int& Pending = PendingFaults[static_cast<size_t>(Step)];
  Pending = AddFaults(Pending, N);
}

void FailDiskWrites(int N, size_t Bytes) {
  if (N <= 0) return;
  if (!PendingWrites.empty() && PendingWrites.back().Bytes == Bytes)
    PendingWrites.back().Count = AddFaults(PendingWrites.back().Count, N);
  else
    PendingWrites.push_back({N, Bytes});
}

void ClearDiskFaults() {
  PendingFaults.fill(0);
  PendingWrites.clear();
}

}  // namespace dravo::platform
