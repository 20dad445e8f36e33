// The printer as an append-only file. Opened for each line, so a file removed
// or made unwritable while the program runs shows up as a fault at once.
#include "platform/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_files.h"
#include "platform/machine.h"

namespace dravo::platform {

namespace {
int PendingFaults = 0;  // lines still to fail
}  // namespace

int PrinterWriteLine(const std::string& Line) {
  if (PendingFaults > 0) {
    --PendingFaults;
    return IoWriteFault;
  }
  const std::string& Name =
      Machine().PrinterFile.empty() ? std::string(DefaultPrinterFile) : Machine().PrinterFile;
  int Fd = open(Name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (Fd < 0) return errno == ENOENT || errno == ENOTDIR ? IoPathNotFound : IoAccessDenied;
  std::string Out = Line + "\r\n";
  int Result = 0;
  size_t Done = 0;
  while (Done < Out.size()) {
    ssize_t N = write(Fd, Out.data() + Done, Out.size() - Done);
    if (N < 0) {
      if (errno == EINTR) continue;
      Result = IoWriteFault;
      break;
    }
    Done += static_cast<size_t>(N);
  }
  if (close(Fd) != 0 && Result == 0) Result = IoWriteFault;
  return Result;
}

void FailPrinterLines(int N) {
  PendingFaults = N > 0 ? N : 0;
}

void ResetPrinter() {
  PendingFaults = 0;
}

}  // namespace dravo::platform
