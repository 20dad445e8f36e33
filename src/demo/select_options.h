// "Select Options": the menu the demonstration settles in.
#pragma once

namespace dravo {

// Runs the menu for ever: the program ends only from the quit dialog.
[[noreturn]] void RunSelectOptions();

}  // namespace dravo
