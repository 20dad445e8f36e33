#include "dravo/draw/place_window.h"

#include "dravo/startup/startup.h"

namespace dravo {

namespace {
// Placement looks only at the cells of a 1024x768 screen.
constexpr int16_t LastPlaceColumn = 31;
constexpr int16_t LastPlaceRow = 23;

bool BlockFree(int16_t Left, int16_t Top, int16_t SpanCols, int16_t SpanRows) {
  for (int16_t Row = Top; Row <= Top + SpanRows; ++Row)
    for (int16_t Column = Left; Column <= Left + SpanCols; ++Column)
      if (OccupancyGrid[Column][Row]) return false;
  return true;
}
}  // namespace

// Moves the window to the first free block of grid cells (highest row first,
// then leftmost); false when none is free or the window is larger than the grid.
bool PlaceWindow(WindowHandle Window) {
  WindowRecord* W = WindowAt(Window);
  if (Window <= 0 || !W) return false;
  const int HeightPx = ClientHeight(*W);
  const int WidthPx = ClientWidth(*W);
  const int SpanCols = (WidthPx + FrameWidthExtra) / GridCellPixels;
  const int SpanRows = (HeightPx + FrameHeightExtra) / GridCellPixels;
  if (SpanRows > LastPlaceRow || SpanCols > LastPlaceColumn) return false;
  // A window given a negative size has no block to look for.
  if (SpanRows < 0 || SpanCols < 0) return false;
  for (int16_t Top = 0; Top <= LastPlaceRow - SpanRows; ++Top)
    for (int16_t Left = 0; Left <= LastPlaceColumn - SpanCols; ++Left)
      if (BlockFree(Left, Top, SpanCols, SpanRows)) {
        W->X = static_cast<int16_t>(GridCellPixels * Left);
        W->Y = static_cast<int16_t>(GridCellPixels * Top);
        return true;
      }
  return false;
}

}  // namespace dravo
