// The drawing library on a 16-colour framebuffer held in memory, one byte per
// pixel. Every write goes through the clip rectangle (the viewport when
// clipping is on, else the screen), so no argument can reach outside the
// framebuffer. Coordinates are widened to 64 bits before any arithmetic.

#include "platform/graph.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <new>
#include <numbers>
#include <vector>

#include "platform/font_bitmap.h"
#include "platform/font_stroked.h"
#include "platform/graph_internal.h"
#include "platform/host.h"
#include "platform/machine.h"

namespace dravo::platform {

const uint32_t Palette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                              0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                              0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

namespace {

using i64 = int64_t;

// Line patterns, first pixel in bit 15. Dotted: two on, two off.
constexpr unsigned SolidPattern = 0xFFFF;
constexpr unsigned DottedPattern = 0xCCCC;
constexpr unsigned CenterPattern = 0xFC78;
constexpr unsigned DashedPattern = 0xF8F8;
constexpr int UserBitLn = 4;
constexpr int OrPut = 2;
constexpr int AndPut = 3;
constexpr int NotPut = 4;

constexpr int FirstUserDriver = 10;
constexpr int MaxUserDrivers = 10;
constexpr int MaxTextSize = 10;

struct Rect {
  i64 X1 = 0, Y1 = 0, X2 = -1, Y2 = -1;  // inclusive; empty when X1 > X2 or Y1 > Y2
  bool Contains(i64 X, i64 Y) const { return X >= X1 && X <= X2 && Y >= Y1 && Y <= Y2; }
  bool Empty() const { return X1 > X2 || Y1 > Y2; }
};

struct UserDriver {
  std::string Name;  // lower case
  DetectFunction Detect = nullptr;
};

// The whole state of the library; InitGraph resets the drawing settings.
struct GraphState {
  bool Open = false;                // a framebuffer exists
  int Width = 0, Height = 0;        // framebuffer size
  std::vector<uint8_t> Pixels;      // Width * Height colour numbers 0..15
  uint64_t Generation = 0;          // bumped on every change of Pixels
  int Result = grOk;                // what GraphResult answers next
  std::string HostError;            // why the last OpenDisplay failed
  std::vector<UserDriver> Drivers;  // installed user drivers, numbered from FirstUserDriver

  i64 ViewX1 = 0, ViewY1 = 0, ViewX2 = 0, ViewY2 = 0;  // viewport, screen pixels
  bool ViewClip = true;                                // clip to the viewport
  Rect ClipRect;                                       // viewport ∩ screen, or the screen

