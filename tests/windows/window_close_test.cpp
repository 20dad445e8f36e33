// Closing windows: the screen comes back from the swap file or turns black,
// grid cells are released, records and menu items are freed, and the close
// box reacts to its click rectangle only.
#include "dravo/windows/window_close.h"

#include "dravo/controls/controls.h"
#include "dravo/machine/dos_files.h"
#include "dravo/pointer/pointer.h"
#include "swap_fixture.h"
#include "dravo/windows/swap_files.h"

namespace dravo::testing {
namespace {

using WindowClose = SwapFileTest;

// What drawing does as far as closing cares: save the background, cover the
// whole window with one colour, mark the grid cells.
void DrawStandIn(WindowHandle H, uint8_t Colour) {
  // The record is used as it is; callers have just put it into slot H with PutWindow, so the slot
  // is never empty here.
  WindowRecord& W = *WindowTable[H];
  // The background is saved only while Swapped is false, so a later drawing keeps the first file.
  // A failed save leaves Swapped false, which is what makes CloseWindow erase black instead of
  // restoring.
  if (!W.Swapped && SaveWindowBackground(H, SwapFileName(H))) W.Swapped = true;
  const Rect Whole = WholeWindowRect(W);
  const platform::Framebuffer F = platform::Screen();
  for (int Y = std::max<int>(Whole.Top, 0); Y <= std::min<int>(Whole.Bottom, F.Height - 1); ++Y)
    for (int X = std::max<int>(Whole.Left, 0); X <= std::min<int>(Whole.Right, F.Width - 1); ++X)
      F.Pixels[Y * F.Width + X] = Colour;
  // Cells are clipped to 0..50 on both axes, the same bounds the grid checks below use, so a
  // window reaching far off the screen marks no cell outside the grid.
  const Rect Cells = GridCellsCovered(W);
  for (int C = std::max<int>(Cells.Left, 0); C <= std::min<int>(Cells.Right, 50); ++C)
    for (int R = std::max<int>(Cells.Top, 0); R <= std::min<int>(Cells.Bottom, 50); ++R)
      OccupancyGrid[C][R] = true;
}

// Each swap file holds what lay under its window when that window was first drawn. Closing in the
// reverse order of drawing therefore peels the layers back until the patterned screen is whole
// again.
TEST_F(WindowClose, ClosingOverlappingWindowsInReverseOrderRestoresTheScreen) {
  PaintPattern();
  const std::vector<uint8_t> Before = Snapshot();
  const auto GridBefore = OccupancyGrid;
  WindowHandle A = PutWindow(1, 100, 100, 30, 6);
  WindowHandle B = PutWindow(2, 180, 130, 40, 12);
  WindowHandle C = PutWindow(3, 0, 0, 20, 4);
  DrawStandIn(A, 4);
  DrawStandIn(B, 2);
  DrawStandIn(C, 6);
  // B is already Swapped, so no new save happens here. Had it saved again, its file would hold B's
  // own colour 2, and closing B would leave that colour on the screen.
  DrawStandIn(B, 2);  // a second drawing does not save again
  ASSERT_TRUE(WindowTable[1]->Swapped && WindowTable[2]->Swapped && WindowTable[3]->Swapped);
  ASSERT_NE(Snapshot(), Before);

  CloseWindow(C);
  CloseWindow(B);
  CloseWindow(A);
  EXPECT_EQ(Differences(Snapshot(), Before), 0u);
  // These checks show that CloseWindow clears the caller's handle to zero.
  EXPECT_EQ(A, 0);
  EXPECT_EQ(B, 0);
  EXPECT_EQ(C, 0);
  EXPECT_EQ(WindowCount, 0);
  for (WindowHandle S = 1; S <= MaxWindows; ++S) EXPECT_EQ(WindowTable[S], nullptr);
  EXPECT_EQ(OccupancyGrid, GridBefore);
}

TEST_F(WindowClose, ClosingAWindowUnderALaterOnePaintsOverIt) {
  PaintPattern();
  const std::vector<uint8_t> Before = Snapshot();
  WindowHandle A = PutWindow(1, 100, 100, 30, 6);
  WindowHandle B = PutWindow(2, 180, 130, 40, 12);
  DrawStandIn(A, 4);
  DrawStandIn(B, 2);
  CloseWindow(A);
  // Where B covered A, the saved background shows now; B elsewhere stays.
  EXPECT_EQ(Pixel(200, 140), Before[140 * 800 + 200]);
  // (400, 200) lies inside B but outside A, so closing A leaves it untouched.
  EXPECT_EQ(Pixel(400, 200), 2);
  EXPECT_EQ(WindowCount, 1);
  CloseWindow(B);
}

TEST_F(WindowClose, AWindowWithoutSwapFileIsErasedBlack) {
  PaintPattern();
  const std::vector<uint8_t> Before = Snapshot();
  WindowHandle H = PutWindow(1, 100, 100, 30, 6);
  // The failed write makes the save inside DrawStandIn return false.
  platform::FailDiskSteps(platform::DiskStep::Write, 1);  // the save is cancelled
  DrawStandIn(H, 4);
  ASSERT_FALSE(WindowTable[1]->Swapped);
  CloseWindow(H);
  // Erase rectangle (X - 1, Y - 1) to (X + W + 7, Y + H + 24), W 248, H 56.
  for (int Y = 90; Y < 200; ++Y)
    for (int X = 90; X < 370; ++X) {
      // Traced for X = Y = 100: the left and top edges are 99, the right edge is 100 + 248 + 7 =
      // 355, and the bottom edge is 100 + 56 + 24 = 180.
      const bool Inside = X >= 99 && X <= 355 && Y >= 99 && Y <= 180;
      ASSERT_EQ(Pixel(X, Y), Inside ? 0 : Before[Y * 800 + X]) << X << "," << Y;
    }
}

TEST_F(WindowClose, AFailedRestoreStillClosesTheWindow) {
  PaintPattern();
  WindowHandle H = PutWindow(1, 100, 100, 30, 6);
  DrawStandIn(H, 4);
  // The restore's open fails. EraseWindow is called on its own, without FreeWindow, so what it
  // leaves behind can be inspected before the record is freed.
  platform::FailDiskSteps(platform::DiskStep::Open, 1);
  EraseWindow(H);
  ASSERT_NE(WindowTable[1], nullptr);
  EXPECT_FALSE(WindowTable[1]->Swapped);
  EXPECT_EQ(Pixel(150, 150), 4);  // the window's picture stays after a cancel
  // The window's grid cells are released even though the picture could not be put back.
  for (int C = 3; C <= 11; ++C) EXPECT_FALSE(OccupancyGrid[C][4]);
  FreeWindow(H);
  EXPECT_EQ(H, 0);
  EXPECT_EQ(WindowCount, 0);
}

TEST_F(WindowClose, CellsBeyondTheGridAreNotTouched) {
  for (auto& Column : OccupancyGrid) Column.fill(true);
  WindowHandle H = PutWindow(1, 1500, 1560, 30, 6);  // cells 46..55, 48..52
  EraseWindow(H);
  // Only the part of the window's cells that falls inside the grid, columns 46..50 and rows
  // 48..50, is cleared; every other cell stays true.
  for (int C = 0; C <= 50; ++C)
    for (int R = 0; R <= 50; ++R)
      EXPECT_EQ(OccupancyGrid[C][R], !(C >= 46 && R >= 48)) << C << "," << R;
  FreeWindow(H);
}

TEST_F(WindowClose, FreeingAWindowFreesEveryMenuItem) {
  WindowHandle H = PutWindow(1, 10, 10, 30, 6);
  WindowRecord& W = *WindowTable[1];
  W.ControlCount = 3;
  for (int16_t I : {1, 3}) {
    ControlRecord& Menu = W.Controls[I];
    Menu.Kind = I == 1 ? DynamicMenu : FixedMenu;
    MenuItem* Last = nullptr;
    for (int N = 0; N < 200; ++N) {
      MenuItem* Item = new MenuItem;
      Item->Text = "item " + std::to_string(N);
      Item->Prev = Last;
      if (Last)
        Last->Next = Item;
      else
        Menu.FirstItem = Item;
      Last = Item;
    }
    Menu.LastItem = Last;
    // TopItem and SelectedItem point into the middle of the same list. A free that also released
    // them on their own would show up as a double free.
    Menu.TopItem = Menu.FirstItem->Next;
    Menu.SelectedItem = Last->Prev;
  }
  // Slot 2 holds a control without items between the two menus, so the free must pass over a
  // control that is not a menu.
  W.Controls[2].Kind = OkButton;
  // Leaks or double frees show in the sanitizer build.
  FreeWindow(H);
  EXPECT_EQ(H, 0);
  EXPECT_EQ(WindowTable[1], nullptr);
  EXPECT_EQ(WindowCount, 0);
  FreeWindow(H);  // nothing for an empty handle
  EXPECT_EQ(WindowCount, 0);
}

TEST_F(WindowClose, CloseWindowMarksTheHitResultsButNotClosedWindow) {
  WindowHandle H = PutWindow(1, 10, 10, 30, 6);
  HitControlKind = OkButton;
  HitControlId = 4;
  ClosedWindow = 7;
  CloseWindow(H);
  EXPECT_EQ(HitControlKind, -1);
  EXPECT_EQ(HitControlId, -1);
  // CloseWindow resets the hit results but leaves ClosedWindow alone; only an unforced
  // CloseHitWindow sets it.
  EXPECT_EQ(ClosedWindow, 7);
  EXPECT_EQ(H, 0);
}

TEST_F(WindowClose, CloseBoxClicksCloseOnlyInsideTheClickRectangle) {
  struct Case {
    int16_t Dx, Dy;
    bool HasCloseBox, Force, Closes;
  };
  // With the window at (200, 150), clicks close it only for Dx 2..12 and Dy 2..14, and only when
  // it has a close box. A forced close ignores both the position and the box, and leaves
  // ClosedWindow at 9.
  const Case Cases[] = {
      {2, 2, true, false, true},    {12, 14, true, false, true}, {7, 8, true, false, true},
      {13, 8, true, false, false},  {1, 8, true, false, false},  {7, 1, true, false, false},
      {7, 15, true, false, false},  {2, 2, false, false, false}, {100, 40, true, true, true},
      {100, 40, false, true, true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(::testing::Message()
                 << "click at +" << C.Dx << ",+" << C.Dy << (C.Force ? " forced" : ""));
    PutWindow(3, 200, 150, 30, 6, C.HasCloseBox);
    HitWindow = 3;
    HitControlKind = OkButton;
    HitControlId = 1;
    ClosedWindow = 9;
    MouseX = 200 + C.Dx;
    MouseY = 150 + C.Dy;
    CloseHitWindow(C.Force);
    if (C.Closes) {
      EXPECT_EQ(WindowTable[3], nullptr);
      EXPECT_EQ(HitWindow, 0);
      EXPECT_EQ(HitControlKind, -1);
      EXPECT_EQ(HitControlId, -1);
      EXPECT_EQ(ClosedWindow, C.Force ? 9 : 3);
    } else {
      EXPECT_NE(WindowTable[3], nullptr);
      EXPECT_EQ(HitWindow, 3);
      EXPECT_EQ(HitControlKind, OkButton);
      EXPECT_EQ(ClosedWindow, 9);
      // A window that stays open is removed by hand, so each case starts with slot 3 empty and
      // WindowCount at 0.
      WindowTable[3].reset();
      --WindowCount;
    }
    EXPECT_EQ(WindowCount, 0);
  }
  HitWindow = 0;
  // A HitWindow of 0 names no window, so even a forced close has nothing to act on.
  CloseHitWindow(true);  // no window hit: nothing
  EXPECT_EQ(WindowCount, 0);
}

}  // namespace
}  // namespace dravo::testing
