/// \file
/// The drawing library: a 16-colour framebuffer, one byte per pixel, and the
/// operations the toolkit draws with (viewports, lines, bars, arcs, flood fill,
/// text, images). Colour numbers use their low 4 bits everywhere.
/// Coordinates of drawing operations count from the viewport's top-left corner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dravo::platform {

/// Result codes of InitGraph and the other operations (GraphResult).
constexpr int grOk = 0;
constexpr int grNoInitGraph = -1;
constexpr int grNotDetected = -2;   ///< no display could be opened
constexpr int grFileNotFound = -3;  ///< unknown driver name
constexpr int grInvalidDriver = -4;
constexpr int grNoLoadMem = -5;
constexpr int grInvalidMode = -10;
constexpr int grError = -11;
constexpr int grFontNotFound = -8;

/// DetectGraph's answers.
constexpr int Detect = 0;
constexpr int MCGA = 2;
constexpr int VGA = 9;
constexpr int VGAHi = 2;

/// Line styles, thickness, write modes, fill patterns, justification.
constexpr int SolidLn = 0;
constexpr int DottedLn = 1;
constexpr int NormWidth = 1;
constexpr int ThickWidth = 3;
constexpr int CopyPut = 0;
constexpr int XorPut = 1;
constexpr int EmptyFill = 0;
constexpr int SolidFill = 1;
constexpr int LeftText = 0;
constexpr int CenterText = 1;
constexpr int RightText = 2;
constexpr int TopText = 2;
constexpr int BottomText = 0;
constexpr int HorizDir = 0;
constexpr int DefaultFont = 0;
constexpr int ScriptFont = 7;  ///< "TSCR", the stroked script font

/// A detection function handed to InstallUserDriver: returns the mode to use
/// or grError.
using DetectFunction = int (*)();

/// Driver "vesa16" (any case) is known; modes 0, 1, 2 are 640x480, 800x600 and
/// 1024x768. Returns the driver number to pass to InitGraph.
int InstallUserDriver(const std::string& Name, DetectFunction Detect);
/// Opens the display through the current host. GraphResult tells the outcome.
void InitGraph(int& Driver, int& Mode, const std::string& Path);
/// The result of the last operation that sets one; reading it resets it to grOk.
int GraphResult();
/// Text for a result code. For grNotDetected it names what failed.
std::string GraphErrorMsg(int Code);
void DetectGraph(int& Driver, int& Mode);
void CloseGraph();
bool GraphicsOpen();

int GetMaxX();
int GetMaxY();

void SetViewPort(int X1, int Y1, int X2, int Y2, bool Clip);
void SetColor(int Colour);
int GetColor();
void SetLineStyle(int Style, unsigned Pattern, int Thickness);
void SetWriteMode(int Mode);
void SetFillStyle(int Pattern, int Colour);

void PutPixel(int X, int Y, int Colour);
int GetPixel(int X, int Y);
void Line(int X1, int Y1, int X2, int Y2);
void Rectangle(int X1, int Y1, int X2, int Y2);
void Bar(int X1, int Y1, int X2, int Y2);
/// Elliptic arc centred on (X, Y) from StartAngle to EndAngle, whole degrees
/// counter-clockwise from 3 o'clock.
void Ellipse(int X, int Y, int StartAngle, int EndAngle, int XRadius, int YRadius);
/// Fills the region around (X, Y) bounded by Border (and by the viewport) with
/// the current fill colour. Iterative scanline fill.
void FloodFill(int X, int Y, int Border);

void SetTextStyle(int Font, int Direction, int Size);
void SetTextJustify(int Horizontal, int Vertical);
int TextWidth(std::string_view Text);
int TextHeight(std::string_view Text);
void OutTextXY(int X, int Y, std::string_view Text);

/// Images: two little-endian 16-bit words (width - 1, height - 1), then each
/// row as four bit planes of (width + 7) / 8 bytes, then 2 spare bytes.
unsigned ImageSize(int X1, int Y1, int X2, int Y2);
void GetImage(int X1, int Y1, int X2, int Y2, void* Buffer);
void PutImage(int X, int Y, const void* Buffer, int Mode);

/// The framebuffer, for hosts and tests: Width x Height bytes, colour 0..15.
struct Framebuffer {
  int Width = 0;
  int Height = 0;
  uint8_t* Pixels = nullptr;
};
Framebuffer Screen();
/// Grows by one with every change of the framebuffer; hosts present when it moved.
uint64_t ScreenGeneration();
/// The standard 16-colour palette as 0xRRGGBB.
extern const uint32_t Palette[16];

}  // namespace dravo::platform
