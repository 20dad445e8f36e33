// Moving windows by their title bar. The window is put down without any model
// of its contents: the client area as it shows is copied into the move buffer,
// the window is erased and drawn afresh at the new place, and the copy is put
// back into it.
#include "dravo/windows/window_move.h"

#include <optional>

#include "dravo/controls/controls.h"
#include "dravo/graphics/graph.h"
#include "dravo/pointer/pointer.h"
#include "dravo/startup/startup.h"
#include "dravo/windows/swap_files.h"
#include "dravo/windows/window_close.h"
#include "dravo/windows/window_draw.h"

namespace dravo {

namespace {

constexpr int16_t LeftButton = 1;
constexpr int16_t RightButton = 2;

// One move at a time: there is one move buffer.
bool MoveUnderWay = false;

class MoveScope {
 public:
  MoveScope() { MoveUnderWay = true; }
  ~MoveScope() { MoveUnderWay = false; }
  MoveScope(const MoveScope&) = delete;
  MoveScope& operator=(const MoveScope&) = delete;
};

// Exclusive-or: drawing the outline a second time at the same place removes it.
void DrawOutline(const DragState& Drag) {
  platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);
  platform::SetWriteMode(platform::XorPut);
  platform::SetColor(Drag.OutlineColour);
  platform::Rectangle(Drag.OutlineX, Drag.OutlineY, Drag.OutlineX + Drag.OutlineW,
                      Drag.OutlineY + Drag.ClientH + FrameHeightExtra);
  platform::SetWriteMode(platform::CopyPut);
}

// The client area in strips two text lines high, relative to the client
// origin: C = Cols x CW pixels (plus one) wide, Rows text lines high. None for
// a window that is not open or has no rows.
std::optional<SwapArea> ContentsArea(WindowHandle Handle) {
  const WindowRecord* W = WindowAt(Handle);
  if (W == nullptr || W->Rows <= 0 || W->Cols < 0) return std::nullopt;
  SwapArea Area;
  Area.W = static_cast<int16_t>(W->Cols * CharWidth);
  Area.N = W->Rows;
  Area.BlockSize = StripBlockSize(Area.W);
  return Area;
}

// Runs Image with the viewport on the window's client area, the pointer off
// the screen (unless it is frozen, as during a move).
template <typename ImageFn>
void InClientViewport(WindowHandle Handle, ImageFn Image) {
  const WindowRecord* W = WindowAt(Handle);
  if (Handle <= 0 || W == nullptr) return;
  const Rect Client = ClientViewport(*W);
  if (Client.Empty()) return;
  HidePointer();
  platform::SetViewPort(Client.Left, Client.Top, Client.Right, Client.Bottom, true);
  Image();
  platform::SetViewPort(0, 0, ScreenMaxX, ScreenMaxY, true);
  ShowPointer();
}

// Puts the window down with its corner at (X, Y). Every step may wait in the
// error dialog, where the window can be closed: it is looked up again after each.
void PutDown(WindowHandle Handle, int16_t X, int16_t Y) {
  const std::string Buffer = MoveBufferName();
  if (!SaveWindowContents(Handle, Buffer)) return;  // the window stays where it was
  if (WindowAt(Handle) == nullptr) return;
  EraseWindow(Handle);
  WindowRecord* W = WindowAt(Handle);
  if (W == nullptr) return;
  W->X = X;
  W->Y = Y;
  DrawWindow(Handle);
  if (WindowAt(Handle) == nullptr) return;
  RestoreWindowContents(Handle, Buffer);
}

}  // namespace

std::string MoveBufferName() {
  return SwapPath + "drvocpwn.win";
}

