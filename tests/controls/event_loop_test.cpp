// The event-loop step on the headless host: which clicks are dispatched,
// which window and control they reach, what the screen learns afterwards,
// and the pointer being off the screen while handlers draw.
#include "dravo/controls/event_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_pixels.h"
#include "controls_fixture.h"
#include "dravo/machine/cp437.h"
#include "dravo/windows/window_close.h"

namespace dravo::testing {
namespace {

class EventLoopTest : public ControlsTest {
 protected:
  // The box in which a click hits control Index: one pixel inside the box
  // it is drawn in, on every side.
  static PixelBox HitBox(WindowHandle Window, int16_t Index) {
    const PixelBox Drawn = DrawnBox(Window, Index);
    return PixelBox{Drawn.Left + 1, Drawn.Top + 1, Drawn.Right - 1, Drawn.Bottom - 1};
  }
  // The screen pixels of Box, row by row.
  static std::vector<int> PixelsOf(const PixelBox& Box) {
    std::vector<int> Result;
    for (int Y = Box.Top; Y <= Box.Bottom; ++Y)
      for (int X = Box.Left; X <= Box.Right; ++X) Result.push_back(Pixel(X, Y));
    return Result;
  }
  // A drawn window with a close box, and a click inside its close box.
  static WindowHandle OpenClosable() {
    const WindowHandle Window =
        CreateWindow(100, 100, 20, 5, 4, "Closable", true, true, false, false);
    DrawWindow(Window);
    return Window;
  }
  static std::string ClickCloseBox(WindowHandle Window) {
    return ClickAt(WindowAt(Window)->X + 6, WindowAt(Window)->Y + 8);
  }
};

TEST_F(EventLoopTest, WithNoWindowOpenEveryStepReturnsTrueAndClicksAreDropped) {
  Script(ClickAt(300, 300) + "click right\nwait 2\n");
  EXPECT_EQ(PollUntilScriptEnds(), 0);
  EXPECT_EQ(HitWindow, 0);
  EXPECT_EQ(ClickButton, 0);
}

TEST_F(EventLoopTest, DesktopClickIsNotDispatchedWhenThePointerLaterReachesAWindow) {
  OpenHelpWindow();
  Script(ClickAt(10, 300) + MoveTo(400, 300) + "wait 2\n");
  EXPECT_EQ(PollUntilScriptEnds(), 0);
  EXPECT_EQ(HitWindow, Help);
  EXPECT_EQ(ClickButton, 0);
}

// Only the left button alone is dispatched; the hit tests still run.
TEST_F(EventLoopTest, ClicksOfOtherButtonMasksReturnTrue) {
  OpenHelpWindow();
  const std::string Presses[] = {
      "click right\n",
      "click middle\n",
      "press left\npress right\nwait 2\nrelease left\nrelease right\nwait 1\n",
  };
  for (const std::string& Press : Presses) {
    SCOPED_TRACE(Press);
    Script(MoveTo(CellX(Help, 70) + 4, CellY(Help, 11) + 4) + Press);
    EXPECT_EQ(PollUntilScriptEnds(), 0);
    EXPECT_EQ(HitWindow, Help);
    EXPECT_EQ(HitControl, ClickHere);
  }
}

// Windows in slots 2 and 5, slot 2 drawn last so that it shows on top.
TEST_F(EventLoopTest, OverlappingActiveWindowsTheHighestSlotWinsAndInactiveOnesAreNeverHit) {
  WindowHandle Slots[6] = {};
  const int16_t X[6] = {0, 600, 100, 600, 600, 200}, Y[6] = {0, 20, 100, 20, 20, 150};
  for (int16_t I = 1; I <= 5; ++I) {
    Slots[I] = CreateWindow(X[I], Y[I], 30, 10, static_cast<int16_t>(I * 10), "W", true, false,
                            false, false);
    ASSERT_EQ(Slots[I], I);
  }
  for (int I : {1, 3, 4}) FreeWindow(Slots[I]);
  DrawWindow(Slots[5]);
  DrawWindow(Slots[2]);
  // Whole windows: slot 2 (100, 100)-(354, 211), slot 5 (200, 150)-(454, 261).
  struct Case {
    int X, Y;
    WindowHandle Expected;
  };
  const Case Cases[] = {{300, 200, 5}, {120, 190, 2}, {420, 240, 5}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::to_string(C.X) + "," + std::to_string(C.Y));
    ClickThrough(ClickAt(C.X, C.Y));
    EXPECT_EQ(HitWindow, C.Expected);
    EXPECT_EQ(HitWindowTag, C.Expected * 10);
  }

