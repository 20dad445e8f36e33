// The mouse's position for a host whose device reports where the user's hand
// put the host cursor (the real window, the web page).
//
// The position reaches the driver only while the program waits for input (a
// clock tick, a key), between two of its steps. A step reads the position,
// may wait for a retrace while it draws the pointer, and the next one starts
// by putting the driver back where the pointer was drawn: a position taken in
// during that retrace would be dropped and the host cursor warped back from
// the hand.
#pragma once

namespace dravo::platform {

class PointerFeed {
 public:
  // The device's cursor is over framebuffer pixel (X, Y): the driver's
  // position at the next Deliver.
  void Moved(int X, int Y);
  // At a wait for input: the latest position goes to the driver.
  void Deliver();
  // The program set the driver's position to (X, Y). True when the host's
  // cursor should be moved there. Setting the position the driver already has
  // from the mouse is left alone (false), so no fraction of a scaled pixel is
  // lost and a movement not yet taken in still counts; any other position
  // wins over that movement.
  bool ProgramMoved(int X, int Y);

 private:
  bool HaveMouse = false;          // LastX/Y hold a position
  int LastX = 0, LastY = 0;        // the last position the driver was given
  bool HavePending = false;        // the mouse moved since: PendingX/Y
  int PendingX = 0, PendingY = 0;  // its latest position, for the next input wait
};

}  // namespace dravo::platform