  uint8_t Colour = 15;              // drawing colour
  int LineStyle = SolidLn;          // SolidLn, DottedLn, ...
  unsigned Pattern = SolidPattern;  // pixel pattern of the line style
  int Thickness = NormWidth;        // 1 or 3
  int WriteMode = CopyPut;          // for Line and Rectangle
  int FillPattern = SolidFill;      // EmptyFill paints colour 0
  uint8_t FillColour = 15;
  int Font = DefaultFont, Direction = HorizDir, Size = 1;
  int JustifyH = LeftText, JustifyV = TopText;
};

GraphState G;

void SetResult(int Code) {
  G.Result = Code;
}

// True when a framebuffer exists; otherwise records grNoInitGraph.
bool Ready() {
  if (G.Open) return true;
  SetResult(grNoInitGraph);
  return false;
}

void Changed() {
  ++G.Generation;
}

void UpdateClip() {
  Rect Screen{0, 0, G.Width - 1, G.Height - 1};
  if (!G.ViewClip) {
    G.ClipRect = Screen;
    return;
  }
  G.ClipRect = {std::max(G.ViewX1, Screen.X1), std::max(G.ViewY1, Screen.Y1),
                std::min(G.ViewX2, Screen.X2), std::min(G.ViewY2, Screen.Y2)};
}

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

uint8_t Low4(int Colour) {
  return uint8_t(unsigned(Colour) & 15u);
}
uint8_t FillColourNow() {
  return G.FillPattern == EmptyFill ? 0 : G.FillColour;
}
uint8_t& At(i64 X, i64 Y) {
  return G.Pixels[size_t(Y) * size_t(G.Width) + size_t(X)];
}

// Writes Colour over the span X1..X2 of row Y, clipped.
void FillSpan(i64 X1, i64 X2, i64 Y, uint8_t Colour) {
  const Rect& C = G.ClipRect;
  if (Y < C.Y1 || Y > C.Y2) return;
  X1 = std::max(X1, C.X1);
  X2 = std::min(X2, C.X2);
  if (X1 > X2) return;
  std::memset(&At(X1, Y), Colour, size_t(X2 - X1 + 1));
}

void FillRect(i64 X1, i64 Y1, i64 X2, i64 Y2, uint8_t Colour) {
  if (X1 > X2) std::swap(X1, X2);
  if (Y1 > Y2) std::swap(Y1, Y2);
  Y1 = std::max(Y1, G.ClipRect.Y1);
  Y2 = std::min(Y2, G.ClipRect.Y2);
  for (i64 Y = Y1; Y <= Y2; ++Y) FillSpan(X1, X2, Y, Colour);
}

// Where outline pixels go. In copy mode they are written at once; in
// exclusive-or mode they are collected and each pixel is flipped once, so
// overlapping edges (corners, thick lines) never cancel themselves out.
class PixelSink {
 public:
  PixelSink(uint8_t Colour, bool Xor)
      : Colour(Colour),
        Xor(Xor),
        Clip(G.ClipRect),
        Base(G.Pixels.data()),
        Stride(size_t(G.Width)) {}
  void Plot(i64 X, i64 Y) {
    if (!Clip.Contains(X, Y)) return;
    const size_t Index = size_t(Y) * Stride + size_t(X);
    if (Xor)
      Collected.push_back(uint32_t(Index));
    else
      Base[Index] = Colour;
  }
  void Finish() {
    if (!Xor) return;
    std::sort(Collected.begin(), Collected.end());
    Collected.erase(std::unique(Collected.begin(), Collected.end()), Collected.end());
    for (uint32_t Index : Collected) Base[Index] ^= Colour;
    Collected.clear();
  }

