/// \file
/// Files with an I/O result, and drives. DOS paths ("c:\dvwindow.1") map to
/// host paths in this one place: a drive letter names a host directory, and a
/// path can never leave the directory its drive maps to.
/// Every operation returns an I/O result: 0 for success, a DOS error code
/// otherwise; nothing here stops the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace dravo::platform {

/// DOS error codes the file operations report.
constexpr int IoFileNotFound = 2;
constexpr int IoPathNotFound = 3;
constexpr int IoAccessDenied = 5;
constexpr int IoInvalidDrive = 15;
constexpr int IoNotSameDevice = 17;
constexpr int IoFileExists = 80;
constexpr int IoReadFault = 100;
constexpr int IoWriteFault = 101;
constexpr int IoFileNotOpen = 103;

/// An unformatted file with a record size of one byte.
struct DosFile {
  int Handle = -1;  ///< host file descriptor, -1 when closed
};

/// Creates Name as a new, empty file of mode 0600. A regular file already
/// there is replaced, never written into: a hard link at the name loses only
/// this name, and the file it shared keeps its bytes. A file that cannot be
/// written, a symbolic link, a directory or a device at the name is refused.
int DosCreate(DosFile& File, const std::string& Name);
/// Creates Name only when nothing stands at that name yet (80 when something
/// does), mode 0600: two programs can never get the same new file.
int DosCreateNew(DosFile& File, const std::string& Name);
/// Opens the existing file Name for reading and writing.
int DosOpen(DosFile& File, const std::string& Name);
/// Writes or reads up to Count bytes; Done receives how many moved.
int DosBlockWrite(DosFile& File, const void* Buffer, size_t Count, size_t& Done);
int DosBlockRead(DosFile& File, void* Buffer, size_t Count, size_t& Done);
/// The byte offset the next write or read starts at.
int DosFilePos(DosFile& File, uint64_t& Pos);
/// Cuts the file to Pos bytes and goes on from there: a write that failed
/// part-way is taken back out before it is made again.
int DosCutAt(DosFile& File, uint64_t Pos);
int DosClose(DosFile& File);
/// Makes what was written to File durable on the disk before the program goes
/// on (a save that renames a finished file into place commits it first).
int DosCommit(DosFile& File);
/// Gives the regular file From the name To on the same drive (17 when the
/// drives differ). A regular file already named To is replaced in one step, so
/// To is always either the old file or the new one, and From takes its mode
/// bits; a read-only To (owner-write bit clear) is refused (5), as is a
/// directory, link or device at either name. The directory entry is made
/// durable.
int DosRename(const std::string& From, const std::string& To);
/// Removes the regular file Name; links, directories and devices are refused.
int DosErase(const std::string& Name);

/// The host path of a DOS path, or false when the path is refused: an unknown
/// drive, "..", an absolute host path, a NUL byte. Drive-relative names use
/// the current drive.
bool MapDosPath(const std::string& DosPath, std::string& HostPath);
/// Opens the directory DosDir names ("c:", "c:\sub", "" for the current
/// drive's root) for reading, walking below its drive as opening a file does.
/// Fd: the descriptor, which the caller closes; AtRoot: it is the drive's
/// root. Returns 0, or 3 (the directory cannot be had) with Fd -1.
int DosOpenDirectory(const std::string& DosDir, int& Fd, bool& AtRoot);
char CurrentDrive();  ///< 'C' unless changed
void SetCurrentDrive(char Drive);
bool DriveExists(char Drive);
/// Drive is the private C: directory SetupDrives made for this run.
bool DriveMadeForRun(char Drive);

/// Sets the drives up from Machine(): C: a private directory made for this run
/// unless given, D: the directory the program started in unless given. A C:
/// given with --drive is locked for the run; when another program holds it,
/// returns false and says so in Error.
bool SetupDrives(std::string& Error);
/// Removes the private C: directory (when one was made) and drops the lock.
void ReleaseDrives();

/// The next N file steps of one kind report an I/O error (scripted faults);
/// N adds to the faults of that kind still pending.
enum class DiskStep { Create, Open, Write, Read, Rename };
void FailDiskSteps(DiskStep Step, int N);
/// The next N writes put their first Bytes bytes (all of a shorter block)
/// into the file and then report an I/O error, as a disk that fills up
/// part-way through a write does. Bytes 0 is FailDiskSteps(Write, N).
void FailDiskWrites(int N, size_t Bytes);
void ClearDiskFaults();

/// Pending + N for a scripted fault count: N below 1 adds nothing, and the sum
/// stops at the largest int instead of overflowing.
inline int AddFaults(int Pending, int N) {
  if (N <= 0) return Pending;
  return N > std::numeric_limits<int>::max() - Pending ? std::numeric_limits<int>::max()
                                                       : Pending + N;
}

}  // namespace dravo::platform
