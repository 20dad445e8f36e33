// The software pointer. The mouse driver keeps the device position; this file
// polls it once per clock tick, accelerates and clamps fast moves, and draws
// the pointer image itself over a saved 17x17 square of the screen.
//
// Drawing and restoring work in whole-screen coordinates: every toolkit
// drawing operation leaves the viewport at the full screen when it is done.
#include "dravo/pointer/pointer.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "dravo/graphics/graph.h"
#include "dravo/machine/clock.h"
#include "dravo/machine/machine.h"
#include "dravo/machine/mouse_driver.h"
#include "machine/pointer_overlay.h"

namespace dravo {

int16_t MouseX = 0, MouseY = 0;
int16_t PointerDrawnX = 0, PointerDrawnY = 0;
int16_t PointerMinX = 0, PointerMinY = 0, PointerMaxX = 0, PointerMaxY = 0;
int16_t PointerState = 0;
bool PointerMoved = false;
int16_t ClickButton = 0;
int16_t PressX = 0, PressY = 0;
int16_t PressCount = 0;
std::array<std::array<uint8_t, 16>, 16> PointerImage = [] {
  std::array<std::array<uint8_t, 16>, 16> Image;
  for (auto& Column : Image) Column.fill(PointerTransparent);
  return Image;
}();
std::vector<uint8_t> PointerSaveUnder;
bool SoftwarePointer = false;
bool PointerFrozen = false;
bool PointerVisible = false;

namespace {

constexpr int PointerSize = 16;       // the image is 16x16
constexpr int SaveUnderSpan = 16;     // the save-under square reaches x..x+16, y..y+16
constexpr int AccelerationStep = 15;  // per-tick moves of at least this many pixels speed up

constexpr uint8_t Black = 0;
constexpr uint8_t White = 15;

static_assert(PointerSize == platform::OverlayShapeSize &&
              SaveUnderSpan + 1 == platform::OverlayUnderSize);

void PublishPointer();

// A shape drawn as 16 rows of 16 characters: K black, W white, anything else
// transparent. Row r, character c becomes PointerImage[c][r].
using ShapeRows = std::array<std::string_view, PointerSize>;

void LoadShape(const ShapeRows& Rows) {
  for (auto& Column : PointerImage) Column.fill(PointerTransparent);
  for (int Row = 0; Row < PointerSize; ++Row) {
    for (int Column = 0; Column < PointerSize; ++Column) {
      const char Cell = Rows[Row][Column];
      if (Cell == 'K') PointerImage[Column][Row] = Black;
      if (Cell == 'W') PointerImage[Column][Row] = White;
    }
  }
  PublishPointer();
}

constexpr ShapeRows ArrowRows = {
    "KKKKKKKKKK......", "KWWWWWWWK.......", "KWWWWWWK........", "KWWWWWK.........",
    "KWWWWWWK........", "KWWWWWWWK.......", "KWWKWWWWWK......", "KWK.KWWWWWK.....",
    "KK...KWWWWWK....", "K.....KWWWWWK...", ".......KWWWK....", "........KWK.....",
    ".........K......", "................", "................", "................",
};

constexpr ShapeRows TextRows = {
    "...KKKKKKKKK....", "...KWWWWWWWK....", "...KKKKWKKKK....", "......KWK.......",
    "......KWK.......", "......KWK.......", "......KWK.......", "......KWK.......",
    "......KWK.......", "......KWK.......", "......KWK.......", "......KWK.......",
    "......KWK.......", "...KKKKWKKKK....", "...KWWWWWWWK....", "...KKKKKKKKK....",
};

constexpr ShapeRows MoveRows = {
    ".......K........", "......KWK.......", ".....KWWWK......", "....KWWWWWK.....",
    "...KWWWKWWWK....", "..KWWWK.KWWWK...", ".KWWWK...KWWWK..", "KWWWK.....KWWWK.",
    "KWWWK.....KWWWK.", ".KWWWK...KWWWK..", "..KWWWK.KWWWK...", "...KWWWKWWWK....",
    "....KWWWWWK.....", ".....KWWWK......", "......KWK.......", ".......K........",
};

int16_t ToInt16(long long Value) {
  return static_cast<int16_t>(std::clamp<long long>(Value, INT16_MIN, INT16_MAX));
}

// Tells the host what the next clock tick would draw where the mouse goes:
// whether the pointer follows, where it stands, its limits and its shape.
void PublishPointer() {
  platform::PointerOverlay& Overlay = platform::DrawnPointer();
  Overlay.Follows = SoftwarePointer && PointerVisible && !PointerSaveUnder.empty();
  Overlay.DrawnX = PointerDrawnX;
  Overlay.DrawnY = PointerDrawnY;
  Overlay.MinX = PointerMinX;
  Overlay.MinY = PointerMinY;
  Overlay.MaxX = PointerMaxX;
  Overlay.MaxY = PointerMaxY;
  for (int Row = 0; Row < PointerSize; ++Row)
    for (int Column = 0; Column < PointerSize; ++Column)
      Overlay.Shape[Row * PointerSize + Column] = PointerImage[Column][Row];
}

}  // namespace

// Mouse driver function 0; on success the arrow at the screen centre.
bool InitMouse() {
  if (!platform::MouseReset()) return false;
  SetArrowShape();
  MouseX = ToInt16(platform::GetMaxX() / 2);
  MouseY = ToInt16(platform::GetMaxY() / 2);
  SetMousePosition(MouseX, MouseY);
  PointerState = ArrowPointer;
  return true;
}

// The pointer's x stays the image width short of MaxX; y may reach MaxY. A
// MaxX below MinX + 16 would leave no room at all, so it stops at MinX.
void SetPointerLimits(uint16_t MinX, uint16_t MinY, uint16_t MaxX, uint16_t MaxY) {
  const int Right = std::max<int>(static_cast<int>(MaxX) - PointerSize, MinX);
  platform::MouseSetXLimits(MinX, Right);
  platform::MouseSetYLimits(MinY, MaxY);
  PointerMinX = ToInt16(MinX);
  PointerMinY = ToInt16(MinY);
  PointerMaxX = ToInt16(Right);
  PointerMaxY = ToInt16(MaxY);
  PublishPointer();
}

void SetSoftwarePointer(bool On) {
  SoftwarePointer = On;
  PublishPointer();
}

// Freezing remembers where the pointer is; releasing goes back there and drops
// whatever the driver registered meanwhile.
void FreezePointer(bool Freeze) {
  PointerFrozen = Freeze;
  if (Freeze) {
    PointerDrawnX = MouseX;
    PointerDrawnY = MouseY;
  } else {
    MouseX = PointerDrawnX;
    MouseY = PointerDrawnY;
  }
  SetMousePosition(MouseX, MouseY);
  PublishPointer();
}

// Shows the pointer; no nesting, and nothing while frozen. The driver keeps a
// show/hide counter of its own, so its cursor is asked to change only when it
// is not already as wanted: one show after several hides shows it there too.
void ShowPointer() {
  if (PointerFrozen) return;
  if (!SoftwarePointer) {
    if (!platform::MouseCursorVisible()) platform::MouseShowCursor();
  } else if (!PointerVisible) {
    DrawPointer();
  }
  PointerVisible = true;
  PublishPointer();
}

// Hides the pointer; no nesting, and nothing while frozen.
void HidePointer() {
  if (PointerFrozen) return;
  if (!SoftwarePointer) {
    if (platform::MouseCursorVisible()) platform::MouseHideCursor();
  } else if (PointerVisible) {
    RestoreUnderPointer(false);
  }
  PointerVisible = false;
  PublishPointer();
}

void SetMousePosition(int16_t X, int16_t Y) {
  platform::MouseSetPosition(X, Y);
  PointerDrawnX = X;
  PointerDrawnY = Y;
  PublishPointer();
}

// Saves the 17x17 square at (MouseX, MouseY) and draws the opaque pixels of
// the image over it, at the start of a retrace so it does not flicker.
void DrawPointer() {
  WaitVerticalRetrace();
  const int Left = MouseX, Top = MouseY;
  const int Right = Left + SaveUnderSpan, Bottom = Top + SaveUnderSpan;
  PointerSaveUnder.assign(platform::ImageSize(Left, Top, Right, Bottom), 0);
  platform::GetImage(Left, Top, Right, Bottom, PointerSaveUnder.data());
  platform::PointerOverlay& Overlay = platform::DrawnPointer();
  for (int Row = 0; Row <= SaveUnderSpan; ++Row)
    for (int Column = 0; Column <= SaveUnderSpan; ++Column)
      Overlay.Under[Row * (SaveUnderSpan + 1) + Column] =
          static_cast<uint8_t>(platform::GetPixel(Left + Column, Top + Row));
  for (int Row = 0; Row < PointerSize; ++Row) {
    for (int Column = 0; Column < PointerSize; ++Column) {
      const uint8_t Colour = PointerImage[Column][Row];
      if (Colour != PointerTransparent) platform::PutPixel(Left + Column, Top + Row, Colour);
    }
  }
}

// Puts the saved square back where it was drawn (AtDrawn) or at the current
// position. Nothing was ever saved: nothing to put back.
void RestoreUnderPointer(bool AtDrawn) {
  if (PointerSaveUnder.empty()) return;
  const int X = AtDrawn ? PointerDrawnX : MouseX;
  const int Y = AtDrawn ? PointerDrawnY : MouseY;
  platform::PutImage(X, Y, PointerSaveUnder.data(), platform::CopyPut);
}

void SetArrowShape() {
  LoadShape(ArrowRows);
}
void SetTextShape() {
  LoadShape(TextRows);
}
void SetMoveShape() {
  LoadShape(MoveRows);
}

// A step of at least 15 pixels becomes D x |D| / 15, rounded to the nearest
// integer (15 is odd, so the quotient is never halfway).
int16_t AcceleratedCoordinate(int16_t Drawn, int16_t New) {
  const long long D = static_cast<long long>(New) - Drawn;
  const long long Magnitude = std::llabs(D);
  if (Magnitude < AccelerationStep) return New;
  const long long Square = D * D;
  const long long Rounded = (Square + AccelerationStep / 2) / AccelerationStep;
  return ToInt16(Drawn + (D < 0 ? -Rounded : Rounded));
}

// One timed step: waits for the next clock tick, then takes the driver's
// position. The visible software pointer is accelerated (where the machine
// has that on), clamped, handed back to the driver and redrawn; otherwise the
// position is taken as it is.
void UpdatePointer() {
  PointerMoved = false;
  platform::WaitClockTick();
  int X = 0, Y = 0, Buttons = 0;
  platform::MouseGetPosition(X, Y, Buttons);
  MouseX = ToInt16(X);
  MouseY = ToInt16(Y);
  if (MouseX == PointerDrawnX && MouseY == PointerDrawnY) return;
  if (SoftwarePointer && PointerVisible) {
    RestoreUnderPointer(true);
    if (platform::Machine().PointerAcceleration) {
      MouseX = AcceleratedCoordinate(PointerDrawnX, MouseX);
      MouseY = AcceleratedCoordinate(PointerDrawnY, MouseY);
    }
    MouseX = std::min(MouseX, PointerMaxX);
    MouseY = std::min(MouseY, PointerMaxY);
    MouseX = std::max(MouseX, PointerMinX);
    MouseY = std::max(MouseY, PointerMinY);
    SetMousePosition(MouseX, MouseY);
    DrawPointer();
  }
  PointerMoved = true;
  PointerDrawnX = MouseX;
  PointerDrawnY = MouseY;
  PublishPointer();
}

// Follows the pointer until no button is down. ClickButton keeps the mask of
// the last moment any button was down; it is never cleared here.
void ReadButtons() {
  int Buttons = 0;
  do {
    UpdatePointer();
    int Count = 0, X = 0, Y = 0;
    platform::MousePressInfo(0, Buttons, Count, X, Y);
    PressX = ToInt16(X);
    PressY = ToInt16(Y);
    PressCount = ToInt16(Count);
    if (Buttons != 0) ClickButton = ToInt16(Buttons);
  } while (Buttons != 0);
}

void WaitVerticalRetrace() {
  platform::WaitRetrace();
}

void ResetPointerState() {
  MouseX = MouseY = 0;
  PointerDrawnX = PointerDrawnY = 0;
  PointerMinX = PointerMinY = PointerMaxX = PointerMaxY = 0;
  PointerState = 0;
  PointerMoved = false;
  ClickButton = 0;
  PressX = PressY = 0;
  PressCount = 0;
  for (auto& Column : PointerImage) Column.fill(PointerTransparent);
  PointerSaveUnder.clear();
  SoftwarePointer = false;
  PointerFrozen = false;
  PointerVisible = false;
  PublishPointer();
}

}  // namespace dravo
