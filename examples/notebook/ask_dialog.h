// A question put to the user in a small window of its own: a few lines of
// text and a row of buttons, one of which must be clicked.
#pragma once

#include <string>
#include <vector>

namespace notebook {

// Shows Lines under Title with one button per caption in Buttons, waits for
// a click on one of them and closes the window. Returns the button's
// position in Buttons (0 = the first); the last one when no window could be
// opened, so CANCEL goes last. The caller makes its own windows
// inactive meanwhile, so that the question is answered first.
int Ask(const std::string& Title, const std::vector<std::string>& Lines,
        const std::vector<std::string>& Buttons);

}  // namespace notebook
