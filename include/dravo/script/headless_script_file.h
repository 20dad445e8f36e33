/// \file
/// A headless script read from a file: in pieces, with the size and line
/// limits holding while it is read, so that no file (a huge one, a device
/// that never ends) is ever taken in whole first.
#pragma once

#include <dravo/script/headless_script.h>

#include <cstddef>
#include <string>
#include <vector>

namespace dravo::platform {

/// The largest script file read.
constexpr size_t MaxScriptFileBytes = size_t(16) << 20;

/// Reads and parses the script in the file Path. On failure returns false and
/// fills Error: Line 0 when the file itself could not be taken (missing, a
/// directory, too large), else the line that is wrong.
bool LoadScriptFile(const std::string& Path, std::vector<ScriptCommand>& Commands,
                    ScriptError& Error);

}  // namespace dravo::platform
