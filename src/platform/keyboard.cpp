// The keyboard queue of DOS key codes, filled by the host.
#include "platform/keyboard.h"

#include <deque>

#include "platform/host.h"

namespace dravo::platform {

namespace {
std::deque<uint8_t> Queue;
}

bool KeyPressed() {
  if (HasHost()) {
    CheckPendingSignal();
    CurrentHost().PollInput();
  }
  return !Queue.empty();
}

uint8_t ReadKey() {
  WaitForKeyPress();
  const uint8_t Code = Queue.front();
  Queue.pop_front();
  return Code;
}

void WaitForKeyPress() {
  // The host blocks until a key arrives (or ends the program); the loop only
  // guards against a wake-up without a key.
  while (Queue.empty()) {
    CheckPendingSignal();
    CurrentHost().WaitForKey();
  }
}

void KeyboardPush(uint8_t Code) {
  Queue.push_back(Code);
}

void KeyboardPushExtended(uint8_t Scan) {
  Queue.push_back(0);
  Queue.push_back(Scan);
}

void KeyboardClear() {
  Queue.clear();
}

}  // namespace dravo::platform
