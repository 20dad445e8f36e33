// The installed host, the end of the program, and signals.
#include "dravo/machine/host.h"

#include <poll.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

namespace dravo::platform {

namespace {
Host* TheHost = nullptr;

extern "C" void OnSignal(int Signal) {
  // Only a store: async-signal-safe. Hosts notice it at their next wait.
  PendingSignal = Signal;
}

// The signals that end the program through its exit procedure. SIGHUP comes
// when the terminal closes: the private C: is removed then too.
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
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
  for (int Signal : EndingSignals) sigaction(Signal, &Action, nullptr);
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

DescriptorWait WaitForDescriptor(int Fd, short Events, int TimeoutMillis) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point Deadline = Clock::now() + std::chrono::milliseconds(TimeoutMillis);
  // The ending signals are held while PendingSignal is looked at and let in
  // only by ppoll itself, so one arriving just before the wait still ends it.
  sigset_t Ending, Saved;
  sigemptyset(&Ending);
  for (int Signal : EndingSignals) sigaddset(&Ending, Signal);
  pthread_sigmask(SIG_BLOCK, &Ending, &Saved);
  sigset_t During = Saved;
  for (int Signal : EndingSignals) sigdelset(&During, Signal);
  DescriptorWait Result = DescriptorWait::TimedOut;
  for (;;) {
    if (PendingSignal != 0) {
      Result = DescriptorWait::Signalled;
      break;
    }
    const auto Left = std::chrono::duration_cast<std::chrono::nanoseconds>(Deadline - Clock::now());
    if (Left.count() <= 0) break;
    const timespec Timeout{static_cast<time_t>(Left.count() / 1000000000),
                           static_cast<long>(Left.count() % 1000000000)};
    pollfd Poll{Fd, Events, 0};
#ifdef __EMSCRIPTEN__
    // The web page's libc has no ppoll, and no signal reaches the page.
    static_cast<void>(During);
    const int N =
        poll(&Poll, 1, static_cast<int>(Timeout.tv_sec * 1000 + Timeout.tv_nsec / 1000000));
#else
    const int N = ppoll(&Poll, 1, &Timeout, &During);
#endif
    if (N > 0) {
      Result = DescriptorWait::Ready;
      break;
    }
    if (N < 0 && errno != EINTR) {
      Result = DescriptorWait::Ready;  // the operation itself will say what is wrong
      break;
    }
  }
  pthread_sigmask(SIG_SETMASK, &Saved, nullptr);
  return Result;
}

}  // namespace dravo::platform
