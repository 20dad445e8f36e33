// The keyboard queue: codes in order, extended keys as two codes, and key
// waits that block in the host until the script delivers a key.
#include "headless_fixture.h"
#include "platform/clock.h"

namespace dravo::platform {
namespace {

class KeyboardTest : public HeadlessFixture {};

TEST_F(KeyboardTest, CodesComeOutInOrder) {
  EXPECT_FALSE(KeyPressed());
  KeyboardPush('a');
  KeyboardPushExtended(ScanLeft);
  KeyboardPush(KeyEnter);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), ScanLeft);
  EXPECT_EQ(ReadKey(), KeyEnter);
  EXPECT_FALSE(KeyPressed());
  EXPECT_EQ(Host.NowMicros(), 0);  // nothing waited
}

TEST_F(KeyboardTest, ClearEmptiesTheQueue) {
  KeyboardPush('x');
  KeyboardPushExtended(ScanF1);
  KeyboardClear();
  EXPECT_FALSE(KeyPressed());
}

TEST_F(KeyboardTest, ScriptedKeysArriveAsDosCodes) {
  const struct {
    const char* Line;
    std::vector<uint8_t> Codes;
  } Cases[] = {{"key ENTER", {13}},  {"key ESC", {27}},     {"key BACKSPACE", {8}},
               {"key TAB", {9}},     {"key LEFT", {0, 75}}, {"key RIGHT", {0, 77}},
               {"key UP", {0, 72}},  {"key DOWN", {0, 80}}, {"key HOME", {0, 71}},
               {"key END", {0, 79}}, {"key DEL", {0, 83}},  {"key F1", {0, 59}},
               {"key F10", {0, 68}}, {"key 0 82", {0, 82}}, {"key 130", {130}}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Line);
    Script(Case.Line);
    std::vector<uint8_t> Read;
    for (size_t I = 0; I < Case.Codes.size(); ++I) Read.push_back(ReadKey());
    EXPECT_EQ(Read, Case.Codes);
    EXPECT_FALSE(KeyPressed());
  }
}

TEST_F(KeyboardTest, ReadKeyWaitsInTheHostForTheScriptedKey) {
  Script("wait 3\nkey ESC");
  EXPECT_FALSE(KeyPressed());  // polling does not move time or the script
  EXPECT_EQ(Host.NowMicros(), 0);
  EXPECT_EQ(ReadKey(), KeyEsc);
  EXPECT_EQ(Host.NowMicros(), TickStart(3));
}

TEST_F(KeyboardTest, WaitForKeyPressLeavesTheKeyQueued) {
  Script("wait 2\ntype q");
  WaitForKeyPress();
  EXPECT_EQ(Host.NowMicros(), TickStart(3));  // the first character comes one tick in
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'q');
}

TEST_F(KeyboardTest, KeyWaitWithNothingLeftEndsTheRun) {
  // Even when clock waits may go on for ever, a key that can never come ends the run.
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(EndStatus([] { ReadKey(); }), 2);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("script ended"), std::string::npos);
}

}  // namespace
}  // namespace dravo::platform
