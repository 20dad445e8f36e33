// The save-as demonstration.
#pragma once

namespace dravo {

// Shows the save-as dialog for files on the current drive; what the user
// chooses is not used.
void RunSaveAsDemonstration();

}  // namespace dravo
