// The error-control dialog on the 800 x 600 screen: its look and beep, RETRY
// and CANCEL as the interrupted save sees them, the slot it takes, clicks
// while it waits, nested faults, and the cases where nobody can answer.
#include "dravo/dialogs/error_control.h"

#include <filesystem>

#include "dravo/draw/window_text.h"
#include "dravo/graphics/png_file.h"
#include "dravo/machine/speaker.h"
#include "support/error_dialog.h"
#include "windows/live_screen_fixture.h"

namespace dravo::testing {
namespace {

namespace fs = std::filesystem;

// The hand rests through the beep, then keeps the pointer out of the shots.
const std::string Away = "wait 5\nmove 700 550\n";

class ErrorControlTest : public LiveScreenTest {
 protected:
  // The window whose first save the faults interrupt.
  static WindowHandle Sample() {
    return CreateWindow(40, 60, 20, 5, 7, "Sample", true, true, false, false);
  }
};

TEST_F(ErrorControlTest, ShowsTheLinesAndButtonsCentredAndBeeps) {
  Host->SetShotsDirectory(Drive);
  platform::FailDiskSteps(platform::DiskStep::Create, 1);
  Script(Away + "shot dialog\n" + ClickRetry());
  const WindowHandle W = Sample();
  ASSERT_TRUE(Completes([&] { DrawWindow(W); }));

  const std::vector<platform::ToneChange>& Tones = platform::SpeakerLog();
  ASSERT_EQ(Tones.size(), 2u);
  EXPECT_EQ(Tones[0].Hz, 1000);
  EXPECT_EQ(Tones[1].Hz, 0);
  EXPECT_EQ(Tones[1].AtMicros - Tones[0].AtMicros, 200000);

  // The same window drawn by hand where the dialog must have stood.
  const WindowHandle Reference = CreateWindow(ErrorDialogX, ErrorDialogY, 30, 6, 0, "ERROR CONTROL",
                                              true, false, false, false);
  int16_t Retry = 0, Cancel = 0;
  AddControl(Reference, CaptionButton, Retry, 2, 5, 7, 1, "RETRY", false);
  AddControl(Reference, CancelButton, Cancel, 22, 5, 0, 0, "", false);
  DrawWindow(Reference);
  WindowWriteText(Reference, 1, 1, "\xFE Disk Error");
  WindowWriteText(Reference, 1, 2, "\xFE Can`t Create File");

  int Width = 0, Height = 0;
  std::vector<uint8_t> Shot;
  std::string Error;
  ASSERT_TRUE(platform::ReadPalettePng(Drive + "/dialog.png", Width, Height, Shot, Error)) << Error;
  int Wrong = 0;
  for (int Y = ErrorDialogY; Y <= ErrorDialogY + 79; ++Y)
    for (int X = ErrorDialogX; X <= ErrorDialogX + 254; ++X)
      Wrong += Shot[Y * Width + X] != Pixel(X, Y);
  EXPECT_EQ(Wrong, 0);
  EXPECT_EQ(Shot[(ErrorDialogY + 8) * Width + ErrorDialogX + 8],
            15);  // no close box: plain title bar
}

struct RetryCase {
  const char* Name;
  int CreateFaults;  // the second one, if any, hits the dialog's own save
  std::string Script;
};

// RETRY: the interrupted save finishes, and screen, table and grid are what
// a run without the fault leaves.
TEST_F(ErrorControlTest, RetryLeavesWhatAFaultFreeRunLeaves) {
  const RetryCase Cases[] = {
      {"answered in place", 1, Away + ClickRetry()},
      {"dragged first", 1,
       "wait 5\nmove 371 275\nclick\nwait 1\nmove 100 400\nclick\n" + ClickRetry(100, 400)},
      {"its own save fails too", 2, Away + ClickRetry()},
      {"its own restore fails", 1, Away + "fail disk open\n" + ClickRetry()},
  };
  PaintPattern();
  const WindowHandle Clean = Sample();
  DrawWindow(Clean);
  const std::vector<uint8_t> Expected = Snapshot();
  const auto ExpectedGrid = OccupancyGrid;
  const TableState ExpectedTable = Table();
  WindowHandle Closing = Clean;
  CloseWindow(Closing);

  for (const RetryCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    platform::FailDiskSteps(platform::DiskStep::Create, C.CreateFaults);
    Script(C.Script);
    WindowHandle W = Sample();
    ASSERT_TRUE(Completes([&] { DrawWindow(W); }));
    EXPECT_TRUE(Host->ScriptUsedUp());
    EXPECT_EQ(Changed(Expected, Snapshot()).size(), 0u);
    EXPECT_EQ(OccupancyGrid, ExpectedGrid);
    EXPECT_EQ(Table(), ExpectedTable);
    CloseWindow(W);
    platform::ClearDiskFaults();
  }
}

TEST_F(ErrorControlTest, CancelLeavesTheWindowUnsavedSoItsCloseIsBlack) {
  PaintPattern();
  platform::FailDiskSteps(platform::DiskStep::Create, 1);
  Script(Away + ClickCancel());
  WindowHandle W = Sample();
  ASSERT_TRUE(Completes([&] { DrawWindow(W); }));
  EXPECT_FALSE(WindowAt(W)->Swapped);
  EXPECT_EQ(Pixel(40 + 60, 60 + 8), 15);  // drawn all the same
  CloseWindow(W);
  // (X - 1, Y - 1) to (X + (Cols + 1) 8 + 7, Y + (Rows + 1) 8 + 24).
  EXPECT_EQ(CountColour(39, 59, 40 + 175, 60 + 72, 0), 177 * 74);
}

struct ButtonsCase {
  bool ShowRetry, ShowCancel;
  int16_t Answer;
};

// A click where the button that was not asked for would be, or on empty
// dialog space, does not answer; the button that is there does.
TEST_F(ErrorControlTest, OnlyAButtonAskedForAnswers) {
  const ButtonsCase Cases[] = {{false, true, 2}, {true, false, 1}};
  for (const ButtonsCase& C : Cases) {
    SCOPED_TRACE(::testing::Message() << "retry " << C.ShowRetry);
    ErrorLine1 = ErrorLine2 = "x";
    const std::string Wanted = C.Answer == 1 ? ClickRetry() : ClickCancel();
    const std::string Missing = C.Answer == 1 ? ClickCancel() : ClickRetry();
    Script(Missing + "move 400 310\nclick\n" + Wanted);
    int16_t Choice = 0;
    ASSERT_TRUE(Completes([&] { ErrorControl(Choice, C.ShowRetry, C.ShowCancel); }));
    EXPECT_EQ(Choice, C.Answer);
    EXPECT_TRUE(Host->ScriptUsedUp());  // the wait went on to the last click
    EXPECT_EQ(WindowCount, 0);
  }
}

struct RefusalCase {
  const char* Name;
  bool ShowRetry, ShowCancel, SoftwarePointerOn;
  int Windows;  // open before the fault
};

// Nobody can answer: nothing is drawn, the answer is CANCEL at once, and the
// lines go to standard error.
TEST_F(ErrorControlTest, WithoutAWayToAnswerItCancelsAtOnce) {
  const RefusalCase Cases[] = {
      {"no button asked for", false, false, true, 0},
      {"pointer not yet on", true, true, false, 0},
      {"no slot left", true, true, true, 12},
  };
  for (const RefusalCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    for (int I = 0; I < C.Windows; ++I) CreateWindow(10, 10, 5, 2, 0, "", true, false, false, true);
    SetSoftwarePointer(C.SoftwarePointerOn);
    PaintPattern();
    const std::vector<uint8_t> Before = Snapshot();
    ErrorLine1 = "\xFE Disk Error";
    ErrorLine2 = "\xFE Can`t Read File";
    int16_t Choice = 1;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(Completes([&] { ErrorControl(Choice, C.ShowRetry, C.ShowCancel); }));
    const std::string Err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Choice, 2);
    EXPECT_NE(Err.find("* Disk Error: * Can`t Read File (cancelled)"), std::string::npos) << Err;
    EXPECT_EQ(Snapshot(), Before);
    EXPECT_EQ(WindowCount, C.Windows);
    EXPECT_TRUE(platform::SpeakerLog().empty());
    for (WindowHandle Slot = 1; Slot <= MaxWindows; ++Slot) {
      WindowHandle H = Slot;
      FreeWindow(H);
    }
  }
}

// With ten ordinary windows open the dialog takes reserve slot 11 (its swap
// file tells).
TEST_F(ErrorControlTest, TenWindowsOpenTheDialogTakesSlotEleven) {
  for (int I = 0; I < 9; ++I) OpenWindow(static_cast<int16_t>(10 + 20 * I), 10, 5, 2);
  platform::FailDiskSteps(platform::DiskStep::Create, 1);
  Script(Away + ClickRetry());
  const WindowHandle Tenth = CreateWindow(10, 500, 5, 2, 0, "", true, false, false, false);
  ASSERT_EQ(Tenth, 10);
  ASSERT_TRUE(Completes([&] { DrawWindow(Tenth); }));
  EXPECT_TRUE(fs::exists(HostFile("dvwindow.11")));
  EXPECT_FALSE(fs::exists(HostFile("dvwindow.12")));
  EXPECT_TRUE(WindowAt(Tenth)->Swapped);
  EXPECT_EQ(WindowCount, 10);
}

// The dialog in slot 1 stands under a window in slot 3 that covers the
// screen's middle, yet its buttons get the clicks.
TEST_F(ErrorControlTest, ADialogInALowSlotUnderAnotherWindowStillAnswers) {
  WindowHandle First = OpenWindow(10, 10, 5, 2);
  const WindowHandle Second = OpenWindow(10, 500, 5, 2);
  const WindowHandle Cover = OpenWindow(150, 150, 60, 40);
  ASSERT_EQ(Cover, 3);
  CloseWindow(First);
  fs::remove(HostFile("dvwindow.1"));
  platform::FailDiskSteps(platform::DiskStep::Open, 1);
  Script(Away + ClickRetry());
  WindowHandle Closing = Second;
  ASSERT_TRUE(Completes([&] { CloseWindow(Closing); }));
  EXPECT_TRUE(fs::exists(HostFile("dvwindow.1")));
  EXPECT_EQ(WindowAt(Second), nullptr);
  EXPECT_NE(WindowAt(Cover), nullptr);
}

// While its first save waits in the dialog, a window is not on the screen:
// a click on its close box reaches nothing.
TEST_F(ErrorControlTest, AWindowWaitingForItsSaveTakesNoClick) {
  platform::FailDiskSteps(platform::DiskStep::Create, 1);
  Script(Away + "move 47 68\nclick\n" + ClickRetry());
  const WindowHandle W = Sample();  // (40, 60), with a close box
  ASSERT_TRUE(Completes([&] { DrawWindow(W); }));
  ASSERT_NE(WindowAt(W), nullptr);
  EXPECT_TRUE(WindowAt(W)->Swapped);
}

// A fault from what the user does while the dialog waits raises a second
// dialog over the first; each answers its own caller.
TEST_F(ErrorControlTest, AFaultDuringTheWaitNestsADialog) {
  PaintPattern();
  const WindowHandle Other = OpenWindow(600, 40, 10, 3);
  platform::FailDiskSteps(platform::DiskStep::Create, 1);
  // The other window's close box, while its restore fails once: the inner
  // dialog stands where the outer one does, and the first RETRY is its.
  Script(Away + "fail disk open\nmove 607 48\nclick\nwait 5\n" + ClickRetry() + ClickRetry());
  const WindowHandle W = Sample();
  ASSERT_TRUE(Completes([&] { DrawWindow(W); }));
  EXPECT_TRUE(Host->ScriptUsedUp());
  EXPECT_EQ(WindowAt(Other), nullptr);
  EXPECT_TRUE(WindowAt(W)->Swapped);
  EXPECT_EQ(WindowCount, 1);
  // The other window's place got its background back on the retried restore.
  for (int Y = 39; Y <= 40 + 32 + 24; ++Y)
    for (int X = 599; X <= 600 + 88 + 7; ++X)
      ASSERT_EQ(Pixel(X, Y), PatternColour(X, Y)) << X << "," << Y;
}

}  // namespace
}  // namespace dravo::testing
