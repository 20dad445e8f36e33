// The launcher's command line. The toolkit itself reads no option: the
// launcher turns these into the machine configuration and the host to run on.
// A program's own options are taken through its ProgramOption entries.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "dravo/launcher/launcher.h"

namespace dravo {

struct LaunchOptions {
  bool Headless = false;               // run without a window: virtual clock, scripted input
  std::string ScriptFile;              // --script: the headless script, empty for none
  std::string ShotsDirectory = ".";    // --shots: where `shot` writes its PNG files
  int Mode = -1;                       // --mode 0|1|2; -1 keeps the program's own mode
  int Scale = 0;                       // --scale 1..16; 0 fits the display
  bool Fullscreen = false;             // --fullscreen
  bool NoMouse = false;                // --no-mouse: the driver answers "no mouse"
  bool MouseAcceleration = false;      // --mouse-acceleration: in the window too
  bool PointerAtTickRate = false;      // --pointer-rate tick: the pointer moves once a tick
  std::map<char, std::string> Drives;  // --drive L=DIR, letter in upper case
  std::string PrinterFile;             // --printer FILE
  std::string RecordFile;              // --record FILE: the session as a headless script
  std::string FinalShotFile;           // --final-shot FILE: the screen at the end, as PNG
  bool Help = false;                   // --help
};

// Parses the arguments after the program name: the standard options here,
// the program's own options and arguments by its Take functions. On error
// returns false and says why in Error (one line, without the usage text).
bool ParseLaunchOptions(const std::vector<std::string>& Arguments, const Program& Program,
                        LaunchOptions& Options, std::string& Error);

// The usage text, for --help and after an error: the standard options and
// the program's own.
std::string LaunchUsage(const Program& Program);

}  // namespace dravo
