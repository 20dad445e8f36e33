// Where the machine reports the input it was fed: the mouse driver's moves
// and buttons, and the keys that enter the keyboard queue. A layer above (the
// session recorder) taps in while it records; with no tap set, nothing is
// reported and the machine knows nothing of who listens.
#pragma once

#include <cstdint>

namespace dravo::platform {

struct InputTap {
  void (*Position)(int X, int Y) = nullptr;         // the driver's position changed
  void (*Button)(int Button, bool Down) = nullptr;  // a button went down or up
  void (*Key)(uint8_t Code, uint8_t Scan) = nullptr;  // a key entered the queue
};

// Replaces the tap; InputTap{} turns reporting off.
void SetInputTap(const InputTap& Tap);
// Called by the mouse driver and the keyboard queue.
void TapPosition(int X, int Y);
void TapButton(int Button, bool Down);
void TapKey(uint8_t Code, uint8_t Scan);

}  // namespace dravo::platform
