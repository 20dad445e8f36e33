// Program start-up: graphics on, the text cell measured, the window manager
// reset (which shows the environment screen), the mouse found and the
// software pointer set up hidden and frozen. Two refusals end the program:
// graphics that cannot start (status 1) and a missing mouse (status 0).
#include "dravo/startup/startup.h"

#include "dravo/controls/screen_query.h"
#include "dravo/graphics/console.h"
#include "dravo/machine/cp437.h"
#include "dravo/graphics/graph.h"
#include "dravo/machine/host.h"
#include "dravo/machine/keyboard.h"
#include "dravo/machine/machine.h"
#include "dravo/pointer/pointer.h"
#include "dravo/windows/windows.h"

namespace dravo {

std::string SwapPath;
int16_t CharWidth = 0;
int16_t CharHeight = 0;

namespace {

constexpr const char* GraphicsDriverName = "vesa16";
constexpr const char* GraphicsDriverPath = "";  // the current directory
constexpr int GraphicsMode = 1;                 // 800 x 600
constexpr const char* DefaultSwapPath = "c:\\";

// Detection answers and the mode the driver runs in on them.
constexpr int VgaMode = 4;

constexpr const char* DriverMissingLine =
    "Could not initialise the programs graphics - returning to OS";
constexpr const char* NoMouseLines[] = {
    "ERROR: This program needs a mouse to work.",
    "       Please check to see your mouse is properly connected,",
    "       and your mouse drivers are correctly installed.",
    "       Press any key to quit.",
};

// The exit procedure ExitGraphics displaced; it is put back when it runs.
platform::ExitProcedure SavedExitProc = nullptr;

}  // namespace

void StartUp() {
  // Hosts that check a run by name read the screen through this view.
  RegisterScreenQuery();
  SwapPath = CutText(DefaultSwapPath, SwapPathMax);
  InitGraphics(GraphicsDriverName, GraphicsDriverPath, GraphicsMode);
  MeasureFont();
  InitWindowManager();
  if (!InitMouse()) {
    platform::ConsoleGotoXY(1, 1);
    for (const char* Line : NoMouseLines) platform::ConsoleWriteLine(Line);
    platform::WaitForKeyPress();
    platform::EndProgram(0);
  }
  SetPointerLimits(0, 0, static_cast<uint16_t>(ScreenMaxX), static_cast<uint16_t>(ScreenMaxY));
  SetSoftwarePointer(true);
  // The environment screen's show and hide requests went to the driver's
  // cursor, which the mouse reset has hidden; the software pointer has never
  // been drawn. Only the flag can still say otherwise.
  PointerVisible = false;
  FreezePointer(true);
}

void InitGraphics(const std::string& DriverName, const std::string& DriverPath, int Mode) {
  // Chain in once: a second chaining would make the procedure put itself back.
  if (platform::ExitProc != ExitGraphics) {
    SavedExitProc = platform::ExitProc;
    platform::ExitProc = ExitGraphics;
  }
  int Driver = platform::InstallUserDriver(DriverName, DetectVgaMode);
  int RequestedMode = Mode;
  platform::InitGraph(Driver, RequestedMode, DriverPath);
  const int Result = platform::GraphResult();
  if (Result == platform::grOk) return;
  platform::ConsoleWriteLine("Graphics error: " + platform::GraphErrorMsg(Result));
  if (Result == platform::grFileNotFound) platform::ConsoleWriteLine(DriverMissingLine);
  platform::EndProgram(1);
}

int DetectVgaMode() {
  int Driver = platform::Detect, Mode = 0;
  platform::DetectGraph(Driver, Mode);
  if (Driver == platform::VGA || Driver == platform::MCGA) return VgaMode;
  return platform::grError;
}

void ExitGraphics() {
  platform::ExitProc = SavedExitProc;
  SavedExitProc = nullptr;
  platform::CloseGraph();
}

void MeasureFont() {
  platform::SetTextStyle(platform::DefaultFont, platform::HorizDir, 1);
  CharHeight = static_cast<int16_t>(platform::TextHeight("M"));
  CharWidth = static_cast<int16_t>(platform::TextWidth("M"));
}

void ResetStartUpState() {
  SwapPath.clear();
  CharWidth = 0;
  CharHeight = 0;
  SavedExitProc = nullptr;
}

}  // namespace dravo