 private:
  // Copies of the state: byte stores may alias anything, so the compiler
  // would reload globals after every pixel.
  uint8_t Colour;
  bool Xor;
  Rect Clip;
  uint8_t* Base;
  size_t Stride;
  std::vector<uint32_t> Collected;
};

// Bresenham line from (X1, Y1) to (X2, Y2) in screen pixels, both ends
// included. The pixel set does not depend on the direction; the pattern
// starts at (X1, Y1). Thickness 3 adds the neighbours across the major axis.
// Only the steps inside the clip rectangle are walked, so huge coordinates
// cost nothing.
void TraceLine(i64 X1, i64 Y1, i64 X2, i64 Y2, unsigned Pattern, int Thickness, PixelSink& Sink) {
  const bool XMajor = std::llabs(X2 - X1) >= std::llabs(Y2 - Y1);
  // Work in (major, minor) coordinates with the major one increasing.
  i64 A0 = XMajor ? X1 : Y1, B0 = XMajor ? Y1 : X1;
  i64 A1 = XMajor ? X2 : Y2, B1 = XMajor ? Y2 : X2;
  const bool Reversed = A0 > A1;
  if (Reversed) {
    std::swap(A0, A1);
    std::swap(B0, B1);
  }
  const i64 Major = A1 - A0;  // >= 0
  const i64 MinorSpan = std::llabs(B1 - B0);
  const i64 MinorSign = B1 >= B0 ? 1 : -1;
  const i64 ClipLo = XMajor ? G.ClipRect.X1 : G.ClipRect.Y1;
  const i64 ClipHi = XMajor ? G.ClipRect.X2 : G.ClipRect.Y2;
  const i64 First = std::max<i64>(0, ClipLo - A0);
  const i64 Last = std::min<i64>(Major, ClipHi - A0);
  if (First > Last) return;
  const int Spread = Thickness == ThickWidth ? 1 : 0;
  const bool Patterned = (Pattern & 0xFFFF) != 0xFFFF;

  // Minor offset at step i is floor((2 i m + M) / 2M): i m / M rounded half up.
  const i64 Denominator = 2 * std::max<i64>(Major, 1);
  const __int128 Start = __int128(2) * First * MinorSpan + std::max<i64>(Major, 1);
  i64 Quotient = i64(Start / Denominator);
  i64 Remainder = i64(Start % Denominator);
  for (i64 I = First; I <= Last; ++I) {
    const i64 PatternStep = Reversed ? Major - I : I;
    if (!Patterned || (Pattern >> (15 - (PatternStep & 15))) & 1) {
      const i64 A = A0 + I, B = B0 + MinorSign * Quotient;
      for (int D = -Spread; D <= Spread; ++D) {
        if (XMajor)
          Sink.Plot(A, B + D);
        else
          Sink.Plot(B + D, A);
      }
    }
    Remainder += 2 * MinorSpan;
    if (Remainder >= Denominator) {
      Remainder -= Denominator;
      ++Quotient;
    }
  }
}

i64 AbsX(int X) {
  return G.ViewX1 + i64(X);
}
i64 AbsY(int Y) {
  return G.ViewY1 + i64(Y);
}

// The pixels of an ellipse outline around (0, 0), first quadrant only
// (x >= 0, y >= 0 meaning up), by the midpoint method: an 8-connected curve.
std::vector<std::pair<i64, i64>> QuarterEllipse(i64 A, i64 B) {
  std::vector<std::pair<i64, i64>> Points;
  const i64 A2 = A * A, B2 = B * B;
  i64 X = 0, Y = B;
  // Region 1: slope above -1, step x.
  i64 Dx = 0, Dy = 2 * A2 * Y;
  i64 D1 = 4 * B2 - 4 * A2 * B + A2;  // 4 x the usual decision value
  while (Dx < Dy) {
    Points.push_back({X, Y});
    if (D1 < 0) {
      ++X;
      Dx += 2 * B2;
      D1 += 4 * (Dx + B2);
    } else {
      ++X;
      --Y;
      Dx += 2 * B2;
      Dy -= 2 * A2;
      D1 += 4 * (Dx - Dy + B2);
    }
  }
  // Region 2: slope below -1, step y.
  i64 D2 = B2 * (2 * X + 1) * (2 * X + 1) + 4 * A2 * (Y - 1) * (Y - 1) - 4 * A2 * B2;
  while (Y >= 0) {
    Points.push_back({X, Y});
    if (D2 > 0) {
      --Y;
      Dy -= 2 * A2;
      D2 += 4 * (A2 - Dy);
    } else {
      --Y;
      ++X;
      Dx += 2 * B2;
      Dy -= 2 * A2;
      D2 += 4 * (Dx - Dy + A2);
    }
  }
  return Points;
}

// Draws Text with font 0 at Scale pixels per font pixel, top-left at (X, Y).
void DrawBitmapText(i64 X, i64 Y, std::string_view Text, int Scale, uint8_t Colour) {
  const i64 Cell = 8 * i64(Scale);
  for (size_t I = 0; I < Text.size(); ++I) {
    const i64 CellX = X + i64(I) * Cell;
    if (CellX > G.ClipRect.X2) break;
    if (CellX + Cell - 1 < G.ClipRect.X1) continue;
    const uint8_t* Glyph = FontBitmap8x8[static_cast<unsigned char>(Text[I])];
    for (int Row = 0; Row < 8; ++Row) {
      const uint8_t Bits = Glyph[Row];
      if (!Bits) continue;
      for (int Col = 0; Col < 8;) {
        if (!(Bits & (0x80 >> Col))) {
          ++Col;
          continue;
        }
        int End = Col;  // run of set bits Col..End
        while (End + 1 < 8 && (Bits & (0x80 >> (End + 1)))) ++End;
        for (int S = 0; S < Scale; ++S)
          FillSpan(CellX + Col * Scale, CellX + (End + 1) * Scale - 1, Y + Row * Scale + S, Colour);
        Col = End + 1;
      }
    }
  }
}

// Font 7 is drawn from the stroked font when it loads, else from font 0
// enlarged by this factor.
bool StrokedAvailable() {
  return G.Font == ScriptFont && LoadStrokedFont();
}
int BitmapScale() {
  if (G.Font == ScriptFont) return std::max(1, G.Size * 2 / 3);
  return G.Size;
}
double StrokedScale() {
  return G.Size / 3.0;
}

void DrawStrokedText(i64 X, i64 Y, std::string_view Text, uint8_t Colour) {
  const double Scale = StrokedScale();
  PixelSink Sink(Colour, false);
  double Pen = 0;
  for (char Ch : Text) {
    const StrokedGlyph* Glyph = StrokedGlyphFor(static_cast<unsigned char>(Ch));
    if (!Glyph) continue;
    for (const auto& Stroke : Glyph->Strokes) {
      // A stroke of one point is a dot; otherwise consecutive points join.
      for (size_t I = 0; I < Stroke.size(); ++I) {
        const size_t J = Stroke.size() == 1 ? 0 : I + 1;
        if (J >= Stroke.size()) break;
        TraceLine(X + std::lround((Pen + Stroke[I].first) * Scale),
                  Y + std::lround(Stroke[I].second * Scale),
                  X + std::lround((Pen + Stroke[J].first) * Scale),
                  Y + std::lround(Stroke[J].second * Scale), SolidPattern, NormWidth, Sink);
      }
    }
    Pen += Glyph->Advance;
  }
}

// 8 pixels (one byte each, leftmost in the lowest byte) to one plane byte,
// leftmost pixel in bit 7.
static_assert(std::endian::native == std::endian::little);
inline uint8_t PlaneByte(uint64_t Eight, int Plane) {
  return uint8_t((((Eight >> Plane) & 0x0101010101010101ULL) * 0x8040201008040201ULL) >> 56);
}

// Spread[b]: byte k is bit (7 - k) of b.
struct SpreadTable {
  uint64_t Value[256];
  constexpr SpreadTable() : Value() {
    for (int B = 0; B < 256; ++B) {
      uint64_t V = 0;
      for (int K = 0; K < 8; ++K)
        if (B & (0x80 >> K)) V |= uint64_t(1) << (8 * K);
      Value[B] = V;
    }
  }
};
constexpr SpreadTable Spread;

uint8_t Combine(uint8_t Old, uint8_t New, int Mode) {
  switch (Mode) {
    case XorPut:
      return Old ^ New;
    case OrPut:
      return Old | New;
    case AndPut:
      return Old & New;
    case NotPut:
      return uint8_t(~New & 15);
    default:
      return New;
  }
}

}  // namespace

void MarkScreenChanged() {
  Changed();
}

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

void InitGraph(int& Driver, int& Mode, const std::string& /*Path*/) {
  if (G.Open) CloseGraph();
  const UserDriver* Chosen = nullptr;
  int ChosenMode = Mode;
  auto Known = [](int Number) -> const UserDriver* {
    int Index = Number - FirstUserDriver;
    if (Index < 0 || Index >= int(G.Drivers.size())) return nullptr;
    return &G.Drivers[size_t(Index)];
  };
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
  if (Machine().ModeOverride >= 0) ChosenMode = Machine().ModeOverride;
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
  try {
    G.Pixels.assign(size_t(Widths[Mode]) * size_t(Heights[Mode]), 0);
  } catch (const std::bad_alloc&) {
    CurrentHost().CloseDisplay();
    SetResult(grNoLoadMem);
    return;
  }
  G.Width = Widths[Mode];
  G.Height = Heights[Mode];
  G.Open = true;
  ResetDrawingState();
  Changed();
  SetResult(grOk);
}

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

void DetectGraph(int& Driver, int& Mode) {
  Driver = VGA;
  Mode = VGAHi;
}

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
  UpdateClip();
  Changed();
}

