/// \file
/// The headless script: one command a line, run on the program's own virtual
/// clock. Parsing is apart from running so that errors stop a run before it
/// starts, with the line number and the reason.
#pragma once

#include <dravo/machine/dos_files.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dravo::platform {

struct ScriptCommand {
  enum class Verb {
    Move,
    Jump,
    Click,
    Press,
    Release,
    Key,
    Type,
    Wait,
    Shot,
    FailDisk,
    FailPrinter,
    /// By name: glide to a control, menu row or close box found on the screen.
    ClickOn,
    MoveTo,
    Pick,
    Close,
    /// Checks: a false one ends the run with status 3.
    ExpectWindow,
    ExpectNoWindow,
    ExpectText,
    ExpectPixel,
    ExpectFile,
    ExpectControl,
    /// The pointer's acceleration on or off from now on.
    Acceleration
  };
  Verb What = Verb::Wait;
  int Line = 0;                      ///< line number in the script file
  int X = 0, Y = 0;                  ///< move, jump, expect-pixel
  int Button = 0;                    ///< click, press, release: 0 left, 1 right, 2 middle
  std::vector<uint8_t> Codes;        ///< key: the codes of one key
  std::string Text;                  ///< type: the characters; shot: the name;
                                     /// by name: the caption, item or title;
                                     /// expect-text: the text; expect-file: the path;
                                     /// expect-control: "TITLE N VALUE"
  std::string File;                  ///< expect-file: the host file whose bytes it must
                                     /// hold (empty: only the size is checked)
  int Count = 1;                     ///< wait: ticks; fail: how many steps;
                                     /// expect-pixel: the colour; expect-file: bytes;
                                     /// acceleration: 1 on, 0 off
  int After = 0;                     ///< fail printer: lines that print before the faults;
                                     /// fail disk write: bytes written before each fault
  DiskStep Step = DiskStep::Create;  ///< fail disk
};

/// The command looks at the screen or the drives (a check, or a search by
/// name): it is carried out only once the program has taken in the input
/// before it.
bool LooksAtScreen(ScriptCommand::Verb What);
/// The script name of a command ("click-on", "expect-text").
const char* VerbName(ScriptCommand::Verb What);

/// No command needs a longer line (in bytes, without its line end); a longer
/// one is a wrong file, not a script.
constexpr size_t MaxScriptLineLength = 4096;

struct ScriptError {
  int Line = 0;
  std::string Reason;
};

/// Parses a whole script. On error returns false and fills Error.
bool ParseScript(std::string_view Text, std::vector<ScriptCommand>& Commands, ScriptError& Error);

}  // namespace dravo::platform
