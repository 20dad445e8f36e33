/// \file
/// The software pointer: a 16x16 coloured image drawn by the toolkit, moved by
/// polling the mouse driver once per clock tick, with acceleration, limits, a
/// 17x17 save-under, and show/hide requests the event loop can freeze.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace dravo {

constexpr uint8_t PointerTransparent = 255;
constexpr int16_t ArrowPointer = 1;
constexpr int16_t TextPointer = 2;
constexpr int16_t MovePointer = 3;

extern int16_t MouseX, MouseY;  ///< current position: the image's top-left pixel
extern int16_t PointerDrawnX,
    PointerDrawnY;  ///< where the pointer is drawn and its save-under belongs
extern int16_t PointerMinX, PointerMinY, PointerMaxX, PointerMaxY;  ///< limits of the pointer
extern int16_t PointerState;                                        ///< 1 arrow, 2 text, 3 move
extern bool PointerMoved;       ///< the last UpdatePointer found a new position
extern int16_t ClickButton;     ///< button mask of the last click, 0 none
extern int16_t PressX, PressY;  ///< where the left button was last pressed
extern int16_t PressCount;      ///< left presses since the previous report
extern std::array<std::array<uint8_t, 16>, 16> PointerImage;  ///< [column][row], 255 transparent
extern std::vector<uint8_t> PointerSaveUnder;  ///< the 17x17 square under the pointer
extern bool SoftwarePointer;                   ///< the toolkit draws the pointer
extern bool PointerFrozen;                     ///< show and hide requests do nothing
extern bool PointerVisible;                    ///< the software pointer is on the screen

bool InitMouse();
void SetPointerLimits(uint16_t MinX, uint16_t MinY, uint16_t MaxX, uint16_t MaxY);
void SetSoftwarePointer(bool On);
void FreezePointer(bool Freeze);
void ShowPointer();
void HidePointer();
void SetMousePosition(int16_t X, int16_t Y);
void DrawPointer();
void RestoreUnderPointer(bool AtDrawn);
void SetArrowShape();
void SetTextShape();
void SetMoveShape();
void UpdatePointer();
void ReadButtons();
void WaitVerticalRetrace();

/// The accelerated coordinate for a step from Drawn to New on one axis.
int16_t AcceleratedCoordinate(int16_t Drawn, int16_t New);

/// Back to the state at program start (for tests).
void ResetPointerState();

}  // namespace dravo