bool GraphicsOpen() {
  return G.Open;
}

int GetMaxX() {
  return Ready() ? G.Width - 1 : 0;
}
int GetMaxY() {
  return Ready() ? G.Height - 1 : 0;
}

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

void SetWriteMode(int Mode) {
  if (Ready()) G.WriteMode = Mode == XorPut ? XorPut : CopyPut;
}

// Patterns other than empty fill solid: the toolkit uses only these two.
void SetFillStyle(int Pattern, int Colour) {
  if (!Ready()) return;
  G.FillPattern = Pattern;
  G.FillColour = Low4(Colour);
}

void PutPixel(int X, int Y, int Colour) {
  if (!Ready()) return;
  i64 AX = AbsX(X), AY = AbsY(Y);
  if (G.ClipRect.Contains(AX, AY)) At(AX, AY) = Low4(Colour);
  Changed();
}

int GetPixel(int X, int Y) {
  if (!Ready()) return 0;
  i64 AX = AbsX(X), AY = AbsY(Y);
  if (AX < 0 || AY < 0 || AX >= G.Width || AY >= G.Height) return 0;
  return At(AX, AY);
}

void Line(int X1, int Y1, int X2, int Y2) {
  if (!Ready()) return;
  const i64 AX1 = AbsX(X1), AY1 = AbsY(Y1), AX2 = AbsX(X2), AY2 = AbsY(Y2);
  if (G.WriteMode == CopyPut && G.Pattern == SolidPattern && (AX1 == AX2 || AY1 == AY2)) {
    // Solid level or upright lines are plain rectangles of pixels.
    const i64 Spread = G.Thickness == ThickWidth ? 1 : 0;
    if (AY1 == AY2)
      FillRect(AX1, AY1 - Spread, AX2, AY2 + Spread, G.Colour);
    else
      FillRect(AX1 - Spread, AY1, AX2 + Spread, AY2, G.Colour);
    Changed();
    return;
  }
  PixelSink Sink(G.Colour, G.WriteMode == XorPut);
  TraceLine(AX1, AY1, AX2, AY2, G.Pattern, G.Thickness, Sink);
  Sink.Finish();
  Changed();
}

