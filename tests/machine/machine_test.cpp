// The exit-procedure chain, the end of the program, and the speaker log.
#include "dravo/machine/machine.h"

#include <string>
#include <vector>

#include "dravo/machine/clock.h"
#include "dravo/machine/speaker.h"
#include "support/ended_run.h"
#include "support/headless_fixture.h"

namespace dravo::platform {
namespace {

// Each installed procedure saves the ExitProc it found into its own link, and the runs are
// recorded here in order.
std::vector<std::string> Ran;
ExitProcedure SavedByFirst = nullptr;
ExitProcedure SavedBySecond = nullptr;

// Puts the saved link back before recording, which lets the runner go on to the older procedure.
void FirstExit() {
  ExitProc = SavedByFirst;
  Ran.push_back("first");
}
void SecondExit() {
  ExitProc = SavedBySecond;
  Ran.push_back("second");
}
void ForgetfulExit() {
  Ran.push_back("forgetful");
}  // does not put the old one back

// Each install saves the current ExitProc and then replaces it, so SecondExit runs first and
// FirstExit hands back null, which ends the chain.
TEST(ExitProcedures, RunNewestFirstUntilTheChainIsEmpty) {
  Ran.clear();
  ExitProc = nullptr;
  SavedByFirst = ExitProc;
  ExitProc = FirstExit;
  SavedBySecond = ExitProc;
  ExitProc = SecondExit;
  RunExitProcedures();
  EXPECT_EQ(Ran, (std::vector<std::string>{"second", "first"}));
  EXPECT_EQ(ExitProc, nullptr);
  RunExitProcedures();  // nothing left: nothing runs twice
  EXPECT_EQ(Ran.size(), 2u);
}

// Even though ForgetfulExit never touches ExitProc, it ends up null and the procedure runs only
// once.
TEST(ExitProcedures, AProcedureThatForgetsTheChainRunsOnce) {
  Ran.clear();
  ExitProc = ForgetfulExit;
  RunExitProcedures();
  EXPECT_EQ(Ran, std::vector<std::string>{"forgetful"});
  EXPECT_EQ(ExitProc, nullptr);
}

// EndStatus returns the status that EndProgram ends with. A message is printed to stderr with a
// newline, and nothing is printed without one.
TEST(EndProgram, ThrowsTheStatusAndPrintsTheMessage) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(dravo::testing::EndStatus([] { EndProgram(7, "Graphics error: something"); }), 7);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Graphics error: something\n");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(dravo::testing::EndStatus([] { EndProgram(0); }), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

class ToneSpyHost : public HeadlessHost {
 public:
  void SetTone(int Hz) override { Tones.push_back(Hz); }
  std::vector<int> Tones;
};

TEST(Speaker, ChangesGoToTheHostAndTheLog) {
  ToneSpyHost Host;
  SetHost(&Host);
  ClearSpeakerLog();
  // Sound comes after 100 ms, logged as 100000 µs. NoSound comes 250 ms later, at 350000, and is
  // logged as Hz 0.
  Delay(100);
  Sound(440);
  Delay(250);
  NoSound();
  EXPECT_EQ(Host.Tones, (std::vector<int>{440, 0}));
  ASSERT_EQ(SpeakerLog().size(), 2u);
  EXPECT_EQ(SpeakerLog()[0].AtMicros, 100000);
  EXPECT_EQ(SpeakerLog()[0].Hz, 440);
  EXPECT_EQ(SpeakerLog()[1].AtMicros, 350000);
  EXPECT_EQ(SpeakerLog()[1].Hz, 0);
  ClearSpeakerLog();
  EXPECT_TRUE(SpeakerLog().empty());
  // Detaches the local host before it goes out of scope.
  SetHost(nullptr);
}

}  // namespace
}  // namespace dravo::platform
