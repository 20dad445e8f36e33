// The DOS keys that have a name: those that type a control character and the
// extended keys (0, then the scan code). The script's key names and the hosts'
// translations of their own key symbols all come from this one table.
#pragma once

#include <cstdint>
#include <string_view>

#include "dravo/machine/keyboard.h"

namespace dravo::platform {

struct DosKey {
  const char* Name;  // the script's name for it, in capitals
  uint8_t Code;      // the control character, or 0 for an extended key
  uint8_t Scan;      // the scan code of an extended key, else 0
};

inline constexpr DosKey DosKeys[] = {
    {"ENTER", KeyEnter, 0}, {"ESC", KeyEsc, 0},     {"BACKSPACE", KeyBackspace, 0},
    {"TAB", KeyTab, 0},     {"LEFT", 0, ScanLeft},  {"RIGHT", 0, ScanRight},
    {"UP", 0, ScanUp},      {"DOWN", 0, ScanDown},  {"HOME", 0, ScanHome},
    {"END", 0, ScanEnd},    {"DEL", 0, ScanDelete}, {"F1", 0, ScanF1},
    {"F2", 0, ScanF1 + 1},  {"F3", 0, ScanF1 + 2},  {"F4", 0, ScanF1 + 3},
    {"F5", 0, ScanF1 + 4},  {"F6", 0, ScanF1 + 5},  {"F7", 0, ScanF1 + 6},
    {"F8", 0, ScanF1 + 7},  {"F9", 0, ScanF1 + 8},  {"F10", 0, ScanF1 + 9},
};

// The key named Name (any case), or nullptr.
const DosKey* FindDosKey(std::string_view Name);
// Function key N (1..10), or nullptr.
const DosKey* FunctionKey(int N);

// Queues Key as the keyboard takes it in (KeyboardPush for a character,
// KeyboardPushExtended for an extended key); false when the queue is full.
bool PushDosKey(const DosKey& Key);

}  // namespace dravo::platform