void Rectangle(int X1, int Y1, int X2, int Y2) {
  if (!Ready()) return;
  i64 L = std::min(AbsX(X1), AbsX(X2)), R = std::max(AbsX(X1), AbsX(X2));
  i64 T = std::min(AbsY(Y1), AbsY(Y2)), B = std::max(AbsY(Y1), AbsY(Y2));
  // Thick horizontal edges reach one pixel further so the corners are square.
  const i64 Reach = G.Thickness == ThickWidth ? 1 : 0;
  PixelSink Sink(G.Colour, G.WriteMode == XorPut);
  TraceLine(L - Reach, T, R + Reach, T, G.Pattern, G.Thickness, Sink);
  TraceLine(R, T, R, B, G.Pattern, G.Thickness, Sink);
  TraceLine(R + Reach, B, L - Reach, B, G.Pattern, G.Thickness, Sink);
  TraceLine(L, B, L, T, G.Pattern, G.Thickness, Sink);
  Sink.Finish();
  Changed();
}

void Bar(int X1, int Y1, int X2, int Y2) {
  if (!Ready()) return;
  FillRect(AbsX(X1), AbsY(Y1), AbsX(X2), AbsY(Y2), FillColourNow());
  Changed();
}

void Ellipse(int X, int Y, int StartAngle, int EndAngle, int XRadius, int YRadius) {
  if (!Ready()) return;
  const i64 CX = AbsX(X), CY = AbsY(Y);
  // Radii beyond the screen's reach are cut so the pixel walk stays short.
  constexpr i64 MaxRadius = 1 << 14;  // keeps the midpoint terms well inside 64 bits
  const i64 A = std::min<i64>(std::llabs(i64(XRadius)), MaxRadius);
  const i64 B = std::min<i64>(std::llabs(i64(YRadius)), MaxRadius);
  PixelSink Sink(G.Colour, false);
  auto Plot = [&](i64 PX, i64 PY) {
    Sink.Plot(PX, PY);
    if (G.Thickness == ThickWidth) {
      Sink.Plot(PX - 1, PY);
      Sink.Plot(PX + 1, PY);
      Sink.Plot(PX, PY - 1);
      Sink.Plot(PX, PY + 1);
    }
  };
  if (A == 0 || B == 0) {
    // A flat ellipse is a line through the centre.
    TraceLine(CX - A, CY - B, CX + A, CY + B, SolidPattern, G.Thickness, Sink);
    Changed();
    return;
  }
  const i64 Span = i64(EndAngle) - i64(StartAngle);
  const bool Whole = Span >= 360;
  const double Start = double(((i64(StartAngle) % 360) + 360) % 360);
  const double Width = Whole ? 360.0 : double(((Span % 360) + 360) % 360);
  // Pixels are taken by their parametric angle; the pixel nearest to each
  // end angle is always drawn too, so an arc includes its ends.
  struct Nearest {
    double Distance = 1e9;
    i64 DX = 0, DY = 0;
  } NearStart, NearEnd;
  auto Offer = [](Nearest& N, double Distance, i64 DX, i64 DY) {
    if (Distance < N.Distance) N = {Distance, DX, DY};
  };
  for (const auto& [PX, PY] : QuarterEllipse(A, B)) {
    const i64 Mirrors[4][2] = {{PX, PY}, {-PX, PY}, {-PX, -PY}, {PX, -PY}};
    for (int M = 0; M < 4; ++M) {
      // Axis pixels appear in two mirrors; plotting twice is harmless in copy mode.
      const i64 DX = Mirrors[M][0], DY = Mirrors[M][1];
      if (Whole) {
        Plot(CX + DX, CY - DY);
        continue;
      }
      const double Angle =
          std::atan2(double(DY) / double(B), double(DX) / double(A)) * 180.0 / std::numbers::pi;
      const double From = std::fmod(Angle - Start + 720.0, 360.0);  // 0..360 past the start
      if (From <= Width) Plot(CX + DX, CY - DY);
      Offer(NearStart, std::min(From, 360.0 - From), DX, DY);
      const double FromEnd = std::fabs(From - Width);
      Offer(NearEnd, std::min(FromEnd, 360.0 - FromEnd), DX, DY);
    }
  }
  if (!Whole) {
    Plot(CX + NearStart.DX, CY - NearStart.DY);
    Plot(CX + NearEnd.DX, CY - NearEnd.DY);
  }
  Changed();
}

