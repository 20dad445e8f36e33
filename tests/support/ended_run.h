// Catching the end of a run: EndProgram throws ProgramEnded, which only the
// program entry catches; a test catches it here instead.
#pragma once

#include "dravo/machine/host.h"

namespace dravo::testing {

// Runs Step; the status it ended the program with, or -1 when it returned.
template <typename F>
int EndStatus(F&& Step) {
  try {
    Step();
  } catch (const platform::ProgramEnded& Ended) {
    return Ended.Status;
  }
  return -1;
}

}  // namespace dravo::testing
