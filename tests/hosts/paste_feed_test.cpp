// Pasted text typed as keys: the first line only, as code page 437, no
// character without a code, and no key lost to the keyboard's 15 places.
#include "hosts/paste_feed.h"

#include <gtest/gtest.h>

#include <string>

#include "dravo/machine/keyboard.h"
#include "support/test_env.h"

namespace dravo::platform {
namespace {

class PasteFeedTest : public testing::ToolkitTest {
 protected:
  // Feeds the whole paste, reading the keyboard empty whenever it is full.
  std::string TypeAll(PasteFeed& Paste) {
    std::string Typed;
    while (Paste.Pasting()) {
      Paste.Feed(KeyboardCapacity);
      EXPECT_TRUE(KeyboardFull() || !Paste.Pasting());
      while (KeyPressed()) Typed += static_cast<char>(ReadKey());
    }
    return Typed;
  }
};

TEST_F(PasteFeedTest, TypesTheFirstLineAsCodePage437) {
  const struct {
    const char* Clipboard;
    std::string Typed;
  } Cases[] = {
      {"hello", "hello"},
      {"first\nsecond", "first"},                // no ENTER, nothing after the break
      {"dos\r\nline", "dos"},
      {"\nafter a leading break", ""},
      {"caf\xc3\xa9 \xc2\xbd\xc2\xb0", "caf\x82 \xab\xf8"},  // é ½ ° have codes
      {"tab\there \xe2\x98\x83 \xe4\xb8\xad!", "tabhere  !"},     // a tab, a snowman, a CJK character: none
      {"\xff\xfe" "bad bytes", "bad bytes"},
      {"a 40 character line for a short text fie", "a 40 character line for a short text fie"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Clipboard);
    KeyboardClear();
    PasteFeed Paste;
    Paste.Start(C.Clipboard);
    EXPECT_EQ(TypeAll(Paste), C.Typed);
  }
}

TEST_F(PasteFeedTest, WaitsForRoomAndStopsWhenEnded) {
  KeyboardClear();
  PasteFeed Paste;
  Paste.Start(std::string(40, 'x'));
  EXPECT_EQ(Paste.Feed(100), KeyboardCapacity);  // the rest waits for room
  EXPECT_TRUE(Paste.Pasting());
  EXPECT_EQ(Paste.Feed(100), 0);
  ReadKey();
  ReadKey();
  EXPECT_EQ(Paste.Feed(1), 1);  // at most as many as asked
  EXPECT_EQ(Paste.Feed(100), 1);
  Paste.End();  // a key or a click of the user's
  EXPECT_FALSE(Paste.Pasting());
  KeyboardClear();
  EXPECT_EQ(Paste.Feed(100), 0);
}

}  // namespace
}  // namespace dravo::platform
