#include "hosts/dom_keys.h"

#include <cstring>
#include <string>

namespace dravo::platform {

namespace {
struct DomKey {
  const char* Name;
  const char* DosName;
};
// The keypad's Enter has the same DOM name as the main one.
constexpr DomKey DomKeys[] = {
    {"Enter", "ENTER"}, {"Escape", "ESC"},     {"Backspace", "BACKSPACE"},
    {"Tab", "TAB"},     {"ArrowLeft", "LEFT"}, {"ArrowRight", "RIGHT"},
    {"ArrowUp", "UP"},  {"ArrowDown", "DOWN"}, {"Home", "HOME"},
    {"End", "END"},     {"Delete", "DEL"},
};
}  // namespace

const DosKey* DosKeyForDomKey(const char* Name) {
  for (const DomKey& K : DomKeys)
    if (std::strcmp(Name, K.Name) == 0) return FindDosKey(K.DosName);
  // F1..F10, written exactly so.
  if (Name[0] == 'F')
    for (int N = 1; N <= 10; ++N)
      if (std::to_string(N) == Name + 1) return FunctionKey(N);
  return nullptr;
}

}  // namespace dravo::platform
