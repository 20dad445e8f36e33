// The installed host, the end of the program, and signals.
#include "dravo/machine/host.h"

#include <signal.h>

#include <cstdio>

namespace dravo::platform {

namespace {
Host* TheHost = nullptr;

extern "C" void OnSignal(int Signal) {
  // Only a store: async-signal-safe. Hosts notice it at their next wait.
  PendingSignal = Signal;
}
}  // namespace

volatile int PendingSignal = 0;

Host& CurrentHost() {
  if (!TheHost) {
    std::fputs("dravo: no host installed\n", stderr);
    throw ProgramEnded{70};
  }
  return *TheHost;
}

void SetHost(Host* NewHost) {
  TheHost = NewHost;
}

bool HasHost() {
  return TheHost != nullptr;
}

void EndProgram(int Status, const std::string& Message) {
  if (!Message.empty()) {
    std::fputs(Message.c_str(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
  }
  throw ProgramEnded{Status};
}

void InstallSignalHandlers() {
  struct sigaction Action {};
  Action.sa_handler = OnSignal;
  sigemptyset(&Action.sa_mask);
  Action.sa_flags = 0;  // no SA_RESTART: a blocking wait returns so the host can look
  sigaction(SIGINT, &Action, nullptr);
  sigaction(SIGTERM, &Action, nullptr);
}

void ClearPendingSignal() {
  PendingSignal = 0;
}

void CheckPendingSignal() {
  const int Signal = PendingSignal;
  if (Signal != 0) {
    PendingSignal = 0;
    EndProgram(128 + Signal);
  }
}

}  // namespace dravo::platform
