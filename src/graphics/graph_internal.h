// What the platform layer's own files need from the drawing library beyond
// its public operations, and the state and helpers the drawing library's
// files (graph*.cpp) share among themselves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dravo/graphics/graph.h"

namespace dravo::platform {

// Tells hosts the framebuffer changed after a direct write through Screen().
void MarkScreenChanged();

// Turns the framebuffer into 32-bit pixels, colour number c becoming
// Colours[c & 15]; row Y starts Pitch bytes after row Y - 1 in Out.
void ConvertFrame(const Framebuffer& Frame, const uint32_t (&Colours)[16], void* Out, size_t Pitch);

// Only for the drawing library's own files.
namespace graph_internal {

// Coordinates are widened to 64 bits before any arithmetic.
using i64 = int64_t;

// Line patterns, first pixel in bit 15. Dotted: two on, two off.
constexpr unsigned SolidPattern = 0xFFFF;
constexpr unsigned DottedPattern = 0xCCCC;
constexpr unsigned CenterPattern = 0xFC78;
constexpr unsigned DashedPattern = 0xF8F8;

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

extern GraphState G;  // defined in graph.cpp

inline void SetResult(int Code) {
  G.Result = Code;
}

// True when a framebuffer exists; otherwise records grNoInitGraph.
inline bool Ready() {
  if (G.Open) return true;
  SetResult(grNoInitGraph);
  return false;
}

inline void Changed() {
  ++G.Generation;
}

inline uint8_t Low4(int Colour) {
  return uint8_t(unsigned(Colour) & 15u);
}
inline uint8_t FillColourNow() {
  return G.FillPattern == EmptyFill ? 0 : G.FillColour;
}
inline uint8_t& At(i64 X, i64 Y) {
  return G.Pixels[size_t(Y) * size_t(G.Width) + size_t(X)];
}

// Viewport coordinates to screen pixels.
inline i64 AbsX(int X) {
  return G.ViewX1 + i64(X);
}
inline i64 AbsY(int Y) {
  return G.ViewY1 + i64(Y);
}

// Writes Colour over the span X1..X2 of row Y, clipped.
void FillSpan(i64 X1, i64 X2, i64 Y, uint8_t Colour);
// Writes Colour over the rectangle with corners (X1, Y1) and (X2, Y2), clipped.
void FillRect(i64 X1, i64 Y1, i64 X2, i64 Y2, uint8_t Colour);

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
  // Flips the collected pixels in exclusive-or mode; nothing to do in copy mode.
  void Finish();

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
void TraceLine(i64 X1, i64 Y1, i64 X2, i64 Y2, unsigned Pattern, int Thickness, PixelSink& Sink);

}  // namespace graph_internal
}  // namespace dravo::platform
