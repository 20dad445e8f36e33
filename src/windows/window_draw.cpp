#include "dravo/windows/window_draw.h"

#include "dravo/controls/controls.h"
#include "dravo/graphics/graph.h"
#include "dravo/machine/cp437.h"
#include "dravo/pointer/pointer.h"
#include "dravo/startup/startup.h"
#include "dravo/windows/swap_files.h"

namespace dravo {

namespace {

// The two boxes at the right end of the title bar; they react to no click.
void DrawTitleBoxes(const WindowRecord& W, int Width) {
  const int X = W.X, Y = W.Y;
  const char Block[] = {FullBlock};
  const char Square[] = {SmallSquare};
  platform::SetColor(W.FrameColour);
  platform::Rectangle(X + Width + FrameWidthExtra, Y, X + Width - 9, Y + 2 * CharHeight + 1);
  platform::OutTextXY(X + Width - 5, Y + 5, std::string_view(Block, 1));
  platform::Rectangle(X + Width - 9, Y, X + Width - 24, Y + 2 * CharHeight + 1);
  platform::OutTextXY(X + Width - 20, Y + 5, std::string_view(Square, 1));
}

// The close box at the left end: an outline with a cross drawn twice, one
// pixel apart, so that it reads bold.
void DrawCloseBox(const WindowRecord& W) {
  const Rect Box = CloseBoxRect(W);
  platform::SetColor(W.FrameColour);
  platform::Rectangle(Box.Left, Box.Top, Box.Right, Box.Bottom);
  for (int Dx : {4, 5}) {
    platform::OutTextXY(W.X + Dx, W.Y + 5, "\\");
    platform::OutTextXY(W.X + Dx, W.Y + 5, "/");
  }
}

// Marks the grid cells the window covers; cells outside 0..50 do not exist.
void MarkGrid(const WindowRecord& W) {
  const Rect Cells = GridCellsCovered(W);
  for (int Row = Cells.Top; Row <= Cells.Bottom; ++Row)
    for (int Column = Cells.Left; Column <= Cells.Right; ++Column)
      if (Column >= 0 && Row >= 0 && Column < GridSize && Row < GridSize)
        OccupancyGrid[Column][Row] = true;
}

}  // namespace

// Saves the screen under the window on its first drawing, then paints title
// bar, boxes, title, client box and controls, and marks the grid.
void DrawWindow(WindowHandle Handle) {
  WindowRecord* W = WindowAt(Handle);
  if (Handle <= 0 || !W) return;
  // Before anything is drawn, so the file holds the screen without the window.
  // A failing save waits in the error dialog, which draws windows of its own
  // and may see this one closed: look it up again and set the line style after.
  // Until the save is done the window is not on the screen and takes no clicks.
  if (!W->Swapped) {
    W->OffScreen = true;
    const bool Saved = SaveWindowBackground(Handle, SwapFileName(Handle));
    W = WindowAt(Handle);
    if (!W) return;
    W->Swapped = Saved;
  }
  W->OffScreen = false;
  W->Drawn = true;
  platform::SetLineStyle(platform::SolidLn, 0, platform::ThickWidth);
  const int Width = ClientWidth(*W);
  int C = (Width + FrameWidthExtra) / 2;

  const int BarColour = W->Active ? ActiveTitleBarColour : InactiveTitleBarColour;
  const int TitleColour = W->Active ? ActiveTitleTextColour : InactiveTitleTextColour;

  const Rect TitleBar = TitleBarRect(*W);
  platform::SetFillStyle(platform::SolidFill, BarColour);
  platform::Bar(TitleBar.Left, TitleBar.Top, TitleBar.Right, TitleBar.Bottom);
  platform::SetColor(W->FrameColour);
  platform::Rectangle(TitleBar.Left, TitleBar.Top, TitleBar.Right, TitleBar.Bottom);

  if (W->HasTitleBoxes) {
    DrawTitleBoxes(*W, Width);
    C -= 12;
  }
  if (W->HasCloseBox) {
    DrawCloseBox(*W);
    C += 9;
  }

  platform::SetTextJustify(platform::CenterText, platform::TopText);
  platform::SetColor(TitleColour);
  platform::OutTextXY(W->X + C, W->Y + 6, W->Title);
  platform::SetTextJustify(platform::LeftText, platform::TopText);

  const Rect ClientBox = ClientBoxRect(*W);
  if (!FrameOnlyRedraw) {
    platform::SetFillStyle(platform::SolidFill, W->BackColour);
    platform::Bar(ClientBox.Left, ClientBox.Top, ClientBox.Right, ClientBox.Bottom);
  }
  platform::SetColor(W->FrameColour);
  platform::Rectangle(ClientBox.Left, ClientBox.Top, ClientBox.Right, ClientBox.Bottom);

  MarkGrid(*W);
  DrawControls(Handle);
}

// Draws controls 1..ControlCount, each clipped to the client viewport.
void DrawControls(WindowHandle Handle) {
  const WindowRecord* W = WindowAt(Handle);
  if (Handle <= 0 || !W) return;
  platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);
  if (ClientViewport(*W).Empty()) return;  // controls are clipped to it: none can show
  for (int16_t i = 1; i <= W->ControlCount && i <= MaxControls; ++i) DrawControl(Handle, i);
}

void DrawControl(WindowHandle Handle, int16_t Index) {
  const WindowRecord* W = WindowAt(Handle);
  const ControlRecord* C = ControlAt(Handle, Index);
  if (Handle <= 0 || !W || !C) return;
  const Rect Client = ClientViewport(*W);
  if (Client.Empty()) return;
  platform::SetViewPort(Client.Left, Client.Top, Client.Right, Client.Bottom, true);
  switch (C->Kind) {
    case OkButton:
    case CancelButton:
    case CaptionButton:
    case HelpButton:
    case ScrollUpArrow:
    case ScrollDownArrow:
    case ToggleButton:
      DrawButton(Handle, Index);
      break;
    case TextField:
    case NumberField:
      DrawTextField(Handle, Index);
      break;
    case FixedMenu:
    case MultiSelectMenu:
      DrawMenu(Handle, Index, false);
      break;
    case DynamicMenu:
      DrawMenu(Handle, Index, true);
      break;
    default:
      // Hot areas and unassigned kinds are never drawn.
      break;
  }
  platform::SetViewPort(0, 0, ScreenMaxX, ScreenMaxY, true);
}

// Switches the window's state and repaints frame, title bar and controls,
// keeping what was drawn in the client area.
void SetWindowActive(WindowHandle Handle, bool Active) {
  if (Handle < 1) return;
  WindowRecord* W = WindowAt(Handle);
  if (!W) return;
  HidePointer();
  FrameOnlyRedraw = true;
  W->Active = Active;
  DrawWindow(Handle);
  FrameOnlyRedraw = false;
  ShowPointer();
}

// Stands the window in the middle of the screen; draws nothing. The centred
// box is two cells larger than the client each way.
void CentreWindow(WindowHandle Handle) {
  WindowRecord* W = WindowAt(Handle);
  if (!W) return;
  W->X = static_cast<int16_t>(ScreenMaxX / 2 - ((W->Cols + 2) * CharWidth) / 2);
  W->Y = static_cast<int16_t>(ScreenMaxY / 2 - ((W->Rows + 2) * CharHeight) / 2);
}

}  // namespace dravo
