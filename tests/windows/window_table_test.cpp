// The window table: slot rules, the template, titles, the manager's start
// state and the occupancy grid on each screen size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dravo/dialogs/print_page.h"
#include "dravo/pointer/pointer.h"
#include "support/test_env.h"
#include "dravo/windows/windows.h"

namespace dravo {
namespace {

// The window table, the count and the template are globals, so cases that need a known start reset
// the manager themselves.
class WindowTableTest : public testing::ToolkitTest {
 protected:
  // Opens an active 20 x 5 window at (10, 10) with a close box and no title boxes; UseReserve lets
  // it go past the ordinary limit.
  WindowHandle Open(bool UseReserve = false) {
    return CreateWindow(10, 10, 20, 5, 123, "Window", true, true, false, UseReserve);
  }
  // What closing does to the table (the full close also paints the screen back).
  void Free(WindowHandle Handle) {
    // Empties the slot and lowers the count without painting the screen back, which is enough for
    // tests about slot use.
    WindowTable[Handle].reset();
    --WindowCount;
  }
};

TEST_F(WindowTableTest, CreationTakesTheLowestFreeSlotWithinItsLimit) {
  struct Case {
    const char* Name;
    int Ordinary;                      // ordinary windows opened first
    int Reserve;                       // then reserve windows
    std::vector<WindowHandle> Closed;  // then these slots closed
    bool UseReserve;                   // the creation under test
    WindowHandle Expected;
    int16_t CountAfter;
  };
  // The cases show that an ordinary creation is refused once ten windows are open and a reserve
  // one once twelve are, whichever slots are free, and that both take the lowest free slot. For
  // example, ten ordinary and one reserve open with slot 4 freed gives a count of 10: an ordinary
  // creation is refused, while a reserve one gets slot 4 and raises the count to 11.
  static const Case Cases[] = {
      {"empty table", 0, 0, {}, false, 1, 1},
      {"reserve into an empty table", 0, 0, {}, true, 1, 1},
      {"slot 3 freed among 1..5", 5, 0, {3}, false, 3, 5},
      {"lowest of two freed slots", 5, 0, {4, 2}, false, 2, 4},
      {"ten ordinary: ordinary refused", 10, 0, {}, false, 0, 10},
      {"ten ordinary: reserve gets 11", 10, 0, {}, true, 11, 11},
      {"eleven open: ordinary still refused", 10, 1, {}, false, 0, 11},
      {"eleven open: reserve gets 12", 10, 1, {}, true, 12, 12},
      {"twelve open: reserve refused", 10, 2, {}, true, 0, 12},
      {"ten open with a reserve, slot 4 freed: ordinary refused", 10, 1, {4}, false, 0, 10},
      {"ten open with a reserve, slot 4 freed: reserve gets 4", 10, 1, {4}, true, 4, 11},
      {"eleven open, slot 11 freed: ordinary refused", 10, 1, {11}, false, 0, 10},
  };
  for (const Case& C : Cases) {
    // The table and count carry over between iterations, so each case starts from a reset.
    ResetWindowManager();
    for (int I = 0; I < C.Ordinary; ++I) ASSERT_EQ(Open(), I + 1) << C.Name;
    for (int I = 0; I < C.Reserve; ++I) ASSERT_EQ(Open(true), C.Ordinary + I + 1) << C.Name;
    for (WindowHandle Slot : C.Closed) Free(Slot);
    const int16_t CountBefore = WindowCount;
    const WindowHandle Handle = Open(C.UseReserve);
    EXPECT_EQ(Handle, C.Expected) << C.Name;
    EXPECT_EQ(WindowCount, C.CountAfter) << C.Name;
    // A refused creation returns handle 0 and leaves the count unchanged.
    if (Handle == 0) {
      EXPECT_EQ(WindowCount, CountBefore) << C.Name;
    } else {
      EXPECT_NE(WindowAt(Handle), nullptr) << C.Name;
    }
  }
}

TEST_F(WindowTableTest, NewRecordIsTheTemplateWithTheCallersFields) {
  // After the title come Active, HasCloseBox, HasTitleBoxes and UseReserve; the off-screen
  // position (-5, 700) is stored as given.
  const WindowHandle First = CreateWindow(-5, 700, 30, 6, 23, "First", false, false, true, false);
  ASSERT_EQ(First, 1);
  WindowRecord& R = *WindowTable[First];
  EXPECT_EQ(R.X, -5);
  EXPECT_EQ(R.Y, 700);
  EXPECT_EQ(R.Cols, 30);
  EXPECT_EQ(R.Rows, 6);
  EXPECT_EQ(R.Tag, 23);
  EXPECT_EQ(R.Title, "First");
  EXPECT_FALSE(R.Active);
  EXPECT_FALSE(R.HasCloseBox);
  EXPECT_TRUE(R.HasTitleBoxes);
  EXPECT_FALSE(R.Swapped);
  // Changes to one window's record do not reach the next window.
  R.FrameColour = 2;
  R.BackColour = 3;
  R.TextColour = 4;
  R.ControlFaceColour = 5;
  R.ControlFrameColour = 6;
  R.OpaqueText = false;
  R.ControlCount = 7;
  R.Controls[1].Kind = OkButton;
  R.Swapped = true;
  const WindowHandle Second = Open();
  ASSERT_EQ(Second, 2);
  const WindowRecord& S = *WindowTable[Second];
  EXPECT_EQ(S.FrameColour, 8);
  EXPECT_EQ(S.BackColour, 1);
  EXPECT_EQ(S.TextColour, 15);
  EXPECT_EQ(S.ControlFaceColour, 4);
  EXPECT_EQ(S.ControlFrameColour, 14);
  EXPECT_TRUE(S.OpaqueText);
  EXPECT_EQ(S.ControlCount, 0);
  EXPECT_EQ(S.Controls[1].Kind, 0);
  EXPECT_FALSE(S.Swapped);
}

TEST_F(WindowTableTest, TemplateChangesReachWindowsCreatedAfterwards) {
  WindowTemplate.BackColour = 2;
  WindowTemplate.OpaqueText = false;
  WindowTemplate.Swapped = true;  // never copied: a new window is not on the screen
  const WindowHandle Handle = Open();
  EXPECT_EQ(WindowTable[Handle]->BackColour, 2);
  EXPECT_FALSE(WindowTable[Handle]->OpaqueText);
  EXPECT_FALSE(WindowTable[Handle]->Swapped);
}

TEST_F(WindowTableTest, TitlesAreCutToSixtyCharacters) {
  const std::string Sixty(60, 'a');
  // The titles are one over the limit, exactly at it, short, and empty; substr(0, 60) leaves the
  // shorter ones whole.
  for (const std::string& Title : {Sixty + "b", Sixty, std::string("short"), std::string()}) {
    const WindowHandle Handle = CreateWindow(0, 0, 5, 5, 0, Title, true, true, false, false);
    ASSERT_GT(Handle, 0);
    EXPECT_EQ(WindowTable[Handle]->Title, Title.substr(0, 60));
    // Freeing each window puts every title in slot 1.
    Free(Handle);
  }
}

TEST_F(WindowTableTest, CreationShowsThePointerAtTheEndUnlessFrozen) {
  Open();
  EXPECT_TRUE(PointerVisible);
  HidePointer();
  // Creation shows the pointer only when it is not frozen, so a pointer hidden and frozen
  // beforehand stays hidden.
  FreezePointer(true);
  Open();
  EXPECT_FALSE(PointerVisible);
}

TEST_F(WindowTableTest, WindowAtAnswersOnlyForOccupiedSlots) {
  const WindowHandle Handle = Open();
  EXPECT_EQ(WindowAt(Handle), WindowTable[Handle].get());
  // Handle 0, negative handles, empty slots and handles past the table all give nullptr.
  for (WindowHandle Bad : {0, -1, 2, 12, 13, 100}) EXPECT_EQ(WindowAt(Bad), nullptr) << Bad;
}

TEST_F(WindowTableTest, ResetGivesTheStartState) {
  Open();
  Open();
  // A menu list on a control: the reset frees it with the record (the
  // sanitizer build's leak checker reports it otherwise).
  ControlRecord& Menu = WindowTable[1]->Controls[1];
  // Appends at the tail: each item links back to the old last item, the old last item links
  // forward to it, and FirstItem is set only for the first.
  for (int I = 0; I < 3; ++I) {
    MenuItem* Item = new MenuItem;
    Item->Prev = Menu.LastItem;
    if (Menu.LastItem != nullptr) Menu.LastItem->Next = Item;
    if (Menu.FirstItem == nullptr) Menu.FirstItem = Item;
    Menu.LastItem = Item;
  }
  // Every global is moved away from its start value, so each check below shows that the reset
  // wrote it.
  FrameOnlyRedraw = true;
  DragEnabled = true;
  ActiveTitleBarColour = ActiveTitleTextColour = 3;
  InactiveTitleBarColour = InactiveTitleTextColour = 3;
  WindowTemplate.FrameColour = 3;
  WindowTemplate.Title = "changed";
  OccupancyGrid[40][40] = true;
  OccupancyGrid[0][0] = true;
  PrintCapture = true;
  PrintLines = 5;
  PrintPage[1] = "line";
  ResetWindowManager();
  EXPECT_EQ(WindowCount, 0);
  for (WindowHandle Slot = 1; Slot <= MaxWindows; ++Slot) EXPECT_EQ(WindowTable[Slot], nullptr);
  EXPECT_FALSE(FrameOnlyRedraw);
  EXPECT_FALSE(DragEnabled);
  EXPECT_EQ(ActiveTitleBarColour, 15);
  EXPECT_EQ(ActiveTitleTextColour, 0);
  EXPECT_EQ(InactiveTitleBarColour, 7);
  EXPECT_EQ(InactiveTitleTextColour, 8);
  EXPECT_EQ(WindowTemplate.FrameColour, 8);
  EXPECT_EQ(WindowTemplate.Title, "");
  EXPECT_TRUE(WindowTemplate.Active);
  EXPECT_TRUE(WindowTemplate.HasCloseBox);
  EXPECT_FALSE(WindowTemplate.HasTitleBoxes);
  EXPECT_EQ(WindowTemplate.X, 0);
  EXPECT_FALSE(OccupancyGrid[40][40]);
  EXPECT_FALSE(OccupancyGrid[0][0]);
  EXPECT_FALSE(PrintCapture);
  EXPECT_EQ(PrintLines, 0);
  EXPECT_EQ(PrintPage[1], "");
}

// The grid after the reset on each screen size: the screen's cells free, the
// rest of the 32 x 24 placement area covered, everything beyond it free.
TEST(OccupancyGridStart, ScreenCellsFreeAndTheRestOfThePlacementAreaCovered) {
  // LastFreeColumn and LastFreeRow are ScreenMaxX and ScreenMaxY div 32; in mode 1, 599 / 32 = 18,
  // so row 18, which is cut off at pixel 599, still counts as free.
  struct Case {
    int Mode;
    int16_t MaxX, MaxY;
    int LastFreeColumn, LastFreeRow;
  };
  static const Case Cases[] = {
      {0, 639, 479, 19, 14},
      {1, 799, 599, 24, 18},
      {2, 1023, 767, 31, 23},
  };
  for (const Case& C : Cases) {
    // The screen bounds and the grid come from startup, so each mode is started and then stopped
    // before the next one.
    testing::StartHeadless(C.Mode);
    EXPECT_EQ(ScreenMaxX, C.MaxX);
    EXPECT_EQ(ScreenMaxY, C.MaxY);
    // The loop walks the whole grid, so cells beyond the 32 x 24 area are checked to be free too.
    for (int X = 0; X < GridSize; ++X) {
      for (int Y = 0; Y < GridSize; ++Y) {
        const bool OnScreen = X <= C.LastFreeColumn && Y <= C.LastFreeRow;
        const bool InPlacementArea = X < 32 && Y < 24;
        EXPECT_EQ(OccupancyGrid[X][Y], InPlacementArea && !OnScreen)
            << "mode " << C.Mode << " cell " << X << "," << Y;
      }
    }
    testing::StopHeadless();
  }
}

}  // namespace
}  // namespace dravo