void MoveHitWindow() {
  const WindowRecord* W = WindowAt(HitWindow);
  if (HitWindow <= 0 || W == nullptr) return;
  ClickButton = 0;
  const Rect Area = DragAreaRect(*W);
  const bool InDragArea =
      MouseX >= Area.Left && MouseX <= Area.Right && MouseY >= Area.Top && MouseY <= Area.Bottom;
  if (!InDragArea || !DragEnabled || MoveUnderWay) return;  // this click is not a move
  MoveScope Move;

  DragState Drag;
  Drag.Window = HitWindow;
  Drag.OutlineW = static_cast<int16_t>(ClientWidth(*W) + FrameWidthExtra);
  Drag.ClientH = ClientHeight(*W);
  Drag.OutlineColour = WindowTemplate.FrameColour;
  Drag.OutlineX = W->X;
  Drag.OutlineY = W->Y;

  SetMousePosition(W->X, W->Y);
  FreezePointer(false);
  HidePointer();
  SetMoveShape();
  PointerState = MovePointer;
  // The outline goes first: the pointer's save-under then holds it, and
  // taking the pointer away later leaves the outline whole.
  DrawOutline(Drag);
  ShowPointer();
  while (TrackMove(Drag)) {
  }
  // The click was the move's: no later handler of the chain may take it for
  // a close-box or control click where the pointer now stands.
  HitWindow = 0;
  HitWindowTag = 0;
  HitControl = 0;
  HitControlKind = 0;
  HitControlId = 0;
}

bool TrackMove(DragState& Drag) {
  ReadButtons();
  if (ClickButton == LeftButton) {
    // Taken before anything may wait in the error dialog, whose own clicks
    // change the press and the hit window.
    const int16_t NewX = PressX, NewY = PressY;
    ClickButton = 0;
    EraseMoveOutline(Drag);
    PutDown(Drag.Window, NewX, NewY);
    return false;
  }
  if (ClickButton == RightButton) {
    ClickButton = 0;
    EraseMoveOutline(Drag);
    return false;
  }
  if (PointerMoved) {
    HidePointer();
    FreezePointer(true);
    DrawOutline(Drag);  // removes it
    Drag.OutlineX = MouseX;
    Drag.OutlineY = MouseY;
    // Held back so the outline never passes the right or bottom edge; the
    // pointer goes back onto its corner.
    if (Drag.OutlineX + Drag.OutlineW > ScreenMaxX) {
      Drag.OutlineX = static_cast<int16_t>(ScreenMaxX - Drag.OutlineW);
      SetMousePosition(Drag.OutlineX, Drag.OutlineY);
    }
    if (Drag.OutlineY + Drag.ClientH + FrameHeightExtra > ScreenMaxY) {
      Drag.OutlineY = static_cast<int16_t>(ScreenMaxY - Drag.ClientH - FrameHeightExtra);
      SetMousePosition(Drag.OutlineX, Drag.OutlineY);
    }
    DrawOutline(Drag);
    FreezePointer(false);
    ShowPointer();
  }
  return true;  // any other button mask goes on with the move
}

void EraseMoveOutline(const DragState& Drag) {
  HidePointer();
  FreezePointer(true);
  DrawOutline(Drag);
  SetArrowShape();
  PointerState = ArrowPointer;
}

bool SaveWindowContents(WindowHandle Handle, const std::string& FileName) {
  const std::optional<SwapArea> Area = ContentsArea(Handle);
  if (!Area) return false;
  return SaveStrips(*Area, FileName,
                    [Handle](int Left, int Top, int Right, int Bottom, void* Buffer) {
                      GetWindowImage(Handle, Left, Top, Right, Bottom, Buffer);
                    });
}

bool RestoreWindowContents(WindowHandle Handle, const std::string& FileName) {
  const std::optional<SwapArea> Area = ContentsArea(Handle);
  if (!Area) return false;
  return RestoreStrips(*Area, FileName, [Handle](int Left, int Top, const void* Buffer) {
    PutWindowImage(Handle, Left, Top, Buffer, platform::CopyPut);
  });
}

void GetWindowImage(WindowHandle Handle, int X1, int Y1, int X2, int Y2, void* Buffer) {
  InClientViewport(Handle, [&] { platform::GetImage(X1, Y1, X2, Y2, Buffer); });
}

void PutWindowImage(WindowHandle Handle, int X, int Y, const void* Buffer, int Mode) {
  InClientViewport(Handle, [&] { platform::PutImage(X, Y, Buffer, Mode); });
}

}  // namespace dravo
