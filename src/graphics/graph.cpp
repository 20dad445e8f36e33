// The drawing library on a 16-colour framebuffer held in memory, one byte per
// pixel. Every write goes through the clip rectangle (the viewport when
// clipping is on, else the screen), so no argument can reach outside the
// framebuffer. Coordinates are widened to 64 bits before any arithmetic.
//
// This file holds the driver, the state and its settings and single pixels;
// graph_lines, graph_ellipse, graph_flood_fill, graph_text and graph_image
// draw the rest.

#include "dravo/graphics/graph.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <string>

#include "graphics/graph_internal.h"
#include "dravo/machine/host.h"
#include "dravo/machine/machine.h"
#include "dravo/machine/mouse_driver.h"

namespace dravo::platform {

// The RGB value, packed as 0xRRGGBB, of each of the 16 colour indices a pixel can hold.
const uint32_t Palette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                              0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                              0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The one instance of the library's state, shared by the graph*.cpp files.
graph_internal::GraphState graph_internal::G;

using namespace graph_internal;

namespace {

constexpr int UserBitLn = 4;  // line style whose pattern the caller gives

constexpr int FirstUserDriver = 10;
constexpr int MaxUserDrivers = 10;

// With clipping off the clip rectangle is the whole screen; with it on, the viewport cut to the
// screen. After CloseGraph zeroes the size it is {0, 0, -1, -1}.
void UpdateClip() {
  Rect Screen{0, 0, G.Width - 1, G.Height - 1};
  if (!G.ViewClip) {
    G.ClipRect = Screen;
    return;
  }
  G.ClipRect = {std::max(G.ViewX1, Screen.X1), std::max(G.ViewY1, Screen.Y1),
                std::min(G.ViewX2, Screen.X2), std::min(G.ViewY2, Screen.Y2)};
}

// Defaults for a freshly opened mode, with a full-screen clipping viewport and colour 15. It reads
// G.Width and G.Height, so they must be set first.
void ResetDrawingState() {
  G.ViewX1 = 0;
  G.ViewY1 = 0;
  G.ViewX2 = G.Width - 1;
  G.ViewY2 = G.Height - 1;
  G.ViewClip = true;
  UpdateClip();
  G.Colour = 15;
  G.LineStyle = SolidLn;
  G.Pattern = SolidPattern;
  G.Thickness = NormWidth;
  G.WriteMode = CopyPut;
  G.FillPattern = SolidFill;
  G.FillColour = 15;
  G.Font = DefaultFont;
  G.Direction = HorizDir;
  G.Size = 1;
  G.JustifyH = LeftText;
  G.JustifyV = TopText;
}

}  // namespace

void MarkScreenChanged() {
  Changed();
}

// Names match without regard to case; installing a name again only replaces its detect function
// and keeps its number. A full table gives grError as result and return value.
int InstallUserDriver(const std::string& Name, DetectFunction Detect) {
  std::string Lower;
  for (char C : Name) Lower += char(std::tolower(static_cast<unsigned char>(C)));
  for (size_t I = 0; I < G.Drivers.size(); ++I) {
    if (G.Drivers[I].Name == Lower) {
      G.Drivers[I].Detect = Detect;
      return FirstUserDriver + int(I);
    }
  }
  if (int(G.Drivers.size()) >= MaxUserDrivers) {
    SetResult(grError);
    return grError;
  }
  G.Drivers.push_back({Lower, Detect});
  return FirstUserDriver + int(G.Drivers.size()) - 1;
}

// Any graphics already open are closed first; Path is not used.
void InitGraph(int& Driver, int& Mode, const std::string& /*Path*/) {
  if (G.Open) CloseGraph();
  const UserDriver* Chosen = nullptr;
  int ChosenMode = Mode;
  auto Known = [](int Number) -> const UserDriver* {
    int Index = Number - FirstUserDriver;
    if (Index < 0 || Index >= int(G.Drivers.size())) return nullptr;
    return &G.Drivers[size_t(Index)];
  };
  // Only a driver installed as "vesa16" is asked; without a detect function the caller's Mode
  // stands, and a negative answer stops the search with grNotDetected.
  if (Driver == Detect) {
    // Detection asks the one driver we can load; it picks the mode.
    for (size_t I = 0; I < G.Drivers.size() && !Chosen; ++I) {
      if (G.Drivers[I].Name != "vesa16") continue;
      int Detected = G.Drivers[I].Detect ? G.Drivers[I].Detect() : Mode;
      if (Detected < 0) break;
      Chosen = &G.Drivers[I];
      Driver = FirstUserDriver + int(I);
      ChosenMode = Detected;
    }
    if (!Chosen) {
      G.HostError = "no usable graphics driver was detected";
      SetResult(grNotDetected);
      return;
    }
  } else {
    // Numbers 1 to 9 give grFileNotFound and others not installed grInvalidDriver; an installed
    // driver under any other name also gives grFileNotFound.
    Chosen = Known(Driver);
    if (!Chosen) {
      // The built-in driver numbers name driver files we do not have.
      SetResult(Driver > 0 && Driver < FirstUserDriver ? grFileNotFound : grInvalidDriver);
      return;
    }
    if (Chosen->Name != "vesa16") {
      SetResult(grFileNotFound);
      return;
    }
  }
  // A non-negative machine override replaces the mode from detection or the caller.
  if (Machine().ModeOverride >= 0) ChosenMode = Machine().ModeOverride;
  // Modes 0, 1 and 2 are 640x480, 800x600 and 1024x768; any other is grInvalidMode.
  static const int Widths[] = {640, 800, 1024}, Heights[] = {480, 600, 768};
  if (ChosenMode < 0 || ChosenMode > 2) {
    SetResult(grInvalidMode);
    return;
  }
  Mode = ChosenMode;
  if (!HasHost()) {
    G.HostError = "no display host is installed";
    SetResult(grNotDetected);
    return;
  }
  std::string Error;
  if (!CurrentHost().OpenDisplay(Widths[Mode], Heights[Mode], Error)) {
    G.HostError = Error.empty() ? "the display could not be opened" : Error;
    SetResult(grNotDetected);
    return;
  }
  // If the pixels cannot be allocated the display just opened is closed again, leaving G.Open
  // false with no display.
  try {
    G.Pixels.assign(size_t(Widths[Mode]) * size_t(Heights[Mode]), 0);
  } catch (const std::bad_alloc&) {
    CurrentHost().CloseDisplay();
    SetResult(grNoLoadMem);
    return;
  }
  // The size and G.Open are set only after every step has worked, and before ResetDrawingState,
  // which takes the viewport from the size.
  G.Width = Widths[Mode];
  G.Height = Heights[Mode];
  G.Open = true;
  MouseSetScreen(G.Width - 1, G.Height - 1);
  ResetDrawingState();
  Changed();
  SetResult(grOk);
}

// Reading the result clears it, so a second call gives grOk unless another call failed in between.
int GraphResult() {
  int Result = G.Result;
  G.Result = grOk;
  return Result;
}

std::string GraphErrorMsg(int Code) {
  switch (Code) {
    case grOk:
      return "No error";
    case grNoInitGraph:
      return "Graphics not initialised (InitGraph was not called)";
    case grNotDetected:
      return "Graphics hardware not detected: " +
             (G.HostError.empty() ? std::string("no display could be opened") : G.HostError);
    case grFileNotFound:
      return "Graphics driver file not found";
    case grInvalidDriver:
      return "Invalid graphics driver";
    case grNoLoadMem:
      return "Not enough memory to load the graphics driver";
    case -6:
      return "Not enough memory for a scan fill";
    case -7:
      return "Not enough memory for a flood fill";
    case grFontNotFound:
      return "Font file not found";
    case -9:
      return "Not enough memory to load the font";
    case grInvalidMode:
      return "Invalid graphics mode for the selected driver";
    case grError:
      return "Graphics error";
    case -12:
      return "Graphics input/output error";
    case -13:
      return "Invalid font file";
    case -14:
      return "Invalid font number";
    default:
      return "Graphics error (code " + std::to_string(Code) + ")";
  }
}

// Always reports VGA and VGAHi, whatever driver is installed or open.
void DetectGraph(int& Driver, int& Mode) {
  Driver = VGA;
  Mode = VGAHi;
}

// Without open graphics only grNoInitGraph is set. The pixels are freed and the size zeroed before
// UpdateClip, so the clip rectangle is left inverted.
void CloseGraph() {
  if (!G.Open) {
    SetResult(grNoInitGraph);
    return;
  }
  if (HasHost()) CurrentHost().CloseDisplay();
  G.Open = false;
  G.Pixels.clear();
  G.Pixels.shrink_to_fit();
  G.Width = G.Height = 0;
  MouseTextScreen();
  UpdateClip();
  Changed();
}

bool GraphicsOpen() {
  return G.Open;
}

// Both give 0 when Ready is false, the same as for a screen one pixel wide or high.
int GetMaxX() {
  return Ready() ? G.Width - 1 : 0;
}
int GetMaxY() {
  return Ready() ? G.Height - 1 : 0;
}

// Reversed corners set grError and keep the old viewport; corners off the screen are kept as
// given, and only the clip rectangle is trimmed.
void SetViewPort(int X1, int Y1, int X2, int Y2, bool Clip) {
  if (!Ready()) return;
  if (X1 > X2 || Y1 > Y2) {
    SetResult(grError);
    return;
  }
  G.ViewX1 = X1;
  G.ViewY1 = Y1;
  G.ViewX2 = X2;
  G.ViewY2 = Y2;
  G.ViewClip = Clip;
  UpdateClip();
}

void SetColor(int Colour) {
  if (Ready()) G.Colour = Low4(Colour);
}

int GetColor() {
  return G.Colour;
}

// Bad style or thickness gives grError. A predefined style takes its pattern from Patterns by
// index, ignoring Pattern; the user style keeps Pattern's low 16 bits.
void SetLineStyle(int Style, unsigned Pattern, int Thickness) {
  if (!Ready()) return;
  static const unsigned Patterns[] = {SolidPattern, DottedPattern, CenterPattern, DashedPattern};
  if (Style < SolidLn || Style > UserBitLn || (Thickness != NormWidth && Thickness != ThickWidth)) {
    SetResult(grError);
    return;
  }
  G.LineStyle = Style;
  G.Pattern = Style == UserBitLn ? (Pattern & 0xFFFF) : Patterns[Style];
  G.Thickness = Thickness;
}

// Every mode other than XorPut is taken as CopyPut.
void SetWriteMode(int Mode) {
  if (Ready()) G.WriteMode = Mode == XorPut ? XorPut : CopyPut;
}

// Patterns other than empty fill solid: the toolkit uses only these two.
void SetFillStyle(int Pattern, int Colour) {
  if (!Ready()) return;
  G.FillPattern = Pattern;
  G.FillColour = Low4(Colour);
}

// A point outside the clip rectangle is dropped, but Changed is still called.
void PutPixel(int X, int Y, int Colour) {
  if (!Ready()) return;
  i64 AX = AbsX(X), AY = AbsY(Y);
  if (G.ClipRect.Contains(AX, AY)) At(AX, AY) = Low4(Colour);
  Changed();
}

// Bounds are checked against the screen, not the clip rectangle, so pixels outside the viewport
// can be read; off the screen it gives 0.
int GetPixel(int X, int Y) {
  if (!Ready()) return 0;
  i64 AX = AbsX(X), AY = AbsY(Y);
  if (AX < 0 || AY < 0 || AX >= G.Width || AY >= G.Height) return 0;
  return At(AX, AY);
}

// With graphics closed the result is empty; the pointer is into G.Pixels, which InitGraph
// reassigns and CloseGraph frees.
Framebuffer Screen() {
  if (!G.Open) return {};
  return {G.Width, G.Height, G.Pixels.data()};
}

uint64_t ScreenGeneration() {
  return G.Generation;
}

}  // namespace dravo::platform
