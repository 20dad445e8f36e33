/// \file
/// Moving windows by their title bar: an outline follows the pointer, a left
/// click puts the window down there with its client area as it showed, a
/// right click gives up. The client area travels through the move buffer file.
#pragma once

#include <dravo/windows/windows.h>

#include <cstdint>
#include <string>

namespace dravo {

/// What a move holds while the outline follows the pointer.
struct DragState {
  WindowHandle Window = 0;  ///< the window picked up
  int16_t OutlineX = 0;     ///< top-left corner of the outline on the screen
  int16_t OutlineY = 0;
  int16_t OutlineW = 0;       ///< the outline reaches this far right of its corner
  int16_t ClientH = 0;        ///< ... and ClientH + 23 down
  int16_t OutlineColour = 0;  ///< the template's frame colour when the move began
};

/// SwapPath + "drvocpwn.win".
std::string MoveBufferName();

/// The drag handler of the click dispatch: a left click in HitWindow's drag
/// area, with dragging on and no other move under way, picks the window up and
/// returns when the move is finished. Clears ClickButton.
void MoveHitWindow();
/// One step of a move: reads a click; true while the move goes on.
bool TrackMove(DragState& Drag);
/// Removes the outline; the pointer stays hidden and frozen, with the arrow shape.
void EraseMoveOutline(const DragState& Drag);
/// The client area of Handle in the move buffer layout; false when it is not
/// all in the file (no rows, a cancelled fault).
bool SaveWindowContents(WindowHandle Handle, const std::string& FileName);
bool RestoreWindowContents(WindowHandle Handle, const std::string& FileName);
/// Image operations in client-relative pixels; handle 0, negative or of no
/// open window: nothing.
void GetWindowImage(WindowHandle Handle, int X1, int Y1, int X2, int Y2, void* Buffer);
void PutWindowImage(WindowHandle Handle, int X, int Y, const void* Buffer, int Mode);

}  // namespace dravo
