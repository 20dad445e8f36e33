// The mouse driver stand-in. It keeps what a resident driver keeps: the
// position inside its limits, the buttons down, a press counter and the place
// of the last press for each button, and the show/hide counter of its own
// cursor. Hosts feed it; the toolkit polls it. What a feed changes goes to
// the session recorder, when one runs.
#include "dravo/machine/mouse_driver.h"

#include <algorithm>

#include "dravo/machine/host.h"
#include "dravo/machine/machine.h"
#include "machine/input_tap.h"

namespace dravo::platform {

namespace {
constexpr int ButtonCount = 3;
constexpr int MaxPressCount = 32767;  // the counter is a 16-bit register

struct ButtonRecord {
  int Presses = 0;  // since the last function 5 call for this button
  int LastX = 0;    // where the last press happened
  int LastY = 0;
};

struct DriverState {
  int X = 0, Y = 0;
  // Limits set by functions 7 and 8. Until then (and again after a reset)
  // the limits are the whole screen in whatever mode is on now.
  bool XLimitsSet = false, YLimitsSet = false;
  int MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
  int CursorCounter = -1;   // the driver's cursor shows while this is 0
  int ButtonsDown = 0;      // bit 0 left, bit 1 right, bit 2 middle
  int ButtonsReported = 0;  // of ButtonsDown, those function 3 or 5 has shown since going down
  ButtonRecord Buttons[ButtonCount];
};

DriverState Driver;

// The whole screen, as the video mode last set it: the text-mode virtual
// screen a driver assumes (640 x 200) until graphics open.
struct ScreenSize {
  int MaxX = 639;
  int MaxY = 199;
};
ScreenSize Screen;

int ScreenMaxX() {
  return Screen.MaxX;
}
int ScreenMaxY() {
  return Screen.MaxY;
}

int MinX() {
  return Driver.XLimitsSet ? Driver.MinX : 0;
}
int MaxX() {
  return Driver.XLimitsSet ? Driver.MaxX : ScreenMaxX();
}
int MinY() {
  return Driver.YLimitsSet ? Driver.MinY : 0;
}
int MaxY() {
  return Driver.YLimitsSet ? Driver.MaxY : ScreenMaxY();
}

void Clamp() {
  Driver.X = std::clamp(Driver.X, MinX(), MaxX());
  Driver.Y = std::clamp(Driver.Y, MinY(), MaxY());
}

void Centre() {
  Driver.X = (MinX() + MaxX()) / 2;
  Driver.Y = (MinY() + MaxY()) / 2;
}

bool Present() {
  return Machine().MousePresent;
}

// The buttons down, as function 3 or 5 reports them to the program.
int ReportButtons() {
  if (!Present()) return 0;
  Driver.ButtonsReported |= Driver.ButtonsDown;
  return Driver.ButtonsDown;
}
}  // namespace

bool MouseReset() {
  if (!Present()) return false;
  Driver.XLimitsSet = Driver.YLimitsSet = false;
  Centre();
  Driver.CursorCounter = -1;
  for (auto& Button : Driver.Buttons) Button = ButtonRecord{};
  if (HasHost()) CurrentHost().MoveHostCursor(Driver.X, Driver.Y);
  return true;
}

void MouseShowCursor() {
  if (Driver.CursorCounter < 0) ++Driver.CursorCounter;
}

void MouseHideCursor() {
  --Driver.CursorCounter;
}

bool MouseCursorVisible() {
  return Present() && Driver.CursorCounter == 0;
}

void MouseGetPosition(int& X, int& Y, int& Buttons) {
  X = Driver.X;
  Y = Driver.Y;
  Buttons = ReportButtons();
}

void MouseSetPosition(int X, int Y) {
  Driver.X = X;
  Driver.Y = Y;
  Clamp();
  if (Present() && HasHost()) CurrentHost().MoveHostCursor(Driver.X, Driver.Y);
}

void MousePressInfo(int Button, int& Buttons, int& Count, int& X, int& Y) {
  Buttons = ReportButtons();
  if (Button < 0 || Button >= ButtonCount) {
    Count = 0;
    X = Driver.X;
    Y = Driver.Y;
    return;
  }
  ButtonRecord& Record = Driver.Buttons[Button];
  Count = Record.Presses;
  X = Record.LastX;
  Y = Record.LastY;
  Record.Presses = 0;
}

void MouseSetXLimits(int Min, int Max) {
  if (Min > Max) std::swap(Min, Max);
  Driver.XLimitsSet = true;
  Driver.MinX = Min;
  Driver.MaxX = Max;
  Clamp();
}

void MouseSetYLimits(int Min, int Max) {
  if (Min > Max) std::swap(Min, Max);
  Driver.YLimitsSet = true;
  Driver.MinY = Min;
  Driver.MaxY = Max;
  Clamp();
}

void MouseFeedPosition(int X, int Y) {
  if (!Present()) return;
  const int OldX = Driver.X, OldY = Driver.Y;
  Driver.X = X;
  Driver.Y = Y;
  Clamp();
  if (Driver.X != OldX || Driver.Y != OldY) TapPosition(Driver.X, Driver.Y);
}

void MouseFeedButton(int Button, bool Down) {
  if (!Present() || Button < 0 || Button >= ButtonCount) return;
  const int Bit = 1 << Button;
  const bool WasDown = (Driver.ButtonsDown & Bit) != 0;
  if (Down && !WasDown) {
    ButtonRecord& Record = Driver.Buttons[Button];
    Record.Presses = std::min(Record.Presses + 1, MaxPressCount);
    Record.LastX = Driver.X;
    Record.LastY = Driver.Y;
    Driver.ButtonsDown |= Bit;
    Driver.ButtonsReported &= ~Bit;
    TapButton(Button, true);
  } else if (!Down && WasDown) {
    Driver.ButtonsDown &= ~Bit;
    Driver.ButtonsReported &= ~Bit;
    TapButton(Button, false);
  }
}

int MouseButtonsDown() {
  return Driver.ButtonsDown;
}

int MouseButtonsReported() {
  return Driver.ButtonsReported;
}

void MouseSetScreen(int MaxX, int MaxY) {
  Screen = ScreenSize{MaxX, MaxY};
}

void MouseTextScreen() {
  Screen = ScreenSize{};
}

void MouseDriverPowerOn() {
  Driver = DriverState{};
  Centre();
}

}  // namespace dravo::platform
