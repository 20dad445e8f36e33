// The printer as an append-only file. Opened for each line, so a file removed
// or made unwritable while the program runs shows up as a fault at once.
//
// The printer file may also be a device or a FIFO, and "-" is standard
// output. Neither opening nor writing ever blocks: a FIFO nobody reads is a
// fault at once, and a printer that takes no byte for StallMillis of real
// time is a fault too, while a signal that ends the program ends it there. A
// line that fails part-way is cut back out of a regular file, so a RETRY
// never leaves a fragment before the whole line; a device cannot take bytes
// back.
#include "dravo/machine/printer.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <string>

#include "dravo/machine/dos_files.h"
#include "dravo/machine/host.h"
#include "dravo/machine/machine.h"

namespace dravo::platform {

namespace {

int PendingFaults = 0;      // lines still to fail
int HeldLines = 0;          // lines that print before any pending fault
uint64_t LinesPrinted = 0;  // lines written whole

// Real time a printer may take no byte before the line is a fault.
constexpr int StallMillis = 5000;

bool ToStandardOutput() {
  return Machine().PrinterFile == StandardOutputPrinter;
}

// Standard output opened anew, so that it is non-blocking without touching
// the shell's own descriptor; where it cannot be opened anew (a socket, no
// /proc), a copy of it, written in pieces a pipe takes whole.
int OpenStandardOutput(int& Error) {
  struct stat St;
  int Fd = -1;
  if (fstat(STDOUT_FILENO, &St) == 0 && !S_ISSOCK(St.st_mode))
    Fd = open("/proc/self/fd/1", O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  // ENXIO: a pipe whose reader has gone.
  if (Fd < 0 && errno != ENXIO) Fd = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  Error = Fd < 0 ? IoWriteFault : 0;
  return Fd;
}

// Opens the printer file for appending without following a link and without
// waiting for a reader; -1 with Error set when it cannot be had. The
// descriptor stays non-blocking.
int OpenPrinter(int& Error) {
  if (ToStandardOutput()) return OpenStandardOutput(Error);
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
  Error = 0;
  return Fd;
}

enum class Outcome { Whole, Failed, Signalled };

// Writes all of Bytes, waiting while the printer is busy. Fails on the first
// error or when no byte goes out for StallMillis. A FIFO whose reader went
// away answers EPIPE; the SIGPIPE that comes with it is held back and taken,
// so it never ends the program.
Outcome WriteAll(int Fd, const std::string& Bytes) {
  sigset_t Pipe, Saved;
  sigemptyset(&Pipe);
  sigaddset(&Pipe, SIGPIPE);
  sigset_t Pending;
  sigemptyset(&Pending);
  pthread_sigmask(SIG_BLOCK, &Pipe, &Saved);
  const bool WasPending = sigpending(&Pending) == 0 && sigismember(&Pending, SIGPIPE) == 1;

  Outcome Result = Outcome::Whole;
  size_t Done = 0;
  while (Done < Bytes.size()) {
    const DescriptorWait Wait = WaitForDescriptor(Fd, POLLOUT, StallMillis);
    if (Wait != DescriptorWait::Ready) {
      Result = Wait == DescriptorWait::Signalled ? Outcome::Signalled : Outcome::Failed;
      break;
    }
    // No more than a pipe takes whole once it has room, for a descriptor
    // that may block.
    const size_t Piece = std::min(Bytes.size() - Done, size_t(PIPE_BUF));
    const ssize_t N = write(Fd, Bytes.data() + Done, Piece);
    if (N < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (N <= 0) {
      if (N < 0 && errno == EPIPE && !WasPending) {
        const timespec Now{0, 0};
        sigtimedwait(&Pipe, nullptr, &Now);
      }
      Result = Outcome::Failed;
      break;
    }
    Done += static_cast<size_t>(N);
  }
  pthread_sigmask(SIG_SETMASK, &Saved, nullptr);
  return Result;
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

  struct stat St {};
  // Standard output is the shell's: its file is never cut.
  const bool Regular = !ToStandardOutput() && fstat(Fd, &St) == 0 && S_ISREG(St.st_mode);
  const Outcome Written = WriteAll(Fd, Line + "\r\n");
  if (Written != Outcome::Whole) {
    Result = IoWriteFault;
    // Whole or not at all: what part of the line got in comes out again.
    // Should the cut fail too, the line has been reported as failed anyway.
    if (Regular) static_cast<void>(ftruncate(Fd, St.st_size) == 0);
  }
  if (close(Fd) != 0 && Result == 0) Result = IoWriteFault;
  if (Written == Outcome::Signalled) CheckPendingSignal();
  if (Result == 0) ++LinesPrinted;
  return Result;
}

bool CheckPrinterFile(std::string& Error) {
  if (ToStandardOutput()) return true;  // standard output is the user's own
  const std::string& Name =
      Machine().PrinterFile.empty() ? std::string(DefaultPrinterFile) : Machine().PrinterFile;
  struct stat St;
  if (lstat(Name.c_str(), &St) != 0 || !S_ISREG(St.st_mode) || St.st_nlink <= 1) return true;
  Error = "the printer file " + Name +
          " has more than one name (a hard link): printing would write into the file it "
          "shares; remove the link or name another printer file";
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
