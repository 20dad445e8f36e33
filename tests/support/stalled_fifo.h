// A FIFO whose reader has stopped reading: the reader is open and the FIFO
// is full, so a writer can open it but not write to it.
#pragma once

#include <string>

namespace dravo::testing {

class StalledFifo {
 public:
  // Makes the FIFO at Path (which must not exist) and fills it.
  explicit StalledFifo(const std::string& Path);
  ~StalledFifo();
  StalledFifo(const StalledFifo&) = delete;
  StalledFifo& operator=(const StalledFifo&) = delete;
  // The reader catches up: everything in the FIFO is read away.
  void Drain();
  // The reading end, non-blocking.
  int Reader() const { return ReadFd; }

 private:
  int ReadFd = -1;
  int FillFd = -1;
};

}  // namespace dravo::testing
