// The demonstration as a program the launcher runs.
#pragma once

#include "dravo/launcher/launcher.h"

namespace dravo {

Program DemoProgram();

}  // namespace dravo
