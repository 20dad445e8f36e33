// The window manager's chief header: the window record, the table of twelve
// slots, the template new windows copy, the manager's state, and the window
// geometry every drawing, hit-testing, moving and swapping step computes from.
#pragma once

#include <dravo/controls/control_record.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace dravo {

// A slot number 1..12 of WindowTable; 0 is no window.
using WindowHandle = int16_t;

constexpr int16_t MaxWindows = 12;       // slots, reserve slots included
constexpr int16_t OrdinaryWindows = 10;  // slots an ordinary window may take
constexpr int16_t MaxControls = 25;
constexpr size_t TitleMax = 60;
constexpr int16_t GridSize = 51;  // OccupancyGrid cells each way, 0..50
constexpr int16_t GridCellPixels = 32;

struct WindowRecord {
  int16_t X = 0;                   // left edge (title bar and client box start here)
  int16_t Y = 0;                   // top edge, top of the title bar
  int16_t FrameColour = 0;         // every outline of the window
  int16_t BackColour = 0;          // client area fill, and behind opaque text
  int16_t TextColour = 0;          // text written in the client area
  int16_t ControlFaceColour = 0;   // face of buttons, fields, menu title bands
  int16_t ControlFrameColour = 0;  // frames of controls
  bool Active = false;             // active colours; takes part in hit tests
  bool Swapped = false;            // the screen under it is in its swap file
  std::string Title;               // centred in the title bar, up to 60 characters
  int16_t Cols = 0;                // client width in text cells
  int16_t Rows = 0;                // client height in text cells
  bool HasCloseBox = false;
  bool HasTitleBoxes = false;
  bool OpaqueText = false;   // text cells are painted with BackColour first
  int16_t Tag = 0;           // the creator's number, reported by hit tests
  int16_t ControlCount = 0;  // controls in use: entries 1..ControlCount
  bool OffScreen = false;    // erased, or waiting for its background save: never hit
  int16_t ModalLevel = 0;    // a waiting dialog's nesting depth: the deepest is hit first
  std::array<ControlRecord, MaxControls + 1> Controls{};  // entries 1..25; 0 unused
};

// Slots 1..12 (index 0 unused); an empty slot holds nullptr.
extern std::array<std::unique_ptr<WindowRecord>, MaxWindows + 1> WindowTable;
extern WindowRecord WindowTemplate;
// Slots whose window was closed by its close box and whose screen has not
// learned it yet through WindowWasClosed. Such a slot is given to a new
// window last, so that a close made while a dialog waited still reaches the
// screen that holds the handle.
extern std::array<bool, MaxWindows + 1> CloseNotReported;
extern int16_t WindowCount;
extern int16_t ScreenMaxX, ScreenMaxY;
extern int16_t ActiveTitleBarColour, ActiveTitleTextColour;
extern int16_t InactiveTitleBarColour, InactiveTitleTextColour;
extern bool FrameOnlyRedraw;  // drawing a window does not refill its client area
extern bool DragEnabled;      // windows can be dragged by their title bar
// 32x32-pixel screen cells covered by drawn windows, [column][row].
extern std::array<std::array<bool, GridSize>, GridSize> OccupancyGrid;

// Resets table, template, colours and grid, then shows the environment screen.
void InitWindowManager();
// A new window from the template, or 0 when refused (too many windows).
WindowHandle CreateWindow(int16_t X, int16_t Y, int16_t Cols, int16_t Rows, int16_t Tag,
                          std::string Title, bool Active, bool HasCloseBox, bool HasTitleBoxes,
                          bool UseReserve);
// The record of an open window, or nullptr for 0, a negative or an empty slot.
WindowRecord* WindowAt(WindowHandle Handle);
// The manager's state without showing anything (InitWindowManager's steps 1..8).
void ResetWindowManager();

// Window geometry. All rectangles include both corners.
struct Rect {
  int16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const Rect&) const = default;
  // No pixel at all: a window of negative size has an inverted client area.
  bool Empty() const { return Right < Left || Bottom < Top; }
};
int16_t ClientWidth(const WindowRecord& W);   // (Cols + 1) x CharWidth
int16_t ClientHeight(const WindowRecord& W);  // (Rows + 1) x CharHeight
Rect TitleBarRect(const WindowRecord& W);
Rect ClientBoxRect(const WindowRecord& W);
Rect WholeWindowRect(const WindowRecord& W);
Rect ClientViewport(const WindowRecord& W);  // its top-left is the client origin
Rect CloseBoxRect(const WindowRecord& W);
Rect DragAreaRect(const WindowRecord& W);
// Grid cells a drawn window covers (one cell further right and down than it
// reaches); the caller keeps to 0..50.
Rect GridCellsCovered(const WindowRecord& W);

}  // namespace dravo