  SetWindowActive(Slots[5], false);
  ClickThrough(ClickAt(300, 200));  // reaches the active window beneath
  EXPECT_EQ(HitWindow, 2);
  Script(ClickAt(420, 240) + "wait 1\n");  // on the inactive window alone
  EXPECT_EQ(PollUntilScriptEnds(), 0);
  EXPECT_EQ(HitWindow, 0);
  EXPECT_EQ(HitWindowTag, 0);
}

TEST_F(EventLoopTest, ClickAwayFromControlsIsDispatchedButMatchesNoControl) {
  OpenHelpWindow();
  Script(ClickAt(400, 300));
  EXPECT_TRUE(PollUntilDispatch());
  EXPECT_EQ(HitWindow, Help);
  EXPECT_EQ(HitControl, 0);
  for (int16_t N = -1; N <= MaxControls; ++N)
    EXPECT_FALSE(ControlWasClicked(Help, N)) << "control " << N;
}

TEST_F(EventLoopTest, ControlWasClickedNamesOnlyTheHitControlOfTheHitWindow) {
  OpenHelpWindow();
  ClickThrough(ClickCell(Help, 70, 11));
  EXPECT_TRUE(ControlWasClicked(Help, ClickHere));
  for (int16_t N : {Ok, Field, Toggle, Fixed, Dynamic})
    EXPECT_FALSE(ControlWasClicked(Help, N)) << "control " << N;
  EXPECT_FALSE(ControlWasClicked(0, ClickHere));
  EXPECT_FALSE(ControlWasClicked(-1, ClickHere));
  EXPECT_FALSE(ControlWasClicked(Help + 1, ClickHere));
}

// A screen variable left at 0 by a refused registration must not match a
// click on window space where no control lies.
TEST_F(EventLoopTest, RefusedRegistrationNeverMatchesAClick) {
  const WindowHandle Window = CreateWindow(100, 100, 40, 10, 1, "Full", true, false, false, false);
  for (int I = 0; I < MaxControls; ++I) {
    int16_t Id = 0;
    AddControl(Window, HotArea, Id, 1, 1, 1, 1, "", false);
  }
  int16_t Refused = 0;
  AddControl(Window, HotArea, Refused, 10, 5, 2, 1, "", false);
  ASSERT_EQ(Refused, 0);
  DrawWindow(Window);
  ClickThrough(ClickCell(Window, 20, 8));
  EXPECT_EQ(HitWindow, Window);
  EXPECT_EQ(HitControl, 0);
  EXPECT_FALSE(ControlWasClicked(Window, Refused));
}

TEST_F(EventLoopTest, CloseBoxClickClosesTheWindowAndIsReportedOnce) {
  const WindowHandle Closable = OpenClosable();
  ASSERT_GT(Closable, 0);
  Script(ClickCloseBox(Closable));
  EXPECT_TRUE(PollUntilDispatch());
  EXPECT_EQ(WindowAt(Closable), nullptr);
  EXPECT_EQ(HitWindow, 0);
  EXPECT_EQ(ClosedWindow, Closable);
  EXPECT_EQ(HitControlKind, -1);
  EXPECT_EQ(HitControlId, -1);

  WindowHandle Other = Closable + 1;
  EXPECT_FALSE(WindowWasClosed(Other));
  EXPECT_EQ(Other, Closable + 1);
  WindowHandle Handle = Closable;
  EXPECT_TRUE(WindowWasClosed(Handle));
  EXPECT_EQ(Handle, 0);
  EXPECT_FALSE(WindowWasClosed(Handle));
  EXPECT_EQ(Handle, 0);
}

TEST_F(EventLoopTest, ButtonThenCloseHitWindowIsNotAClosedWindow) {
  OpenHelpWindow();
  ClickThrough(ClickCell(Help, 84, 39));
  ASSERT_TRUE(ControlWasClicked(Help, Ok));
  CloseHitWindow(true);
  EXPECT_EQ(WindowAt(Help), nullptr);
  EXPECT_EQ(HitControlKind, -1);
  EXPECT_EQ(HitControlId, -1);
  WindowHandle Handle = Help;
  EXPECT_FALSE(WindowWasClosed(Handle));
  EXPECT_EQ(Handle, Help);
}

// The close-box record of a window stays behind when a new window takes its
// slot: the live window must not be reported closed. An unreported close
// keeps its slot out of use while any other slot is free.
TEST_F(EventLoopTest, OpenWindowInAReusedSlotIsNotReportedClosed) {
  const WindowHandle Closable = OpenClosable();
  ClickThrough(ClickCloseBox(Closable));
  ASSERT_EQ(ClosedWindow, Closable);
  WindowHandle Next = 0;
  int Others = 0;
  while ((Next = OpenClosable()) != Closable && Next > 0) ++Others;
  EXPECT_EQ(Others, OrdinaryWindows - 1);
  ASSERT_EQ(Next, Closable);
  // No step since the close: its results are all still in place.
  ASSERT_EQ(HitControlKind, -1);
  ASSERT_EQ(HitControlId, -1);
  EXPECT_FALSE(WindowWasClosed(Next));
  EXPECT_EQ(Next, Closable);
}

// Windows closed by their close boxes while a dialog waited in its own loop
// (which asks only about its buttons): after the dialog, the screens' loops
// learn of each close, as if its close box had been clicked in their own
// step, and a window opened meanwhile does not take a closed window's slot.
TEST_F(EventLoopTest, ClosesMadeWhileADialogWaitedReachTheirScreens) {
  const WindowHandle First = OpenClosable();
  const WindowHandle Second = CreateWindow(100, 300, 20, 5, 5, "Second", true, true, false, false);
  DrawWindow(Second);
  const WindowHandle Dialog = CreateWindow(400, 300, 20, 5, 6, "Dialog", true, false, false, false);
  int16_t Answer = 0;
  AddControl(Dialog, CaptionButton, Answer, 2, 3, 8, 1, "ANSWER", false);
  DrawWindow(Dialog);

  Script(ClickCloseBox(First) + ClickCloseBox(Second) + ClickCell(Dialog, 4, 3) + "wait 10\n");
  for (int Step = 0; Step < 2000 && !Host->ScriptUsedUp(); ++Step)
    if (!PollEvents() && ControlWasClicked(Dialog, Answer)) break;
  ASSERT_TRUE(ControlWasClicked(Dialog, Answer));
  ASSERT_EQ(WindowAt(First), nullptr);
  ASSERT_EQ(WindowAt(Second), nullptr);
  CloseHitWindow(true);
  // Another dialog, opened and closed before the screens poll again.
  WindowHandle Another = CreateWindow(400, 300, 20, 5, 6, "Another", true, false, false, false);
  EXPECT_NE(Another, First);
  EXPECT_NE(Another, Second);
  CloseWindow(Another);

  // The inner screen asks about its own window first, then the outer one.
  WindowHandle SecondHandle = Second, FirstHandle = First;
  EXPECT_FALSE(PollEvents());
  EXPECT_EQ(HitControl, 0);
  EXPECT_TRUE(WindowWasClosed(SecondHandle));
  EXPECT_EQ(SecondHandle, 0);
  EXPECT_FALSE(PollEvents());
  EXPECT_TRUE(WindowWasClosed(FirstHandle));
  EXPECT_EQ(FirstHandle, 0);
  // Each close is reported once.
  EXPECT_TRUE(PollEvents());
}

// Hot areas 3 and 7 overlap; 1, 2, 4, 5 and 6 lie elsewhere.
TEST_F(EventLoopTest, OverlappingControlsTheHighestEnabledIndexWins) {
  const WindowHandle Window =
      CreateWindow(150, 120, 40, 12, 1, "Overlap", true, false, false, false);
  const int16_t Columns[7] = {1, 4, 10, 30, 33, 36, 15}, Rows[7] = {1, 1, 5, 1, 1, 1, 6};
  const int16_t Widths[7] = {2, 2, 10, 2, 2, 2, 10}, Heights[7] = {1, 1, 3, 1, 1, 1, 3};
  for (int I = 0; I < 7; ++I) {
    int16_t Id = 0;
    AddControl(Window, HotArea, Id, Columns[I], Rows[I], Widths[I], Heights[I], "", false);
    ASSERT_EQ(Id, I + 1);
  }
  DrawWindow(Window);
  struct Case {
    int Column, Row;    // the cell clicked
    bool SevenEnabled;  // control 7 still enabled
    bool ThreeEnabled;
    int16_t Expected;
  };
  const Case Cases[] = {
      {17, 7, true, true, 7},    // in both
      {11, 5, true, true, 3},    // in 3 alone
      {23, 8, true, true, 7},    // in 7 alone
      {17, 7, false, true, 3},   // 7 disabled: 3 beneath it
      {17, 7, false, false, 0},  // both disabled
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE("cell " + std::to_string(C.Column) + "," + std::to_string(C.Row));
    SetControlEnabled(Window, 7, C.SevenEnabled);
    SetControlEnabled(Window, 3, C.ThreeEnabled);
    ClickThrough(ClickCell(Window, C.Column, C.Row));
    EXPECT_EQ(HitControl, C.Expected);
    EXPECT_EQ(HitControlKind, C.Expected == 0 ? 0 : HotArea);
    EXPECT_EQ(HitControlId, C.Expected);
    EXPECT_EQ(ControlWasClicked(Window, 7), C.Expected == 7);
    EXPECT_EQ(ControlWasClicked(Window, 3), C.Expected == 3);
  }
}

// The corners of the hit box hit; the drawn frame one pixel outside does not.
TEST_F(EventLoopTest, HitBoxLiesOnePixelInsideTheDrawnFrame) {
  OpenHelpWindow();
  const WindowRecord& W = *WindowAt(Help);
  const ControlRecord& C = W.Controls[ClickHere];
  // From the control's cells: (X + 7 + (Left - 1) x CW - 1, Y + 23 + (Top - 1) x CH - 3)
  // to (X + 7 + (Right - 1) x CW + 1, Y + 23 + (Bottom - 1) x CH + 1).
  const int Left = W.X + 7 + (C.Left - 1) * CharWidth - 1;
  const int Top = W.Y + 23 + (C.Top - 1) * CharHeight - 3;
  const int Right = W.X + 7 + (C.Right - 1) * CharWidth + 1;
  const int Bottom = W.Y + 23 + (C.Bottom - 1) * CharHeight + 1;
  const int MidX = (Left + Right) / 2, MidY = (Top + Bottom) / 2;
  struct Case {
    int X, Y;
    bool Hits;
  };
  const Case Cases[] = {
      {Left, Top, true},      {Right, Top, true},        {Left, Bottom, true},
      {Right, Bottom, true},  {Left - 1, MidY, false},   {Right + 1, MidY, false},
      {MidX, Top - 1, false}, {MidX, Bottom + 1, false}, {Left - 1, Top - 1, false},
  };
  for (const Case& P : Cases) {
    // Read before the pointer is drawn over the point.
    EXPECT_EQ(Pixel(P.X, P.Y), P.Hits ? W.ControlFaceColour : W.ControlFrameColour)
        << P.X << "," << P.Y;
  }
  for (const Case& P : Cases) {
    SCOPED_TRACE(std::to_string(P.X) + "," + std::to_string(P.Y));
    ClickThrough(ClickAt(P.X, P.Y));
    EXPECT_EQ(HitWindow, Help);
    EXPECT_EQ(HitControl, P.Hits ? ClickHere : 0);
    EXPECT_EQ(ControlWasClicked(Help, ClickHere), P.Hits);
  }
}

TEST_F(EventLoopTest, DisabledControlIsNotHit) {
  OpenHelpWindow();
  SetControlEnabled(Help, ClickHere, false);
  ClickThrough(ClickCell(Help, 70, 11));
  EXPECT_EQ(HitWindow, Help);
  EXPECT_EQ(HitControl, 0);
  EXPECT_FALSE(ControlWasClicked(Help, ClickHere));
}

// Between a dispatch and the next step the pointer is off the screen and
// frozen, so the screen reacts on clean pixels; the next step shows it again.
TEST_F(EventLoopTest, AfterADispatchThePointerIsHiddenAndFrozenUntilTheNextStep) {
  OpenHelpWindow();
  const std::vector<uint8_t> Drawn = Snapshot();
  Script(ClickCell(Help, 70, 11));
  ASSERT_TRUE(PollUntilDispatch());
  EXPECT_FALSE(PointerVisible);
  EXPECT_TRUE(PointerFrozen);
  EXPECT_EQ(Snapshot(), Drawn);
  ShowPointer();  // the screen's own show request changes nothing
  EXPECT_FALSE(PointerVisible);

  Script("wait 1\n");
  EXPECT_TRUE(PollEvents());
  EXPECT_TRUE(PointerVisible);
  EXPECT_FALSE(PointerFrozen);
  EXPECT_NE(Snapshot(), Drawn);
}

// The toggle is redrawn while the pointer over it is off the screen, so when
// the pointer leaves, the box shows the new state and nothing of the old.
TEST_F(EventLoopTest, ToggleClickLeavesTheBoxAsAFreshDrawingAfterThePointerLeaves) {
  OpenHelpWindow();
  const PixelBox Box = DrawnBox(Help, Toggle);
  const std::vector<int> Unselected = PixelsOf(Box);
  const std::string ClickAndLeave = ClickCell(Help, 83, 21) + MoveTo(400, 300) + "wait 1\n";

  ClickThrough(ClickAndLeave);
  const ControlRecord& C = WindowAt(Help)->Controls[Toggle];
  EXPECT_EQ(C.Value, 1);
  EXPECT_EQ(C.Caption, std::string(1, CheckMark));
  const std::vector<int> Selected = PixelsOf(Box);
  EXPECT_NE(Selected, Unselected);
  TakePointerOff();
  const Rect Client = ClientViewport(*WindowAt(Help));
  platform::SetViewPort(Client.Left, Client.Top, Client.Right, Client.Bottom, true);
  DrawButton(Help, Toggle);
  platform::SetViewPort(0, 0, ScreenMaxX, ScreenMaxY, true);
  EXPECT_EQ(PixelsOf(Box), Selected);

  ClickThrough(ClickAndLeave);
  EXPECT_EQ(C.Value, 0);
  EXPECT_EQ(PixelsOf(Box), Unselected);
}

// HitWindow is found anew in every step; the control results only in steps
// that find a window, so they survive a step over the desktop.
TEST_F(EventLoopTest, ControlResultsAreKeptOverTheDesktop) {
  OpenHelpWindow();
  const PixelBox FieldBox = HitBox(Help, Field);
  Script(MoveTo(FieldBox.Left + 8, FieldBox.Top + 6));
  EXPECT_EQ(PollUntilScriptEnds(), 0);
  ASSERT_EQ(HitWindow, Help);
  ASSERT_EQ(HitControl, Field);

  // Off the window in one step, so no step in between finds it.
  Script("jump 10 " + std::to_string(FieldBox.Top + 6) + "\nwait 1\n");
  EXPECT_EQ(PollUntilScriptEnds(), 0);
  EXPECT_EQ(HitWindow, 0);
  EXPECT_EQ(HitWindowTag, 0);
  EXPECT_EQ(HitControl, Field);
  EXPECT_EQ(HitControlKind, TextField);
  EXPECT_EQ(HitControlId, Field);

  Script(MoveTo(400, 300));
  EXPECT_EQ(PollUntilScriptEnds(), 0);
  EXPECT_EQ(HitWindow, Help);
  EXPECT_EQ(HitWindowTag, 123);
  EXPECT_EQ(HitControl, 0);
  EXPECT_EQ(HitControlKind, 0);
  EXPECT_EQ(HitControlId, 0);
}

}  // namespace
}  // namespace dravo::testing
