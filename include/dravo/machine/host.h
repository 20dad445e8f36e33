/// \file
/// The one interface a host implements: a display for the framebuffer, time,
/// and the input that feeds the mouse driver and the keyboard queue.
/// Three hosts exist: a real window (SDL2), a headless one (in-memory screen,
/// virtual clock, scripted input) and the web page (a canvas, in a build made
/// with emscripten). The toolkit never sees which one runs.
#pragma once

#include <cstdint>
#include <string>

namespace dravo::platform {

/// What a wait is for. Input waits (a clock tick the pointer polls on, a key
/// wait) may end a scripted run whose script is used up; passive waits (delays,
/// vertical retrace) only let time pass.
enum class WaitKind { Input, Passive };

class Host {
 public:
  virtual ~Host() = default;

  /// Opens a display for a Width x Height framebuffer. On failure returns false
  /// and says in Error what failed, in words for the user.
  virtual bool OpenDisplay(int Width, int Height, std::string& Error) = 0;
  /// Gives the display back (text mode again). Safe to call when not open.
  virtual void CloseDisplay() = 0;

  /// Microseconds since the program started: real time or virtual time.
  virtual int64_t NowMicros() = 0;
  /// Blocks until NowMicros() >= Until, showing the framebuffer first and
  /// taking in input meanwhile. Never spins.
  virtual void WaitUntil(int64_t Until, WaitKind Kind) = 0;
  /// Blocks until the keyboard queue holds a key. Never spins.
  virtual void WaitForKey() = 0;
  /// Takes in input that has already arrived, without waiting.
  virtual void PollInput() {}

  /// The mouse driver's position was set by the program: move the host's own
  /// cursor there where the host allows it.
  virtual void MoveHostCursor(int /*X*/, int /*Y*/) {}
  /// The speaker: a square wave of Hz hertz; 0 is silence.
  virtual void SetTone(int /*Hz*/) {}
};

/// The host the platform layer talks to. The launcher installs one before the
/// program starts; tests install a headless host.
Host& CurrentHost();
void SetHost(Host* NewHost);
bool HasHost();

/// Ends the program with an exit status: unwinds to the program entry, which
/// runs the exit procedure and returns the status. Message, when not empty,
/// is printed on standard error first.
[[noreturn]] void EndProgram(int Status, const std::string& Message = {});

/// Thrown by EndProgram; caught only by the program entry (and by tests).
struct ProgramEnded {
  int Status;
};

/// Set from a signal handler (SIGINT, SIGTERM, SIGHUP); hosts look at it while
/// they wait and end the program through EndProgram(128 + signal).
extern volatile int PendingSignal;
void ClearPendingSignal();  ///< forgets a signal not yet acted on
void InstallSignalHandlers();
/// Hosts call this at every wait: ends the program when a signal arrived.
void CheckPendingSignal();

/// What WaitForDescriptor saw.
enum class DescriptorWait { Ready, TimedOut, Signalled };
/// Waits up to TimeoutMillis of real time for Fd to be ready for Events (poll's
/// flags). A signal that ends the program wakes it at once, however close
/// to the wait it arrives: then PendingSignal is set, and the caller tidies
/// up and calls CheckPendingSignal. Never spins.
DescriptorWait WaitForDescriptor(int Fd, short Events, int TimeoutMillis);

}  // namespace dravo::platform
