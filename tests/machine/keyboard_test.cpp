// The keyboard queue: codes in order, extended keys as two codes, and key
// waits that block in the host until the script delivers a key.
#include "support/headless_fixture.h"
#include "dravo/machine/clock.h"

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

// One key as the host hands it over: a code, or 0 and a scan code.
using Key = std::vector<uint8_t>;

bool Push(const Key& K) {
  return K.size() == 2 ? KeyboardPushExtended(K[1]) : KeyboardPush(K[0]);
}

std::vector<Key> Keys(int Count, uint8_t First, bool Extended) {
  std::vector<Key> Result;
  for (int I = 0; I < Count; ++I) {
    const auto Code = static_cast<uint8_t>(First + I);
    Result.push_back(Extended ? Key{0, Code} : Key{Code});
  }
  return Result;
}

TEST_F(KeyboardTest, HoldsFifteenKeysAndRefusesTheSixteenthWhole) {
  std::vector<Key> Mixed = Keys(14, 'a', false);
  Mixed.push_back({0, ScanF1});
  const struct {
    const char* Name;
    std::vector<Key> Fill;
  } Cases[] = {
      {"plain keys", Keys(15, 'a', false)},
      {"extended keys count one each", Keys(15, 59, true)},
      {"an extended key last", Mixed},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    KeyboardClear();
    std::vector<uint8_t> Expected;
    for (const Key& K : Case.Fill) {
      EXPECT_FALSE(KeyboardFull());
      EXPECT_TRUE(Push(K));
      Expected.insert(Expected.end(), K.begin(), K.end());
    }
    EXPECT_TRUE(KeyboardFull());
    EXPECT_FALSE(KeyboardPush('z'));
    EXPECT_FALSE(KeyboardPushExtended(ScanLeft));  // neither half is stored
    std::vector<uint8_t> Read;
    while (KeyPressed()) Read.push_back(ReadKey());
    EXPECT_EQ(Read, Expected);
  }
}

TEST_F(KeyboardTest, ReadingAKeyMakesRoomForOneMore) {
  for (const Key& K : Keys(15, 'a', false)) ASSERT_TRUE(Push(K));
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_TRUE(KeyboardPush('z'));
  EXPECT_FALSE(KeyboardPush('y'));
  std::string Rest;
  while (KeyPressed()) Rest += static_cast<char>(ReadKey());
  EXPECT_EQ(Rest, "bcdefghijklmnoz");
}

TEST_F(KeyboardTest, ReadingTheZeroOfAnExtendedKeyFreesItsPlace) {
  for (const Key& K : Keys(15, 59, true)) ASSERT_TRUE(Push(K));
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_TRUE(KeyboardPush('x'));  // the key has left the queue...
  EXPECT_EQ(ReadKey(), 59);        // ...but its scan code still comes next
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 60);
}

TEST_F(KeyboardTest, ZeroAloneIsHalfAKeyAndIsRefused) {
  EXPECT_FALSE(KeyboardPush(0));
  EXPECT_FALSE(KeyPressed());
}

TEST_F(KeyboardTest, ClearAlsoDropsAScanCodeWaitingToBeRead) {
  KeyboardPushExtended(ScanDelete);
  EXPECT_EQ(ReadKey(), 0);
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
