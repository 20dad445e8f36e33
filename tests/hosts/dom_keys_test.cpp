// The web page's keys: DOM key names, each to the DOS key it stands for.
#include <gtest/gtest.h>

#include "hosts/dom_keys.h"
#include "hosts/key_codes.h"

namespace dravo::platform {
namespace {

TEST(DomKeys, NamedKeysBecomeTheirDosCodes) {
  const struct {
    const char* Name;
    Want Codes;
  } Cases[] = {
      {"Home", {0, 71}},
      {"End", {0, 79}},
      {"Delete", {0, 83}},
      {"F1", {0, 59}},
      {"F2", {0, 60}},
      {"F5", {0, 63}},
      {"F9", {0, 67}},
      {"F10", {0, 68}},
      {"Tab", {9}},
      {"Enter", {13}},  // the keypad's Enter has the same name
      {"Escape", {27}},
      {"Backspace", {8}},
      {"ArrowLeft", {0, 75}},
      {"ArrowRight", {0, 77}},
      {"ArrowUp", {0, 72}},
      {"ArrowDown", {0, 80}},
      // Names of other keys, printable characters, and near misses.
      {"a", {}},
      {"F", {}},
      {"F0", {}},
      {"F01", {}},
      {"F11", {}},
      {"f1", {}},
      {"home", {}},
      {"Del", {}},
      {"Esc", {}},
      {"Insert", {}},
      {"Shift", {}},
      {"", {}},
  };
  for (const auto& C : Cases) EXPECT_EQ(Codes(DosKeyForDomKey(C.Name)), C.Codes) << C.Name;
}

}  // namespace
}  // namespace dravo::platform
