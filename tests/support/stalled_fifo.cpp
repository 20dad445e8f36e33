/*
 * Makes a FIFO, opens its reading and writing ends non-blocking, and writes 4096-byte blocks until
 * a write fails with EAGAIN, so that any other writer finds it full. Drain reads it empty through
 * the reading end, and the destructor closes whichever ends were opened.
 */
#include "support/stalled_fifo.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace dravo::testing {

StalledFifo::StalledFifo(const std::string& Path) {
  EXPECT_EQ(mkfifo(Path.c_str(), 0600), 0) << Path;
  // The reading end is opened first, because a non-blocking write-only open of a FIFO that has no
  // reader fails.
  ReadFd = open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  FillFd = open(Path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  EXPECT_GE(ReadFd, 0);
  EXPECT_GE(FillFd, 0);
  const std::string Block(4096, 'f');
  while (write(FillFd, Block.data(), Block.size()) > 0) {
  }
  EXPECT_EQ(errno, EAGAIN);
}

StalledFifo::~StalledFifo() {
  if (FillFd >= 0) close(FillFd);
  if (ReadFd >= 0) close(ReadFd);
}

void StalledFifo::Drain() {
  char Buffer[4096];
  while (read(ReadFd, Buffer, sizeof Buffer) > 0) {
  }
}

}  // namespace dravo::testing
