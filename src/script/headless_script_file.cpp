// Reading a script file in pieces.
#include "dravo/script/headless_script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace dravo::platform {

namespace {

constexpr size_t PieceBytes = 64 * 1024;

// Closes the descriptor however the reading ends.
struct OpenFile {
  int Fd;
  ~OpenFile() {
    if (Fd >= 0) close(Fd);
  }
};

std::string TooLarge() {
  return "it is larger than " + std::to_string(MaxScriptFileBytes >> 20) + " MiB";
}

std::string LineTooLong() {
  return "the line is longer than " + std::to_string(MaxScriptLineLength) + " characters";
}

}  // namespace

bool LoadScriptFile(const std::string& Path, std::vector<ScriptCommand>& Commands,
                    ScriptError& Error) {
  OpenFile File{open(Path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (File.Fd < 0) {
    Error = {0, std::strerror(errno)};
    return false;
  }
  struct stat St;
  if (fstat(File.Fd, &St) != 0) {
    Error = {0, std::strerror(errno)};
    return false;
  }
  if (S_ISDIR(St.st_mode)) {
    Error = {0, "it is a directory"};
    return false;
  }
  // A regular file says its size; anything else shows it while it is read.
  if (S_ISREG(St.st_mode) && static_cast<uint64_t>(St.st_size) > MaxScriptFileBytes) {
    Error = {0, TooLarge()};
    return false;
  }

  std::string Text;
  size_t LineStart = 0;  // where the line being read starts in Text
  int LineNumber = 1;
  for (;;) {
    const size_t Old = Text.size();
    // One byte past the limit is enough to know the file is too large.
    const size_t Want = std::min(PieceBytes, MaxScriptFileBytes + 1 - Old);
    Text.resize(Old + Want);
    const ssize_t N = read(File.Fd, Text.data() + Old, Want);
    if (N < 0 && errno == EINTR) {
      Text.resize(Old);
      continue;
    }
    if (N < 0) {
      Error = {0, std::strerror(errno)};
      return false;
    }
    Text.resize(Old + static_cast<size_t>(N));
    if (N == 0) break;
    if (Text.size() > MaxScriptFileBytes) {
      Error = {0, TooLarge()};
      return false;
    }
    for (size_t At = Text.find('\n', Old); At != std::string::npos; At = Text.find('\n', At + 1)) {
      if (At - LineStart > MaxScriptLineLength) break;
      LineStart = At + 1;
      ++LineNumber;
    }
    if (Text.size() - LineStart > MaxScriptLineLength) {
      Error = {LineNumber, LineTooLong()};
      return false;
    }
  }
  return ParseScript(Text, Commands, Error);
}

}  // namespace dravo::platform