void FloodFill(int X, int Y, int Border) {
  if (!Ready()) return;
  const Rect C = G.ClipRect;
  const i64 SX = AbsX(X), SY = AbsY(Y);
  const uint8_t Edge = Low4(Border);
  if (!C.Contains(SX, SY) || At(SX, SY) == Edge) return;
  const uint8_t Fill = FillColourNow();
  const i64 W = C.X2 - C.X1 + 1, H = C.Y2 - C.Y1 + 1;
  // Visited marks make the fill end whatever the fill colour is.
  std::vector<uint8_t> Visited(size_t(W) * size_t(H), 0);
  uint8_t* const Marks = Visited.data();
  uint8_t* const Base = G.Pixels.data();
  const size_t Stride = size_t(G.Width);
  auto Seen = [&](i64 PX, i64 PY) -> uint8_t& {
    return Marks[size_t(PY - C.Y1) * size_t(W) + size_t(PX - C.X1)];
  };
  auto Pixel = [&](i64 PX, i64 PY) -> uint8_t& { return Base[size_t(PY) * Stride + size_t(PX)]; };
  auto Open = [&](i64 PX, i64 PY) { return !Seen(PX, PY) && Pixel(PX, PY) != Edge; };
  std::vector<std::pair<i64, i64>> Stack;
  Stack.push_back({SX, SY});
  while (!Stack.empty()) {
    auto [PX, PY] = Stack.back();
    Stack.pop_back();
    if (!Open(PX, PY)) continue;
    i64 L = PX, R = PX;
    while (L > C.X1 && Open(L - 1, PY)) --L;
    while (R < C.X2 && Open(R + 1, PY)) ++R;
    for (i64 I = L; I <= R; ++I) {
      Seen(I, PY) = 1;
      Pixel(I, PY) = Fill;
    }
    // One seed per run of open pixels in the rows above and below.
    for (i64 NY : {PY - 1, PY + 1}) {
      if (NY < C.Y1 || NY > C.Y2) continue;
      bool InRun = false;
      for (i64 I = L; I <= R; ++I) {
        bool IsOpen = Open(I, NY);
        if (IsOpen && !InRun) Stack.push_back({I, NY});
        InRun = IsOpen;
      }
    }
  }
  Changed();
}

