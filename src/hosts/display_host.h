// What the real window and the web page share as hosts with a display of
// their own: keys pushed to the keyboard queue (and counted, so a key wait
// knows one came), the host's cursor standing for the driver's while that one
// is shown, the framebuffer presented at waits as PresentPacing says, and the
// mouse given to the driver at waits for input; the pointer shown at the
// display's rate between clock ticks (hand_pointer.h), and pasted text typed
// as keys (paste_feed.h).
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "dravo/machine/host.h"
#include "dravo/machine/keyboard.h"
#include "hosts/button_hold.h"
#include "hosts/hand_pointer.h"
#include "hosts/paste_feed.h"
#include "hosts/pointer_feed.h"
#include "hosts/present_pacing.h"
#include "machine/key_table.h"

namespace dravo::platform {

class DisplayHost : public Host {
 public:
  ~DisplayHost() override;

 protected:
  // With DRAVO_FRAME_LOG naming a file, every frame shown is written there
  // as a line: wall-clock microseconds after it was shown, and the top-left
  // of the pointer image in it (-1 -1 with no software pointer shown).
  DisplayHost();

  // With WatchFrames set, every frame shown is also passed here with the same
  // pointer position: the web page keeps its frame log this way.
  virtual void FrameShown(FramePoint /*Pointer*/) {}
  bool WatchFrames = false;

  // The host's own side: the display can be drawn on; draw Frame (the
  // framebuffer or a copy of it) on it; show or hide the host's cursor over it.
  virtual bool DisplayReady() const = 0;
  virtual void ShowFrame(const Framebuffer& Frame) = 0;
  virtual void ShowHostCursor(bool Shown) = 0;

  // A named key, or a typed character (as code page 437; one with no code
  // is dropped), from the user: it ends a paste in progress. A key that finds
  // the keyboard full is dropped, as the machine drops it.
  void PushKey(const DosKey& Key);
  void PushTyped(char32_t C);
  // Keys taken in so far.
  uint64_t KeysTaken() const { return KeysPushed; }

  // Types the first line of Utf8 as keys, as the keyboard has room.
  void StartPaste(std::string_view Utf8) { Paste.Start(Utf8); }
  // Pushes up to Most keys of a paste in progress.
  void FeedPaste(int Most = KeyboardCapacity);
  bool Pasting() const { return Paste.Pasting(); }

  // The program waits: for a clock tick (Kind Input in WaitUntil), for a key
  // (KeyWait), or passively; a short passive wait (in the middle of drawing)
  // keeps what the wait before it said.
  void EnteringWait(WaitKind Kind, bool Short, bool KeyWait = false);
  // The hand put the host's cursor over framebuffer pixel (X, Y).
  void HandAt(int X, int Y) { Hand.HandAt(X, Y); }
  // The program set the driver's position: true when the host's cursor
  // should follow (PointerFeed::ProgramMoved).
  bool ProgramMovedPointer(int X, int Y);

  // Shows the framebuffer (when the display is ready) and notes what it showed.
  void Present();
  // Shows the framebuffer when it changed (or the display needs repainting),
  // or the pointer where the hand went, at most once a display frame.
  // A short passive wait shows only a change that has been waiting a while.
  void PresentAtWait(bool Short, int64_t Now);
  // How long a wait may block before the pointer's next frame is due:
  // Longest when none is waiting to be shown.
  int64_t BlockLimit(int64_t Longest, int64_t Now) const;
  // The pointer should be shown elsewhere than on the display now.
  bool PointerFrameWaiting() const { return PointerTarget() != ShownPointer; }
  // While the mouse driver's own cursor is shown (before the toolkit draws
  // its pointer), the host's cursor stands for it.
  void UpdateCursorVisibility();

  // A device button went down or up. A press at a wait for input happens
  // where the mouse is (Placed: the host has just fed the position the event
  // came with); in the middle of a step, where the step has read it to be.
  void DeviceButton(int Button, bool Down, bool Placed);
  // At a wait for input: the mouse's latest position and the releases of
  // presses the program has seen go to the driver.
  void SettleMouse();

  PresentPacing Pacing;                     // when the display is repainted
  bool CursorShown = true;                  // the host's cursor over the display
  PointerFeed Pointer;                      // where the hand put the cursor, for the driver
  ButtonHold Buttons;                       // a quick tap stays down until the program saw it
  bool AtInputWait = false;                 // events are being taken in at a wait for input
  PointerRate Rate = PointerRate::Display;  // the pointer between clock ticks
  int64_t FrameMicros = 16667;              // one display frame

 private:
  // Where the pointer should be shown now, if not where it is drawn.
  std::optional<FramePoint> PointerTarget() const;
  // One is waiting and a display frame has passed since the last present.
  bool PointerFrameDue(int64_t Now) const;

  uint64_t KeysPushed = 0;
  HandPointer Hand;                        // where the hand is, for the pointer between ticks
  std::optional<FramePoint> ShownPointer;  // the pointer moved ahead in the frame on the display
  std::vector<uint8_t> Composed;           // the frame with the pointer moved
  int64_t LastPresentAt = -1;              // Now at the last present from a wait
  PasteFeed Paste;                         // pasted text still to type
  std::FILE* FrameLog = nullptr;           // DRAVO_FRAME_LOG
};

}  // namespace dravo::platform
