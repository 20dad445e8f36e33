/*
 * Holds the logic the window and web hosts share between the program's waits and the display. Keys
 * and pasted text go into the keyboard queue and are counted. Mouse positions and buttons reach
 * the driver through PointerFeed and ButtonHold. The framebuffer is handed to the host's ShowFrame
 * when PresentPacing or a waiting pointer frame calls for it, sometimes as a copy with the pointer
 * redrawn where the hand is. Present records that position in ShownPointer, which
 * PointerFrameWaiting compares against to tell when another frame is due.
 */
#include "hosts/display_host.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "dravo/graphics/graph.h"
#include "dravo/machine/machine.h"
#include "dravo/machine/mouse_driver.h"
#include "hosts/typed_text.h"

namespace dravo::platform {

DisplayHost::DisplayHost() {
  // The log opens only when the variable is set and not empty; a failed fopen leaves FrameLog
  // null, which turns logging off.
  if (const char* Path = std::getenv("DRAVO_FRAME_LOG"); Path && *Path)
    FrameLog = std::fopen(Path, "w");
}

DisplayHost::~DisplayHost() {
  if (FrameLog) std::fclose(FrameLog);
}

void DisplayHost::PushKey(const DosKey& Key) {
  // Ending the paste first means a key from the user interrupts pasted text rather than mixing
  // into it.
  Paste.End();
  if (PushDosKey(Key)) ++KeysPushed;
}

void DisplayHost::PushTyped(char32_t C) {
  const uint8_t Code = Cp437FromUnicode(C);
  if (Code == 0) return;  // no key (the control character a paste shortcut may type)
  Paste.End();
  if (KeyboardPush(Code)) ++KeysPushed;
}

void DisplayHost::FeedPaste(int Most) {
  // Feed's count of pushed keys is added, so pasted keys count as taken just like typed ones.
  KeysPushed += static_cast<uint64_t>(Paste.Feed(Most));
}

void DisplayHost::EnteringWait(WaitKind Kind, bool Short, bool KeyWait) {
  // A short passive wait changes nothing. Otherwise TickWait gets true only for a clock-tick wait:
  // a key wait passes false, as does a long passive one.
  if (KeyWait || !Short) Hand.TickWait(!KeyWait && Kind == WaitKind::Input);
}

bool DisplayHost::ProgramMovedPointer(int X, int Y) {
  if (!Pointer.ProgramMoved(X, Y)) return false;
  Hand.HandAt(X, Y);
  return true;
}

std::optional<FramePoint> DisplayHost::PointerTarget() const {
  return Hand.Target(Rate, DrawnPointer(), Machine().PointerAcceleration);
}

void DisplayHost::Present() {
  if (!DisplayReady()) return;
  const uint64_t Generation = ScreenGeneration();
  const Framebuffer Frame = Screen();
  // Without a framebuffer no pointer target is looked up and the frame goes out unchanged.
  std::optional<FramePoint> At = Frame.Pixels ? PointerTarget() : std::nullopt;
  if (At) {
    ComposeMovedPointer(Frame, DrawnPointer(), *At, Composed);
    ShowFrame(Framebuffer{Frame.Width, Frame.Height, Composed.data()});
  } else {
    ShowFrame(Frame);
  }
  // The generation is read before the frame is fetched, so a change made after that read still
  // counts as new to the pacing.
  Pacing.Presented(Generation);
  ShownPointer = At;
  if (!FrameLog && !WatchFrames) return;
  const PointerOverlay& Overlay = DrawnPointer();
  // The logged position is the moved pointer, else the drawn one when it follows the mouse, else
  // -1 -1.
  const FramePoint Shown = At                ? *At
                           : Overlay.Follows ? FramePoint{Overlay.DrawnX, Overlay.DrawnY}
                                             : FramePoint{-1, -1};
  if (FrameLog) {
    const auto Wall = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    std::fprintf(FrameLog, "%lld %d %d\n", static_cast<long long>(Wall.count()), Shown.X, Shown.Y);
    std::fflush(FrameLog);
  }
  if (WatchFrames) FrameShown(Shown);
}

void DisplayHost::PresentAtWait(bool Short, int64_t Now) {
  if (!DisplayReady()) return;
  UpdateCursorVisibility();
  const uint64_t Generation = ScreenGeneration();
  bool Due = Pacing.Due(Short, Now, Generation);
  // The pointer alone moved ahead: once a display frame, and never over a
  // half-drawn framebuffer (which the pacing holds back).
  if (!Due && PointerFrameDue(Now)) Due = !Short || !Pacing.Changed(Generation);
  if (!Due) return;
  Present();
  // Only presents from a wait set this, so BlockLimit and PointerFrameDue measure from the last
  // one of those.
  LastPresentAt = Now;
}

int64_t DisplayHost::BlockLimit(int64_t Longest, int64_t Now) const {
  if (!DisplayReady() || !PointerFrameWaiting()) return Longest;
  // A pointer frame is waiting and nothing has been presented from a wait yet, so the wait must
  // not block.
  if (LastPresentAt < 0) return 0;
  // Example: last present at 10000, Now 20000, FrameMicros 16667 gives 6667; an overdue frame
  // gives 0, and a long gap is cut to Longest.
  return std::clamp<int64_t>(LastPresentAt + FrameMicros - Now, 0, Longest);
}

bool DisplayHost::PointerFrameDue(int64_t Now) const {
  return PointerFrameWaiting() && (LastPresentAt < 0 || Now - LastPresentAt >= FrameMicros);
}

void DisplayHost::UpdateCursorVisibility() {
  const bool Want = MouseCursorVisible();
  if (Want == CursorShown) return;
  ShowHostCursor(Want);
  CursorShown = Want;
}

void DisplayHost::DeviceButton(int Button, bool Down, bool Placed) {
  if (Down) Paste.End();
  // The position goes to the driver before the press, so the press lands where the event happened.
  if (Placed && AtInputWait) Pointer.Deliver();
  Buttons.DeviceButton(Button, Down);
}

void DisplayHost::SettleMouse() {
  Pointer.Deliver();
  // The position is delivered before the releases, matching DeviceButton's order.
  Buttons.ReleaseSeen();
}

}  // namespace dravo::platform
