// The demonstration the program runs once start-up is done.
#pragma once

namespace dravo {

// Runs the demonstration; returns only by ending the program.
void RunDemonstration();

}  // namespace dravo
