// Pasted text typed as keys. Only the first line is taken (a line break is
// not sent as ENTER), turned into code page 437 as typed text is; characters
// with no code are dropped. The keys go into the keyboard queue as it has
// room, so none is lost to its 15-key limit; a key or a click of the user's
// ends a paste still in progress.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>

namespace dravo::platform {

class PasteFeed {
 public:
  // Starts pasting Utf8 (the clipboard's text), in place of any paste before.
  void Start(std::string_view Utf8);
  // The user typed or clicked: what is left of the paste is dropped.
  void End() { Pending.clear(); }
  bool Pasting() const { return !Pending.empty(); }
  // Pushes up to Most keys while the keyboard takes them; returns how many went in.
  int Feed(int Most);

 private:
  std::deque<uint8_t> Pending;  // code page 437 codes still to type
};

}  // namespace dravo::platform
