// The printer as an append-only file. Opened for each line, so a file removed
// or made unwritable while the program runs shows up as a fault at once.
//
// The printer file may also be a device or a FIFO. Opening never blocks: a
// FIFO nobody reads is a fault, not a hang. A line that fails part-way is cut
// back out of a regular file, so a RETRY never leaves a fragment before the
// whole line; a device cannot take bytes back.
#include "dravo/machine/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>

#include "dravo/machine/dos_files.h"
#include "dravo/machine/machine.h"

namespace dravo::platform {

namespace {

int PendingFaults = 0;      // lines still to fail
int HeldLines = 0;          // lines that print before any pending fault
uint64_t LinesPrinted = 0;  // lines written whole

// Opens the printer file for appending without following a link and without
// waiting for a reader; -1 with Error set when it cannot be had.
int OpenPrinter(int& Error) {
  const std::string& Name =
      Machine().PrinterFile.empty() ? std::string(DefaultPrinterFile) : Machine().PrinterFile;
  int Fd =
      open(Name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  if (Fd < 0) {
    Error = (errno == ENOENT || errno == ENOTDIR) ? IoPathNotFound : IoAccessDenied;
    return -1;
  }
  // A file with another name elsewhere is never appended to: printing
  // through a hard link would write into a file outside the printer's.
  struct stat St;
  if (fstat(Fd, &St) != 0 || (S_ISREG(St.st_mode) && St.st_nlink > 1)) {
    close(Fd);
    Error = IoAccessDenied;
    return -1;
  }
  // Writes block as usual once the file is open.
  const int Flags = fcntl(Fd, F_GETFL);
  if (Flags < 0 || fcntl(Fd, F_SETFL, Flags & ~O_NONBLOCK) != 0) {
    close(Fd);
    Error = IoAccessDenied;
    return -1;
  }
  Error = 0;
  return Fd;
}

// Writes all of Bytes; false on the first failure. A FIFO whose reader went
// away answers EPIPE; the SIGPIPE that comes with it is held back and taken,
// so it never ends the program.
bool WriteAll(int Fd, const std::string& Bytes) {
  sigset_t Pipe, Saved;
  sigemptyset(&Pipe);
  sigaddset(&Pipe, SIGPIPE);
  sigset_t Pending;
  sigemptyset(&Pending);
  pthread_sigmask(SIG_BLOCK, &Pipe, &Saved);
  const bool WasPending = sigpending(&Pending) == 0 && sigismember(&Pending, SIGPIPE) == 1;

  bool Ok = true;
  size_t Done = 0;
  while (Done < Bytes.size()) {
    ssize_t N = write(Fd, Bytes.data() + Done, Bytes.size() - Done);
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) {
      if (N < 0 && errno == EPIPE && !WasPending) {
        const timespec Now{0, 0};
        sigtimedwait(&Pipe, nullptr, &Now);
      }
      Ok = false;
      break;
    }
    Done += static_cast<size_t>(N);
  }
  pthread_sigmask(SIG_SETMASK, &Saved, nullptr);
  return Ok;
}

}  // namespace

int PrinterWriteLine(const std::string& Line) {
  if (HeldLines > 0) {
    --HeldLines;
  } else if (PendingFaults > 0) {
    --PendingFaults;
    return IoWriteFault;
  }
  int Result = 0;
  const int Fd = OpenPrinter(Result);
  if (Fd < 0) return Result;

  struct stat St;
  const bool Regular = fstat(Fd, &St) == 0 && S_ISREG(St.st_mode);
  if (!WriteAll(Fd, Line + "\r\n")) {
    Result = IoWriteFault;
    // Whole or not at all: what part of the line got in comes out again.
    // Should the cut fail too, the line has been reported as failed anyway.
    if (Regular) static_cast<void>(ftruncate(Fd, St.st_size) == 0);
  }
  if (close(Fd) != 0 && Result == 0) Result = IoWriteFault;
  if (Result == 0) ++LinesPrinted;
  return Result;
}

bool CheckPrinterFile(std::string& Error) {
  const std::string& Name =
      Machine().PrinterFile.empty() ? std::string(DefaultPrinterFile) : Machine().PrinterFile;
  struct stat St;
  if (lstat(Name.c_str(), &St) != 0 || !S_ISREG(St.st_mode) || St.st_nlink <= 1) return true;
  Error = "the printer file " + Name +
          " has more than one name (a hard link): printing would write into the file it "
          "shares; remove the link or give another --printer file";
  return false;
}

void FailPrinterLines(int N) {
  PendingFaults = AddFaults(PendingFaults, N);
}

void HoldPrinterFaults(int Lines) {
  HeldLines = Lines > 0 ? Lines : 0;
}

uint64_t PrintedLines() {
  return LinesPrinted;
}

void ResetPrinter() {
  PendingFaults = 0;
  HeldLines = 0;
}

}  // namespace dravo::platform
