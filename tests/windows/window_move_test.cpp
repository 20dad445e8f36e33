// Moving windows by their title bar through the event loop: where a move
// starts, how the outline is held back, giving up, putting down with the
// client area as it showed, the move buffer file, and faults on the way.
#include "dravo/windows/window_move.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "dravo/draw/window_text.h"
#include "live_screen_fixture.h"
#include "support/error_dialog.h"

namespace dravo::testing {
namespace {

namespace fs = std::filesystem;

class WindowMoveTest : public LiveScreenTest {
 protected:
  // A 30 x 6 window at (100, 100) over the pattern, with text in its client
  // area that no model of the window holds (the last row is its own strip).
  void SetUp() override {
    LiveScreenTest::SetUp();
    PaintPattern();
    Background = Snapshot();
    Moved = OpenWindow(100, 100, 30, 6);
    WindowWriteText(Moved, 2, 1, "Hello");
    WindowWriteText(Moved, 25, 6, "World");
  }

  // Pixels of a screen rectangle that differ from the snapshot.
  static int Differing(const std::vector<uint8_t>& Shot, int Left, int Top, int Right, int Bottom) {
    int Count = 0;
    for (int Y = Top; Y <= Bottom; ++Y)
      for (int X = Left; X <= Right; ++X) Count += Pixel(X, Y) != Shot[Y * 800 + X];
    return Count;
  }
  std::string Bytes(const std::string& Name) const {
    std::ifstream In(HostFile(Name), std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
  }
  // A left click in the title bar's drag area. The hand rests a tick while
  // the pointer is put on the window's corner, so the next glide starts there.
  static const std::string PickUp;

  std::vector<uint8_t> Background;
  WindowHandle Moved = 0;
};
const std::string WindowMoveTest::PickUp = "move 160 108\nclick\nwait 1\n";

TEST_F(WindowMoveTest, AMoveStartsRightOfTheCloseBox) {
  const struct {
    int Dx;
    int16_t EndX;
  } Cases[] = {{17, 100}, {18, 300}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Dx);
    WindowAt(Moved)->X = 100;
    WindowAt(Moved)->Y = 100;
    Script(ClickAt(100 + C.Dx, 108) + "wait 1\n" + ClickAt(300, 250));
    ASSERT_TRUE(PollUntilScriptEnds());
    EXPECT_EQ(WindowAt(Moved)->X, C.EndX);
  }
}

// With dragging turned off a click in the drag area is no move: the window
// stays, the screen is unchanged and no move buffer is written, whatever is
// clicked next (with dragging on, the same clicks move it to (300, 250)).
TEST_F(WindowMoveTest, WithDraggingOffATitleBarClickLeavesTheWindowWhereItIs) {
  SetDragEnabled(false);
  const std::vector<uint8_t> Before = Snapshot();
  Script(PickUp + ClickAt(300, 250));
  ASSERT_TRUE(PollUntilScriptEnds());
  EXPECT_EQ(WindowAt(Moved)->X, 100);
  EXPECT_EQ(WindowAt(Moved)->Y, 100);
  EXPECT_EQ(Changed(Before, Snapshot()).size(), 0u);
  EXPECT_FALSE(fs::exists(HostFile("drvocpwn.win")));
}

TEST_F(WindowMoveTest, TheOutlineStopsAtTheRightEdge) {
  Script(PickUp + MoveTo(700, 200) + "wait 2\nclick\n");
  ASSERT_TRUE(PollUntilScriptEnds());
  EXPECT_EQ(WindowAt(Moved)->X, 545);  // 799 - (31 x 8 + 6)
  EXPECT_EQ(WindowAt(Moved)->Y, 200);
}

TEST_F(WindowMoveTest, ARightClickGivesUpAndTouchesNothing) {
  const std::vector<uint8_t> Before = Snapshot();
  const std::string Swap = Bytes("dvwindow.1");
  Script(PickUp + MoveTo(400, 300) + "click right\n");
  ASSERT_TRUE(PollUntilScriptEnds());
  EXPECT_EQ(WindowAt(Moved)->X, 100);
  EXPECT_EQ(WindowAt(Moved)->Y, 100);
  EXPECT_EQ(Changed(Before, Snapshot()).size(), 0u);  // the outline is gone without a trace
  EXPECT_EQ(Bytes("dvwindow.1"), Swap);
  EXPECT_FALSE(fs::exists(HostFile("drvocpwn.win")));
}

TEST_F(WindowMoveTest, ALeftClickPutsTheCornerAtThePressWithTheClientArea) {
  const std::vector<uint8_t> Contents = Client(100, 100);
  Script(PickUp + ClickAt(300, 250));
  ASSERT_TRUE(PollUntilScriptEnds());
  EXPECT_EQ(WindowAt(Moved)->X, 300);
  EXPECT_EQ(WindowAt(Moved)->Y, 250);
  EXPECT_EQ(Client(300, 250), Contents);
  EXPECT_EQ(Differing(Background, 99, 99, 355, 187), 0);  // the old place is background again
}

// The move buffer: Rows div 2 + Rows mod 2 blocks of S' bytes, each starting
// with C = Cols x 8 and the strip's height minus 1.
TEST_F(WindowMoveTest, TheMoveBufferHoldsTheClientAreaInStrips) {
  const struct {
    int16_t Rows;
    std::vector<int> Heights;
  } Cases[] = {{6, {16, 16, 16}}, {5, {16, 16, 8}}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Rows);
    WindowAt(Moved)->Rows = C.Rows;
    ASSERT_TRUE(SaveWindowContents(Moved, MoveBufferName()));
    const std::string File = Bytes("drvocpwn.win");
    constexpr size_t Block = 6 + 4 * ((246 + 7) / 8) * 19;
    ASSERT_EQ(Block, 2362u);
    ASSERT_EQ(File.size(), C.Heights.size() * Block);
    for (size_t K = 0; K < C.Heights.size(); ++K) {
      auto Word = [&](size_t At) {
        return static_cast<uint8_t>(File[At]) | (static_cast<uint8_t>(File[At + 1]) << 8);
      };
      EXPECT_EQ(Word(K * Block), 240);
      EXPECT_EQ(Word(K * Block + 2), C.Heights[K]);
    }
  }
  EXPECT_EQ(MoveBufferName(), "c:\\drvocpwn.win");
}

TEST_F(WindowMoveTest, AWindowPutOntoAnotherGivesItsPixelsBackWhenClosed) {
  WindowHandle Mover = Moved;
  CloseWindow(Mover);
  const WindowHandle Under = OpenWindow(400, 300, 20, 10);
  const std::vector<uint8_t> WithUnder = Snapshot();
  Moved = OpenWindow(100, 100, 30, 6);
  Script(PickUp + ClickAt(420, 320));
  ASSERT_TRUE(PollUntilScriptEnds());
  ASSERT_EQ(WindowAt(Moved)->X, 420);
  CloseWindow(Moved);
  EXPECT_EQ(Changed(WithUnder, Snapshot()).size(), 0u);
  EXPECT_NE(WindowAt(Under), nullptr);
}

TEST_F(WindowMoveTest, AWindowWithoutRowsStaysWhereItIs) {
  WindowHandle Mover = Moved;
  CloseWindow(Mover);
  Moved = OpenWindow(100, 100, 30, 0);
  const std::vector<uint8_t> Before = Snapshot();
  Script(PickUp + ClickAt(300, 250));
  ASSERT_TRUE(PollUntilScriptEnds());
  EXPECT_EQ(WindowAt(Moved)->X, 100);
  EXPECT_EQ(Changed(Before, Snapshot()).size(), 0u);
  EXPECT_FALSE(fs::exists(HostFile("drvocpwn.win")));
}

struct PutDownFaultCase {
  const char* Name;
  std::string WhileWaiting;  // script lines while the dialog waits
  bool Retry;
  int16_t EndX, EndY;
};

// The put-down's first step fails: RETRY lands at the press made before the
// dialog, whatever was clicked meanwhile; CANCEL leaves the window in place.
// The dialog cannot be dragged meanwhile: there is one move buffer.
TEST_F(WindowMoveTest, AFaultOnPutDownAsksAndRetryStillLandsAtThePress) {
  const PutDownFaultCase Cases[] = {
      {"retry", "", true, 300, 250},
      {"cancel", "", false, 100, 100},
      {"no second move", "move 371 275\nclick\nwait 1\nmove 600 50\nclick\n", true, 300, 250},
  };
  for (const PutDownFaultCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    WindowAt(Moved)->X = 100;
    WindowAt(Moved)->Y = 100;
    const std::vector<uint8_t> Contents = Client(100, 100);
    // The hand rests through the beep.
    Script(PickUp + MoveTo(300, 250) + "fail disk create\nclick\nwait 5\n" + C.WhileWaiting +
           ClickAnswer(C.Retry));
    ASSERT_TRUE(PollUntilScriptEnds());
    EXPECT_EQ(WindowAt(Moved)->X, C.EndX);
    EXPECT_EQ(WindowAt(Moved)->Y, C.EndY);
    EXPECT_EQ(Client(C.EndX, C.EndY), Contents);
    WindowHandle Mover = Moved;
    CloseWindow(Mover);
    EXPECT_EQ(Changed(Background, Snapshot()).size(), 0u);
    Moved = OpenWindow(100, 100, 30, 6);
    WindowWriteText(Moved, 2, 1, "Hello");
    WindowWriteText(Moved, 25, 6, "World");
  }
}

// The window is closed by its close box while its put-down waits in the
// dialog: the move stops, and nothing is drawn for it afterwards.
TEST_F(WindowMoveTest, AWindowClosedDuringThePutDownStaysClosed) {
  Script(PickUp + MoveTo(300, 250) + "fail disk create\nclick\nwait 5\n" + ClickAt(107, 108) +
         ClickRetry());
  ASSERT_TRUE(PollUntilScriptEnds());
  EXPECT_EQ(WindowAt(Moved), nullptr);
  EXPECT_EQ(WindowCount, 0);
  EXPECT_EQ(Changed(Background, Snapshot()).size(), 0u);
}

}  // namespace
}  // namespace dravo::testing
