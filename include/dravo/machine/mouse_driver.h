/// \file
/// The mouse driver: its own position, limits, buttons and press counters, fed
/// by the host. The functions are numbered as the driver's services are.
#pragma once

#include <cstdint>

namespace dravo::platform {

/// Function 0: resets the driver. Returns false when no mouse is present (the
/// machine was configured without one). Resets position to the centre of the
/// limits, hides the driver's cursor, clears the press counters.
bool MouseReset();
/// Functions 1 and 2: show and hide the driver's own cursor (a counter, as
/// drivers keep it: visible while it is 0). Harmless when no mouse is present.
void MouseShowCursor();
void MouseHideCursor();
bool MouseCursorVisible();
/// Function 3: position and the mask of the buttons down now.
void MouseGetPosition(int& X, int& Y, int& Buttons);
/// Function 4: sets the position (kept inside the limits); the host cursor follows.
void MouseSetPosition(int X, int Y);
/// Function 5 for Button (0 left, 1 right, 2 middle): Buttons down now, the
/// number of presses of Button since the last call (then cleared) and where the
/// last of them happened.
void MousePressInfo(int Button, int& Buttons, int& Count, int& X, int& Y);
/// Functions 7 and 8: horizontal and vertical limits.
void MouseSetXLimits(int Min, int Max);
void MouseSetYLimits(int Min, int Max);

/// Host side: the device moved to (X, Y) (kept inside the limits); a button
/// (0 left, 1 right, 2 middle) went down or up.
void MouseFeedPosition(int X, int Y);
void MouseFeedButton(int Button, bool Down);
/// Host side: the mask of the buttons down now, and of those of them that
/// function 3 or 5 has reported down since they went down.
int MouseButtonsDown();
int MouseButtonsReported();
/// Back to the state at power-on (for tests and a new run).
void MouseDriverPowerOn();
/// The video side: the screen is now MaxX x MaxY pixels (the largest
/// coordinates); the driver's limits default to it. The drawing library calls
/// this when graphics open, and MouseTextScreen() when they close.
void MouseSetScreen(int MaxX, int MaxY);
void MouseTextScreen();

}  // namespace dravo::platform
