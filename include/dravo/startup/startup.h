/// \file
/// Program start-up and shutdown: graphics on with the "vesa16" driver, the
/// text cell measured, the window manager reset, the mouse found, and the exit
/// procedure that gives the display back however the program ends.
#pragma once

#include <cstdint>
#include <string>

namespace dravo {

constexpr size_t SwapPathMax = 255;

extern std::string SwapPath;  ///< prefix of every swap file, "c:\"
extern int16_t CharWidth;     ///< width of a text cell in pixels (8)
extern int16_t CharHeight;    ///< height of a text cell in pixels (8)

/// Brings graphics, window manager and mouse up; refuses with console lines
/// and ends the program when graphics cannot start or no mouse is present.
void StartUp();
/// Starts graphics or ends the program with exit status 1.
void InitGraphics(const std::string& DriverName, const std::string& DriverPath, int Mode);
/// The driver's detection function: mode 4 on VGA or MCGA, else the general error.
int DetectVgaMode();
/// The exit procedure chained in by InitGraphics.
void ExitGraphics();
/// Default font at size 1; CharWidth, CharHeight := width and height of "M".
void MeasureFont();

/// Back to the state before StartUp (for tests).
void ResetStartUpState();

}  // namespace dravo
