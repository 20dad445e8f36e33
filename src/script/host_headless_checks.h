// What the headless script's looks find: where a click-on, move-to, pick or
// close goes, and whether an expect- check holds. They read the screen view
// the toolkit registered, the framebuffer and the drives; they change
// nothing. A look that fails says why in words for the user, starting with
// the quoted name or what was expected.
#pragma once

#include <string>

#include "dravo/script/headless_script.h"

namespace dravo::platform {

// The centre of the hit box of what a click-on, move-to, pick or close names:
// the enabled button or hot area with that caption, the visible menu row with
// that item, or the close box of the window with that title. The active
// windows on the screen are searched, a waiting dialog first, then from the
// highest slot down; the first window holding the name wins. A click-on or
// move-to whose name is no caption in any of them looks for a field or toggle
// by its label (LABEL or LABEL#N, see host_headless_labels.h). Returns an
// empty string, or why nothing is found (found nowhere, or twice in that
// window).
std::string FindScriptTarget(const ScriptCommand& Command, int& X, int& Y);

// An empty string when the check (expect-window, expect-no-window,
// expect-text, expect-pixel, expect-file) holds; otherwise what was expected
// and what was found.
std::string CheckScreen(const ScriptCommand& Command);

}  // namespace dravo::platform
