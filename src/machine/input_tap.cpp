// The input tap: one set of function pointers, empty unless something records.
#include "machine/input_tap.h"

namespace dravo::platform {

namespace {
InputTap Tap;
}

void SetInputTap(const InputTap& NewTap) {
  Tap = NewTap;
}

void TapPosition(int X, int Y) {
  if (Tap.Position) Tap.Position(X, Y);
}

void TapButton(int Button, bool Down) {
  if (Tap.Button) Tap.Button(Button, Down);
}

void TapKey(uint8_t Code, uint8_t Scan) {
  if (Tap.Key) Tap.Key(Code, Scan);
}

}  // namespace dravo::platform
