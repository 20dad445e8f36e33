// The data window: a ruled table drawn in text, which PRINT sends to the
// printer by drawing it again into the print page.
#pragma once

namespace dravo {

// Runs the data window until OK or its close box.
void RunDataWindow();

}  // namespace dravo
