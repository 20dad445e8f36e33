/*
 * Turns pasted UTF-8 into a queue of code page 437 codes, then pushes them into the keyboard only
 * as it accepts them.
 */
#include "hosts/paste_feed.h"

#include <string>

#include "dravo/machine/keyboard.h"
#include "hosts/typed_text.h"

namespace dravo::platform {

void PasteFeed::Start(std::string_view Utf8) {
  Pending.clear();
  // find_first_of returns npos when there is no line break, so the whole text is kept.
  const std::string Text(Utf8.substr(0, Utf8.find_first_of("\r\n")));
  for (size_t I = 0; I < Text.size();)
    if (const uint8_t Code = Cp437FromUnicode(NextUtf8(Text.c_str(), I))) Pending.push_back(Code);
}

int PasteFeed::Feed(int Most) {
  int Fed = 0;
  // A refused key stays at the front for the next Feed.
  while (Fed < Most && !Pending.empty() && KeyboardPush(Pending.front())) {
    Pending.pop_front();
    ++Fed;
  }
  return Fed;
}

}  // namespace dravo::platform
