// Each guarded step of the move buffer failed once while a window is put
// down, answered with RETRY or CANCEL: RETRY leaves the screen, the window
// table and the buffer file a fault-free put-down leaves; CANCEL on the save
// leaves the window where it was, on the restore leaves it moved but drawn
// afresh. The window's own swap file is out of the way (its save was given
// up), so every open and read of the put-down is the move buffer's.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "dravo/draw/window_text.h"
#include "dravo/windows/window_move.h"
#include "live_screen_fixture.h"
#include "support/error_dialog.h"

namespace dravo::testing {
namespace {

class MoveBufferFaultTest : public LiveScreenTest {
 protected:
  void SetUp() override {
    LiveScreenTest::SetUp();
    Reopen();
  }
  // The pattern, and the window at (100, 100) with text no model holds.
  void Reopen() {
    if (WindowAt(Moved) != nullptr) CloseWindow(Moved);
    PaintPattern();
    Moved = OpenWindow(100, 100, 30, 6);
    WindowWriteText(Moved, 2, 1, "Hello");
    WindowWriteText(Moved, 25, 6, "World");
    WindowAt(Moved)->Swapped = false;
    std::filesystem::remove(HostFile("drvocpwn.win"));
  }
  std::string BufferBytes() const {
    std::ifstream In(HostFile("drvocpwn.win"), std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
  }
  // Picked up by the title bar and put down with its corner at (300, 250).
  static std::string PutDownScript(const std::string& BeforeClick) {
    return "move 160 108\nclick\nwait 1\n" + MoveTo(300, 250) + BeforeClick + "click\nwait 5\n";
  }

  WindowHandle Moved = 0;
};

struct MoveFaultCase {
  const char* Name;
  const char* Fault;  // the script line that arms it
  bool Retry;
  int16_t EndX;  // where the window ends; 300 when it was put down
  bool ContentsBack;
};

TEST_F(MoveBufferFaultTest, EachStepAnsweredEitherWay) {
  const MoveFaultCase Cases[] = {
      {"create, RETRY", "fail disk create", true, 300, true},
      {"create, CANCEL", "fail disk create", false, 100, true},
      {"write, RETRY", "fail disk write", true, 300, true},
      {"write, CANCEL", "fail disk write", false, 100, true},
      // The disk fills up 1000 bytes into the first block: RETRY writes the
      // block again from its start, not after the part that got in.
      {"write part-way, RETRY", "fail disk write after 1000", true, 300, true},
      {"write part-way, CANCEL", "fail disk write after 1000", false, 100, true},
      {"open, RETRY", "fail disk open", true, 300, true},
      {"open, CANCEL", "fail disk open", false, 300, false},
      {"read, RETRY", "fail disk read", true, 300, true},
      {"read, CANCEL", "fail disk read", false, 300, false},
  };
  const std::vector<uint8_t> Contents = Client(100, 100);
  Script(PutDownScript(""));
  ASSERT_TRUE(PollUntilScriptEnds());
  const std::vector<uint8_t> CleanScreen = Snapshot();
  const TableState CleanTable = Table();
  const std::string CleanBuffer = BufferBytes();
  ASSERT_FALSE(CleanBuffer.empty());

  for (const MoveFaultCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Reopen();
    const std::string Fault = std::string(C.Fault) + "\n";
    Script(PutDownScript(Fault) + ClickAnswer(C.Retry) + "wait 2\n");
    ASSERT_TRUE(PollUntilScriptEnds());
    ASSERT_NE(WindowAt(Moved), nullptr);
    EXPECT_EQ(WindowAt(Moved)->X, C.EndX);
    EXPECT_EQ(Client(C.EndX, C.EndX == 300 ? 250 : 100) == Contents, C.ContentsBack);
    if (C.Retry) {
      EXPECT_EQ(Changed(CleanScreen, Snapshot()).size(), 0u);
      EXPECT_EQ(Table(), CleanTable);
      const std::string Buffer = BufferBytes();
      EXPECT_EQ(Buffer.size(), CleanBuffer.size());
      EXPECT_TRUE(Buffer == CleanBuffer) << "the move buffer file differs";
    }
    platform::ClearDiskFaults();
  }
}

}  // namespace
}  // namespace dravo::testing
