// The error-control dialog: a device fault is put to the user, who answers
// RETRY or CANCEL. The screen under the dialog is kept in memory as well as
// in the dialog's swap file, so the screen comes back even when the swap
// directory is the failing device.
#include "dravo/dialogs/error_control.h"

#include <cstdio>
#include <vector>

#include "dravo/controls/controls.h"
#include "dravo/draw/window_text.h"
#include "dravo/graphics/graph.h"
#include "dravo/machine/clock.h"
#include "dravo/machine/cp437.h"
#include "dravo/machine/speaker.h"
#include "dravo/pointer/pointer.h"
#include "dravo/startup/startup.h"
#include "dravo/windows/window_close.h"
#include "dravo/windows/window_draw.h"
#include "dravo/windows/windows.h"

namespace dravo {

std::string ErrorLine1;
std::string ErrorLine2;

void ResetErrorLines() {
  ErrorLine1.clear();
  ErrorLine2.clear();
}

std::string ErrorMessageLine(const char* Text) {
  return CutText(std::string(1, SmallSquare) + " " + Text, ErrorLineMax);
}

namespace {

constexpr int16_t DialogTag = 123;
constexpr int16_t DialogCols = 30;
constexpr int16_t DialogRows = 6;
constexpr int BeepHz = 1000;
constexpr int BeepMilliseconds = 200;
constexpr int16_t RetryAnswer = 1;
constexpr int16_t CancelAnswer = 2;

// Dialogs now waiting, the one being built included: each is one level
// deeper than the one it was raised from.
int16_t OpenDialogs = 0;
// A dialog is drawing or closing its own window: a fault there is answered
// CANCEL without another dialog (its box image brings the screen back).
bool OwnWindowSteps = false;

// A message line for the console: the code page 437 marker (254) becomes a
// plain '*' so a terminal shows it, everything else is passed as it is.
std::string ConsoleText(const std::string& Line) {
  std::string Out;
  Out.reserve(Line.size());
  for (char C : Line) Out += (static_cast<unsigned char>(C) == 254) ? '*' : C;
  return Out;
}

// The fault cannot be put to anyone: it is cancelled and shown on stderr.
void CancelUnasked(int16_t& Choice) {
  std::fprintf(stderr, "%s: %s (cancelled)\n", ConsoleText(ErrorLine1).c_str(),
               ConsoleText(ErrorLine2).c_str());
  Choice = CancelAnswer;
}

// Sets a flag for one scope and puts its old value back, also when the
// program ends while the dialog waits.
class FlagScope {
 public:
  FlagScope(bool& Flag, bool Value) : Flag(Flag), Old(Flag) { Flag = Value; }
  ~FlagScope() { Flag = Old; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& Flag;
  bool Old;
};

class DialogLevel {
 public:
  DialogLevel() : Level(++OpenDialogs) {}
  ~DialogLevel() { --OpenDialogs; }
  DialogLevel(const DialogLevel&) = delete;
  DialogLevel& operator=(const DialogLevel&) = delete;
  const int16_t Level;
};

// The caller's pointer: the dialog draws with it hidden and frozen, and
// leaves it as it found it.
class PointerKept {
 public:
  PointerKept() : Frozen(PointerFrozen), Visible(PointerVisible) {
    PointerFrozen = false;
    HidePointer();
    FreezePointer(true);
  }
  ~PointerKept() {
    PointerFrozen = false;
    if (Visible)
      ShowPointer();
    else
      HidePointer();
    PointerFrozen = Frozen;
  }
  PointerKept(const PointerKept&) = delete;
  PointerKept& operator=(const PointerKept&) = delete;

 private:
  bool Frozen, Visible;
};

// Polls until one of the dialog's own buttons is clicked; clicks on other
// windows are dispatched as usual meanwhile.
int16_t WaitForAnswer(WindowHandle Dialog, int16_t Retry, int16_t Cancel, bool ShowRetry,
                      bool ShowCancel) {
  for (;;) {
    if (PollEvents()) continue;
    if (ShowRetry && ControlWasClicked(Dialog, Retry)) return RetryAnswer;
    if (ShowCancel && ControlWasClicked(Dialog, Cancel)) return CancelAnswer;
  }
}

}  // namespace

void ErrorControl(int16_t& Choice, bool ShowRetry, bool ShowCancel) {
  // Without a button, or before the software pointer is on, nobody could answer.
  if (OwnWindowSteps || (!ShowRetry && !ShowCancel) || !SoftwarePointer) {
    CancelUnasked(Choice);
    return;
  }
  const auto SavedGrid = OccupancyGrid;
  PointerKept Pointer;
  DialogLevel Depth;

  WindowHandle Dialog = 0;
  std::vector<uint8_t> Box;
  Rect BoxAt;
  int16_t Retry = 0, Cancel = 0;
  {
    FlagScope Own(OwnWindowSteps, true);
    Dialog = CreateWindow(0, 0, DialogCols, DialogRows, DialogTag, "ERROR CONTROL", true, false,
                          false, true);
    WindowRecord* W = WindowAt(Dialog);
    if (W == nullptr) {
      CancelUnasked(Choice);  // no slot left, not even a reserve one
      return;
    }
    W->ModalLevel = Depth.Level;
    if (ShowRetry) AddControl(Dialog, CaptionButton, Retry, 2, 5, 7, 1, "RETRY", false);
    if (ShowCancel) AddControl(Dialog, CancelButton, Cancel, 22, 5, 0, 0, "", false);
    CentreWindow(Dialog);

    BoxAt = CoveredRect(*W);
    platform::SetViewPort(0, 0, ScreenMaxX, ScreenMaxY, true);
    Box.resize(platform::ImageSize(BoxAt.Left, BoxAt.Top, BoxAt.Right, BoxAt.Bottom));
    platform::GetImage(BoxAt.Left, BoxAt.Top, BoxAt.Right, BoxAt.Bottom, Box.data());
    DrawWindow(Dialog);
  }
  WindowWriteText(Dialog, 1, 1, ErrorLine1);
  WindowWriteText(Dialog, 1, 2, ErrorLine2);
  platform::Sound(BeepHz);
  platform::Delay(BeepMilliseconds);
  platform::NoSound();

  ClickButton = 0;  // a click the caller was handling is not an answer
  Choice = WaitForAnswer(Dialog, Retry, Cancel, ShowRetry, ShowCancel);

  {
    FlagScope Own(OwnWindowSteps, true);
    CloseHitWindow(true);  // HitWindow is the dialog: its button ended the wait
  }
  // Where the dialog was first drawn, even if it was dragged away since.
  platform::SetViewPort(0, 0, ScreenMaxX, ScreenMaxY, true);
  if (!Box.empty()) platform::PutImage(BoxAt.Left, BoxAt.Top, Box.data(), platform::CopyPut);
  OccupancyGrid = SavedGrid;
}

}  // namespace dravo
