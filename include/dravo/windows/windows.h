/// \file
/// The window manager's chief header: the window record, the table of twelve
/// slots, the template new windows copy, the manager's state, and the window
/// geometry every drawing, hit-testing, moving and swapping step computes from.
#pragma once

#include <dravo/controls/control_record.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace dravo {

/// A slot number 1..12 of WindowTable; 0 is no window.
using WindowHandle = int16_t;

constexpr int16_t MaxWindows = 12;       ///< slots, reserve slots included
constexpr int16_t OrdinaryWindows = 10;  ///< slots an ordinary window may take
constexpr int16_t MaxControls = 25;
constexpr size_t TitleMax = 60;
constexpr int16_t GridSize = 51;  ///< OccupancyGrid cells each way, 0..50
constexpr int16_t GridCellPixels = 32;

struct WindowRecord {
  int16_t X = 0;                   ///< left edge (title bar and client box start here)
  int16_t Y = 0;                   ///< top edge, top of the title bar
  int16_t FrameColour = 0;         ///< every outline of the window
  int16_t BackColour = 0;          ///< client area fill, and behind opaque text
  int16_t TextColour = 0;          ///< text written in the client area
  int16_t ControlFaceColour = 0;   ///< face of buttons, fields, menu title bands
  int16_t ControlFrameColour = 0;  ///< frames of controls
  bool Active = false;             ///< active colours; takes part in hit tests
  bool Swapped = false;            ///< the screen under it is in its swap file
  std::string Title;               ///< centred in the title bar, up to 60 characters
  int16_t Cols = 0;                ///< client width in text cells
  int16_t Rows = 0;                ///< client height in text cells
  bool HasCloseBox = false;
  bool HasTitleBoxes = false;
  bool OpaqueText = false;   ///< text cells are painted with BackColour first
  int16_t Tag = 0;           ///< the creator's number, reported by hit tests
  int16_t ControlCount = 0;  ///< controls in use: entries 1..ControlCount
  bool OffScreen = false;    ///< erased, or waiting for its background save: never hit
  bool Drawn = false;        ///< drawn at least once since it was made
  int16_t ModalLevel = 0;    ///< a waiting dialog's nesting depth: the deepest is hit first
  std::array<ControlRecord, MaxControls + 1> Controls{};  ///< entries 1..25; 0 unused
};

/// Slots 1..12 (index 0 unused); an empty slot holds nullptr.
extern std::array<std::unique_ptr<WindowRecord>, MaxWindows + 1> WindowTable;
extern WindowRecord WindowTemplate;
/// Slots whose window was closed by its close box and whose screen has not
/// learned it yet through WindowWasClosed. Such a slot is given to a new
/// window last, so that a close made while a dialog waited still reaches the
/// screen that holds the handle.
extern std::array<bool, MaxWindows + 1> CloseNotReported;
extern int16_t WindowCount;
extern int16_t ScreenMaxX, ScreenMaxY;
extern int16_t ActiveTitleBarColour, ActiveTitleTextColour;
extern int16_t InactiveTitleBarColour, InactiveTitleTextColour;
extern bool FrameOnlyRedraw;  ///< drawing a window does not refill its client area
extern bool DragEnabled;      ///< windows can be dragged by their title bar
/// 32x32-pixel screen cells covered by drawn windows, [column][row].
extern std::array<std::array<bool, GridSize>, GridSize> OccupancyGrid;
/// The manager's state above, without showing anything (the first steps of
/// InitWindowManager).
void ResetWindowManager();

/// Resets table, template, colours and grid, then shows the environment screen.
void InitWindowManager();
/// A new window from the template, or 0 when refused (too many windows).
WindowHandle CreateWindow(int16_t X, int16_t Y, int16_t Cols, int16_t Rows, int16_t Tag,
                          std::string Title, bool Active, bool HasCloseBox, bool HasTitleBoxes,
                          bool UseReserve);
/// A window made with these arguments lies wholly on the screen. CreateWindow
/// takes windows partly or wholly off it; ask this first where that matters.
bool WindowFits(int16_t X, int16_t Y, int16_t Cols, int16_t Rows);
/// The window is open, drawn, and not erased: drawing in it shows.
bool WindowOnScreen(WindowHandle Handle);
/// The record of an open window, or nullptr for 0, a negative or an empty slot.
WindowRecord* WindowAt(WindowHandle Handle);

/// Window geometry. All rectangles include both corners. Offsets are in
/// pixels from the window's corner (X, Y); the client is (Cols + 1) x CharWidth
/// by (Rows + 1) x CharHeight pixels.
constexpr int16_t TitleBarBottom = 17;  ///< the title bar: rows Y..Y+17
constexpr int16_t FrameWidthExtra = 6;  ///< the whole window is ClientWidth + 6 wide
constexpr int16_t FrameHeightExtra = TitleBarBottom + 6;  ///< and ClientHeight + 23 high
constexpr int16_t ClientOffsetX = 7;   ///< the client origin, where text cell (1, 1)
constexpr int16_t ClientOffsetY = 23;  ///< starts: (X + 7, Y + 23)
constexpr int16_t CloseBoxRight = 15;  ///< the close box: columns X..X+15 of the title bar
struct Rect {
  int16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const Rect&) const = default;
  /// No pixel at all: a window of negative size has an inverted client area.
  bool Empty() const { return Right < Left || Bottom < Top; }
};
int16_t ClientWidth(const WindowRecord& W);   ///< (Cols + 1) x CharWidth
int16_t ClientHeight(const WindowRecord& W);  ///< (Rows + 1) x CharHeight
Rect TitleBarRect(const WindowRecord& W);
Rect ClientBoxRect(const WindowRecord& W);
Rect WholeWindowRect(const WindowRecord& W);
Rect ClientViewport(const WindowRecord& W);  ///< its top-left is the client origin
Rect CloseBoxRect(const WindowRecord& W);
/// Where a click closes W (when it has a close box): inside the drawn box.
Rect CloseBoxHitRect(const WindowRecord& W);
Rect DragAreaRect(const WindowRecord& W);
/// The whole window with a one-pixel margin: what is cleared where a window
/// leaves no saved background.
Rect CoveredRect(const WindowRecord& W);
/// The screen pixel where text cell Column (Row) of W starts: columns and rows
/// count from 1 at the client origin.
int CellLeft(const WindowRecord& W, int Column);
int CellTop(const WindowRecord& W, int Row);
/// Grid cells a drawn window covers (one cell further right and down than it
/// reaches); the caller keeps to 0..50.
Rect GridCellsCovered(const WindowRecord& W);

}  // namespace dravo
