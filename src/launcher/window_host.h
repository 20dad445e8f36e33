// The window host as the launcher sees it: made by the maker that
// <dravo/window.h> registers, and watched for a display that would not open.
#pragma once

#include <memory>
#include <string>

#include "dravo/launcher/launcher.h"
#include "dravo/machine/host.h"

namespace dravo {

// The registered maker; nullptr in a program built without the window.
WindowHostMaker RegisteredWindowHostMaker();

// Whether a display is named for the window to open on (DISPLAY,
// WAYLAND_DISPLAY, or SDL_VIDEODRIVER choosing one).
bool DisplayNamed();

// A host that passes everything to Inner and notes when the display could
// not be opened.
class WatchedHost : public platform::Host {
 public:
  explicit WatchedHost(std::unique_ptr<platform::Host> Inner) : Inner(std::move(Inner)) {}
  bool DisplayFailed() const { return Failed; }

  bool OpenDisplay(int Width, int Height, std::string& Error) override {
    const bool Opened = Inner->OpenDisplay(Width, Height, Error);
    if (!Opened) Failed = true;
    return Opened;
  }
  void CloseDisplay() override { Inner->CloseDisplay(); }
  int64_t NowMicros() override { return Inner->NowMicros(); }
  void WaitUntil(int64_t Until, platform::WaitKind Kind) override { Inner->WaitUntil(Until, Kind); }
  void WaitForKey() override { Inner->WaitForKey(); }
  void PollInput() override { Inner->PollInput(); }
  void MoveHostCursor(int X, int Y) override { Inner->MoveHostCursor(X, Y); }
  void SetTone(int Hz) override { Inner->SetTone(Hz); }

 private:
  std::unique_ptr<platform::Host> Inner;
  bool Failed = false;
};

}  // namespace dravo
