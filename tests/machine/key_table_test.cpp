// The named DOS keys: found by name in any case, function keys by number,
// and each queued as the keyboard takes it in.
#include "machine/key_table.h"

#include "support/headless_fixture.h"

namespace dravo::platform {
namespace {

// Plain keys map to a character code with scan 0, and extended keys to code 0 with a scan code.
// The mixed case shows that lookup ignores case. Function keys run in order: F1 is scan 59, so F5
// is 63 and F10 is 68.
TEST(KeyTable, NamesFindTheirCodesInAnyCase) {
  const struct {
    const char* Name;
    uint8_t Code, Scan;
  } Cases[] = {
      {"ENTER", 13, 0}, {"esc", 27, 0},   {"Backspace", 8, 0}, {"tab", 9, 0},
      {"LEFT", 0, 75},  {"right", 0, 77}, {"Up", 0, 72},       {"DOWN", 0, 80},
      {"home", 0, 71},  {"END", 0, 79},   {"del", 0, 83},      {"F1", 0, 59},
      {"f2", 0, 60},    {"F5", 0, 63},    {"F9", 0, 67},       {"F10", 0, 68},
  };
  for (const auto& C : Cases) {
    const DosKey* Key = FindDosKey(C.Name);
    ASSERT_NE(Key, nullptr) << C.Name;
    EXPECT_EQ(Key->Code, C.Code) << C.Name;
    EXPECT_EQ(Key->Scan, C.Scan) << C.Name;
  }
}

// Prefixes, extra letters, other spellings, function numbers outside 1 to 10, a bare code and the
// empty string all give null.
TEST(KeyTable, OtherNamesAreNotKeys) {
  for (const char* Name : {"", "F0", "F11", "F", "ENTE", "ENTERX", "DELETE", "SPACE", "13"})
    EXPECT_EQ(FindDosKey(Name), nullptr) << Name;
}

// FunctionKey(N) returns the very entry found by the name "F" followed by N, for N from 1 to 10
// only.
TEST(KeyTable, FunctionKeysByNumber) {
  for (int N = 1; N <= 10; ++N) {
    const DosKey* Key = FunctionKey(N);
    ASSERT_NE(Key, nullptr) << N;
    EXPECT_EQ(Key, FindDosKey("F" + std::to_string(N))) << N;
  }
  EXPECT_EQ(FunctionKey(0), nullptr);
  EXPECT_EQ(FunctionKey(11), nullptr);
}

class KeyTablePushTest : public HeadlessFixture {};

// ESC queues the single code 27, while F3 queues 0 and then its scan, ScanF1 + 2, so three reads
// empty the queue.
TEST_F(KeyTablePushTest, ACharacterIsOneCodeAnExtendedKeyTwo) {
  ASSERT_TRUE(PushDosKey(*FindDosKey("ESC")));
  ASSERT_TRUE(PushDosKey(*FindDosKey("F3")));
  EXPECT_EQ(ReadKey(), KeyEsc);
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), ScanF1 + 2);
  EXPECT_FALSE(KeyPressed());
}

// Each two-code HOME counts as one key, so KeyboardCapacity of them fill the queue; after that,
// one-code and two-code keys are both refused.
TEST_F(KeyTablePushTest, AFullKeyboardRefusesTheKey) {
  for (int I = 0; I < KeyboardCapacity; ++I) ASSERT_TRUE(PushDosKey(*FindDosKey("HOME")));
  EXPECT_FALSE(PushDosKey(*FindDosKey("ENTER")));
  EXPECT_FALSE(PushDosKey(*FindDosKey("HOME")));
}

}  // namespace
}  // namespace dravo::platform
