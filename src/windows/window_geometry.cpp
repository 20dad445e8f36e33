// Window geometry: every rectangle of a window, computed from its position,
// its size in text cells and the cell size. All rectangles include both
// corners.
#include "dravo/startup/startup.h"
#include "dravo/windows/windows.h"

namespace dravo {

namespace {

constexpr int CloseHitInset = 2;   // a click closes inside the drawn box: X+2..X+12,
constexpr int CloseHitRight = 12;  // rows Y+2..Y+14
constexpr int DragInsetTop = 2;    // drag area rows Y+2..Y+14 (the close box's hit rows too)
constexpr int DragBottom = 14;
constexpr int DragLeftWithCloseBox = 18;
constexpr int DragLeftPlain = 2;
constexpr int DragRightInsetWithBoxes = 29;  // stops short of the two title-bar boxes
constexpr int DragRightInsetPlain = 2;
constexpr int GridReachRight = 38;  // marked cells reach one cell beyond the window
constexpr int GridReachDown = 55;

int16_t I16(int Value) {
  return static_cast<int16_t>(Value);
}

Rect MakeRect(int Left, int Top, int Right, int Bottom) {
  return Rect{I16(Left), I16(Top), I16(Right), I16(Bottom)};
}

}  // namespace

int16_t ClientWidth(const WindowRecord& W) {
  return I16((W.Cols + 1) * CharWidth);
}

int16_t ClientHeight(const WindowRecord& W) {
  return I16((W.Rows + 1) * CharHeight);
}

Rect TitleBarRect(const WindowRecord& W) {
  return MakeRect(W.X, W.Y, W.X + ClientWidth(W) + FrameWidthExtra, W.Y + TitleBarBottom);
}

Rect ClientBoxRect(const WindowRecord& W) {
  return MakeRect(W.X, W.Y + TitleBarBottom, W.X + ClientWidth(W) + FrameWidthExtra,
                  W.Y + ClientHeight(W) + FrameHeightExtra);
}

Rect WholeWindowRect(const WindowRecord& W) {
  return MakeRect(W.X, W.Y, W.X + ClientWidth(W) + FrameWidthExtra,
                  W.Y + ClientHeight(W) + FrameHeightExtra);
}

Rect ClientViewport(const WindowRecord& W) {
  const int Left = W.X + ClientOffsetX, Top = W.Y + ClientOffsetY;
  return MakeRect(Left, Top, Left + W.Cols * CharWidth, Top + W.Rows * CharHeight);
}

Rect CloseBoxRect(const WindowRecord& W) {
  return MakeRect(W.X, W.Y, W.X + CloseBoxRight, W.Y + TitleBarBottom);
}

Rect CloseBoxHitRect(const WindowRecord& W) {
  return MakeRect(W.X + CloseHitInset, W.Y + DragInsetTop, W.X + CloseHitRight, W.Y + DragBottom);
}

Rect DragAreaRect(const WindowRecord& W) {
  const int Left = W.X + (W.HasCloseBox ? DragLeftWithCloseBox : DragLeftPlain);
  const int Right = W.X + ClientWidth(W) + FrameWidthExtra -
                    (W.HasTitleBoxes ? DragRightInsetWithBoxes : DragRightInsetPlain);
  return MakeRect(Left, W.Y + DragInsetTop, Right, W.Y + DragBottom);
}

Rect CoveredRect(const WindowRecord& W) {
  const Rect Whole = WholeWindowRect(W);
  return MakeRect(Whole.Left - 1, Whole.Top - 1, Whole.Right + 1, Whole.Bottom + 1);
}

int CellLeft(const WindowRecord& W, int Column) {
  return W.X + ClientOffsetX + (Column - 1) * CharWidth;
}

int CellTop(const WindowRecord& W, int Row) {
  return W.Y + ClientOffsetY + (Row - 1) * CharHeight;
}

// Integer division truncates toward zero, so a window reaching left of or
// above the screen starts at cell 0 or at a negative cell the caller skips;
// drawing and closing use this same range, so they always agree.
Rect GridCellsCovered(const WindowRecord& W) {
  return MakeRect(W.X / GridCellPixels, W.Y / GridCellPixels,
                  (W.X + ClientWidth(W) + GridReachRight) / GridCellPixels,
                  (W.Y + ClientHeight(W) + GridReachDown) / GridCellPixels);
}

bool WindowFits(int16_t X, int16_t Y, int16_t Cols, int16_t Rows) {
  if (Cols < 0 || Rows < 0) return false;
  // In int: a far-off window must not wrap round into the screen.
  const int Right = X + (Cols + 1) * CharWidth + FrameWidthExtra;
  const int Bottom = Y + (Rows + 1) * CharHeight + FrameHeightExtra;
  return X >= 0 && Y >= 0 && Right <= ScreenMaxX && Bottom <= ScreenMaxY;
}

bool WindowOnScreen(WindowHandle Handle) {
  const WindowRecord* W = WindowAt(Handle);
  return W != nullptr && W->Drawn && !W->OffScreen;
}

}  // namespace dravo