void SetTextStyle(int Font, int Direction, int Size) {
  if (!Ready()) return;
  G.Font = Font == ScriptFont ? ScriptFont : DefaultFont;
  G.Direction = Direction;
  G.Size = std::clamp(Size, 1, MaxTextSize);
  if (G.Font == ScriptFont) LoadStrokedFont();  // on demand; failure falls back quietly
}

void SetTextJustify(int Horizontal, int Vertical) {
  if (!Ready()) return;
  if (Horizontal < LeftText || Horizontal > RightText || Vertical < BottomText ||
      Vertical > TopText) {
    SetResult(grError);
    return;
  }
  G.JustifyH = Horizontal;
  G.JustifyV = Vertical;
}

int TextWidth(std::string_view Text) {
  if (StrokedAvailable()) {
    double Units = 0;
    for (char Ch : Text)
      if (const StrokedGlyph* Glyph = StrokedGlyphFor(static_cast<unsigned char>(Ch)))
        Units += Glyph->Advance;
    return int(std::lround(Units * StrokedScale()));
  }
  return int(Text.size()) * 8 * BitmapScale();
}

int TextHeight(std::string_view /*Text*/) {
  if (StrokedAvailable()) return int(std::lround(StrokedFontHeight() * StrokedScale()));
  return 8 * BitmapScale();
}

// Only horizontal text is drawn; another direction draws horizontally too.
void OutTextXY(int X, int Y, std::string_view Text) {
  if (!Ready()) return;
  i64 Left = AbsX(X), Top = AbsY(Y);
  const i64 W = TextWidth(Text), H = TextHeight(Text);
  if (G.JustifyH == CenterText) Left -= W / 2;
  if (G.JustifyH == RightText) Left -= W;
  if (G.JustifyV == 1) Top -= H / 2;  // centre
  if (G.JustifyV == BottomText) Top -= H;
  if (StrokedAvailable())
    DrawStrokedText(Left, Top, Text, G.Colour);
  else
    DrawBitmapText(Left, Top, Text, BitmapScale(), G.Colour);
  Changed();
}

unsigned ImageSize(int X1, int Y1, int X2, int Y2) {
  const i64 W = std::llabs(i64(X2) - X1) + 1, H = std::llabs(i64(Y2) - Y1) + 1;
  // The header holds 16-bit sizes.
  if (W > 65536 || H > 65536) {
    SetResult(grError);
    return 0;
  }
  const uint64_t Size = 6 + 4 * uint64_t((W + 7) / 8) * uint64_t(H);
  if (Size > 0xFFFFFFFFu) {
    SetResult(grError);
    return 0;
  }
  return unsigned(Size);
}

