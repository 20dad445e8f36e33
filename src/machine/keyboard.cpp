// The keyboard queue of DOS key codes, filled by the host. It holds whole
// keys, as the machine's buffer does; reading the 0 of an extended key frees
// its place at once and keeps the scan code back for the next read. A key
// that enters the queue goes to the session recorder, when one runs.
#include "dravo/machine/keyboard.h"

#include <deque>

#include "dravo/machine/host.h"
#include "machine/input_tap.h"

namespace dravo::platform {

namespace {
struct QueuedKey {
  uint8_t Code;  // 0: an extended key
  uint8_t Scan;  // its scan code
};

struct KeyboardState {
  std::deque<QueuedKey> Keys;  // at most KeyboardCapacity
  bool ScanPending = false;    // the 0 of an extended key was read, its scan code not yet
  uint8_t PendingScan = 0;
};

KeyboardState Keyboard;

bool HasCode() {
  return Keyboard.ScanPending || !Keyboard.Keys.empty();
}
}  // namespace

bool KeyPressed() {
  if (HasHost()) {
    CheckPendingSignal();
    CurrentHost().PollInput();
  }
  return HasCode();
}

uint8_t ReadKey() {
  WaitForKeyPress();
  if (Keyboard.ScanPending) {
    Keyboard.ScanPending = false;
    return Keyboard.PendingScan;
  }
  const QueuedKey Key = Keyboard.Keys.front();
  Keyboard.Keys.pop_front();
  if (Key.Code == 0) {
    Keyboard.ScanPending = true;
    Keyboard.PendingScan = Key.Scan;
  }
  return Key.Code;
}

void WaitForKeyPress() {
  // The host blocks until a key arrives (or ends the program); the loop only
  // guards against a wake-up without a key.
  while (!HasCode()) {
    CheckPendingSignal();
    CurrentHost().WaitForKey();
  }
}

bool KeyboardPush(uint8_t Code) {
  if (Code == 0 || KeyboardFull()) return false;
  Keyboard.Keys.push_back({Code, 0});
  TapKey(Code, 0);
  return true;
}

bool KeyboardPushExtended(uint8_t Scan) {
  if (KeyboardFull()) return false;
  Keyboard.Keys.push_back({0, Scan});
  TapKey(0, Scan);
  return true;
}

bool KeyboardFull() {
  return static_cast<int>(Keyboard.Keys.size()) >= KeyboardCapacity;
}

void KeyboardClear() {
  Keyboard = KeyboardState{};
}

}  // namespace dravo::platform
