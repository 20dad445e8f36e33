// The window table: twelve slots of window records, the template every new
// record copies, the manager's colours and flags, and the occupancy grid.
#include <algorithm>

#include "dravo/dialogs/print_page.h"
#include "dravo/graphics/graph.h"
#include "dravo/machine/cp437.h"
#include "dravo/pointer/pointer.h"
#include "dravo/startup/about_screen.h"
#include "dravo/windows/window_close.h"
#include "dravo/windows/windows.h"

namespace dravo {

std::array<std::unique_ptr<WindowRecord>, MaxWindows + 1> WindowTable;
WindowRecord WindowTemplate;
std::array<bool, MaxWindows + 1> CloseNotReported{};
int16_t WindowCount = 0;
int16_t ScreenMaxX = 0, ScreenMaxY = 0;
int16_t ActiveTitleBarColour = 0, ActiveTitleTextColour = 0;
int16_t InactiveTitleBarColour = 0, InactiveTitleTextColour = 0;
bool FrameOnlyRedraw = false;
bool DragEnabled = false;
std::array<std::array<bool, GridSize>, GridSize> OccupancyGrid{};

namespace {

// The lowest empty slot up to Limit whose close has been reported, else the
// lowest empty one; 0 when all are taken.
WindowHandle FreeSlot(int16_t Limit) {
  WindowHandle Fallback = 0;
  for (WindowHandle Slot = 1; Slot <= Limit; ++Slot) {
    if (WindowTable[Slot]) continue;
    if (!CloseNotReported[Slot]) return Slot;
    if (Fallback == 0) Fallback = Slot;
  }
  return Fallback;
}

// The grid placement looks at: a 1024 x 768 screen's worth of cells.
constexpr int PlacementColumns = 32;
constexpr int PlacementRows = 24;

// The default look of every window.
WindowRecord DefaultTemplate() {
  WindowRecord Template;
  Template.FrameColour = 8;          // dark grey
  Template.BackColour = 1;           // blue
  Template.TextColour = 15;          // white
  Template.ControlFaceColour = 4;    // red
  Template.ControlFrameColour = 14;  // yellow
  Template.Active = true;
  Template.Swapped = false;
  Template.HasCloseBox = true;
  Template.HasTitleBoxes = false;
  Template.OpaqueText = true;
  return Template;
}

// Cells beyond the real screen but inside 32 x 24 count as covered, so that
// placement never puts a window there; all the others start free.
void ResetOccupancyGrid() {
  for (auto& Column : OccupancyGrid) Column.fill(false);
  for (int X = 0; X < PlacementColumns; ++X)
    for (int Y = 0; Y < PlacementRows; ++Y) OccupancyGrid[X][Y] = true;
  const int LastColumn = std::min<int>(ScreenMaxX / GridCellPixels, GridSize - 1);
  const int LastRow = std::min<int>(ScreenMaxY / GridCellPixels, GridSize - 1);
  for (int X = 0; X <= LastColumn; ++X)
    for (int Y = 0; Y <= LastRow; ++Y) OccupancyGrid[X][Y] = false;
}

}  // namespace

void ResetWindowManager() {
  FrameOnlyRedraw = false;
  DragEnabled = false;
  ScreenMaxX = static_cast<int16_t>(platform::GetMaxX());
  ScreenMaxY = static_cast<int16_t>(platform::GetMaxY());
  WindowCount = 0;
  ActiveTitleTextColour = 0;    // black
  ActiveTitleBarColour = 15;    // white
  InactiveTitleBarColour = 7;   // light grey
  InactiveTitleTextColour = 8;  // dark grey
  WindowTemplate = DefaultTemplate();
  for (WindowHandle Slot = 1; Slot <= MaxWindows; ++Slot) {
    WindowHandle Handle = Slot;
    FreeWindow(Handle);  // with its menu items
  }
  WindowCount = 0;
  CloseNotReported.fill(false);
  ResetOccupancyGrid();
  ResetPrintPage();
}

void InitWindowManager() {
  ResetWindowManager();
  ShowAboutScreen();
}

WindowHandle CreateWindow(int16_t X, int16_t Y, int16_t Cols, int16_t Rows, int16_t Tag,
                          std::string Title, bool Active, bool HasCloseBox, bool HasTitleBoxes,
                          bool UseReserve) {
  Title = CutText(std::move(Title), TitleMax);
  HidePointer();
  const int16_t Limit = UseReserve ? MaxWindows : OrdinaryWindows;
  WindowHandle Result = 0;
  const WindowHandle Slot = WindowCount < Limit ? FreeSlot(Limit) : 0;
  if (Slot > 0) {
    auto Record = std::make_unique<WindowRecord>(WindowTemplate);
    Record->X = X;
    Record->Y = Y;
    Record->Cols = Cols;
    Record->Rows = Rows;
    Record->Tag = Tag;
    Record->Title = std::move(Title);
    Record->Active = Active;
    Record->HasCloseBox = HasCloseBox;
    Record->HasTitleBoxes = HasTitleBoxes;
    Record->Swapped = false;
    Record->Drawn = false;
    WindowTable[Slot] = std::move(Record);
    CloseNotReported[Slot] = false;  // the handle names the new window now
    ++WindowCount;
    Result = Slot;
  }
  ShowPointer();
  return Result;
}

WindowRecord* WindowAt(WindowHandle Handle) {
  if (Handle <= 0 || Handle > MaxWindows) return nullptr;
  return WindowTable[Handle].get();
}

}  // namespace dravo