void GetImage(int X1, int Y1, int X2, int Y2, void* Buffer) {
  if (!Ready() || !Buffer) return;
  i64 L = std::min(AbsX(X1), AbsX(X2)), R = std::max(AbsX(X1), AbsX(X2));
  i64 T = std::min(AbsY(Y1), AbsY(Y2)), B = std::max(AbsY(Y1), AbsY(Y2));
  const i64 W = R - L + 1, H = B - T + 1;
  if (W > 65536 || H > 65536) {
    SetResult(grError);
    return;
  }
  uint8_t* Out = static_cast<uint8_t*>(Buffer);
  Out[0] = uint8_t((W - 1) & 0xFF);
  Out[1] = uint8_t((W - 1) >> 8);
  Out[2] = uint8_t((H - 1) & 0xFF);
  Out[3] = uint8_t((H - 1) >> 8);
  const size_t PlaneBytes = size_t((W + 7) / 8);
  uint8_t* Row = Out + 4;
  for (i64 Y = T; Y <= B; ++Y, Row += 4 * PlaneBytes) {
    const bool RowOnScreen = Y >= 0 && Y < G.Height;
    for (size_t Byte = 0; Byte < PlaneBytes; ++Byte) {
      const i64 X = L + i64(Byte) * 8;
      const int Count = int(std::min<i64>(8, W - i64(Byte) * 8));
      uint64_t Eight = 0;
      if (RowOnScreen && Count == 8 && X >= 0 && X + 8 <= G.Width) {
        std::memcpy(&Eight, &At(X, Y), 8);
      } else if (RowOnScreen) {
        for (int K = 0; K < Count; ++K)
          if (X + K >= 0 && X + K < G.Width) Eight |= uint64_t(At(X + K, Y)) << (8 * K);
      }
      for (int Plane = 0; Plane < 4; ++Plane)
        Row[size_t(Plane) * PlaneBytes + Byte] = PlaneByte(Eight, Plane);
    }
  }
  const size_t Data = 4 + 4 * PlaneBytes * size_t(H);
  Out[Data] = 0;
  Out[Data + 1] = 0;
}

void PutImage(int X, int Y, const void* Buffer, int Mode) {
  if (!Ready() || !Buffer) return;
  const uint8_t* In = static_cast<const uint8_t*>(Buffer);
  const i64 W = i64(In[0] | (In[1] << 8)) + 1, H = i64(In[2] | (In[3] << 8)) + 1;
  const size_t PlaneBytes = size_t((W + 7) / 8);
  const i64 L = AbsX(X), T = AbsY(Y);
  const Rect& C = G.ClipRect;
  const uint8_t* Row = In + 4;
  for (i64 RowIndex = 0; RowIndex < H; ++RowIndex, Row += 4 * PlaneBytes) {
    const i64 PY = T + RowIndex;
    if (PY < C.Y1) continue;
    if (PY > C.Y2) break;
    for (size_t Byte = 0; Byte < PlaneBytes; ++Byte) {
      const i64 PX = L + i64(Byte) * 8;
      const int Count = int(std::min<i64>(8, W - i64(Byte) * 8));
      if (PX > C.X2) break;
      if (PX + Count - 1 < C.X1) continue;
      uint64_t Eight = 0;
      for (int Plane = 0; Plane < 4; ++Plane)
        Eight |= Spread.Value[Row[size_t(Plane) * PlaneBytes + Byte]] << Plane;
      if (Mode == CopyPut && Count == 8 && PX >= C.X1 && PX + 7 <= C.X2) {
        std::memcpy(&At(PX, PY), &Eight, 8);
        continue;
      }
      for (int K = 0; K < Count; ++K) {
        if (PX + K < C.X1 || PX + K > C.X2) continue;
        uint8_t& Pixel = At(PX + K, PY);
        Pixel = Combine(Pixel, uint8_t((Eight >> (8 * K)) & 15), Mode);
      }
    }
  }
  Changed();
}

Framebuffer Screen() {
  if (!G.Open) return {};
  return {G.Width, G.Height, G.Pixels.data()};
}

uint64_t ScreenGeneration() {
  return G.Generation;
}

}  // namespace dravo::platform
