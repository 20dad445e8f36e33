// Fields and toggles found by their labels: the text written left of a
// control on its text row, read back from the screen's pixels, so a script
// names a control by what the user reads beside it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dravo/graphics/graph.h"
#include "dravo/script/screen_view.h"

namespace dravo::platform {

// The label of Control in window W: on the text row of the control's centre,
// the cells wholly left of its hit box read from the nearest one leftwards.
// Blanks are passed over, then one ':' and the blanks before it; the label is
// the characters from there up to two blanks in a row, a cell that shows no
// glyph, a cell inside another control, or the client area's left edge
// (single blanks between words belong to it). "" when there is none.
std::string ReadLabel(const Framebuffer& Frame, const WindowView& W, const ControlView& Control);

// An enabled labelled control of a window with its label.
struct LabelledControl {
  const ControlView* Control = nullptr;
  std::string Label;
};

// The enabled labelled controls of W that have a label, in reading order:
// by text row, then from left to right.
std::vector<LabelledControl> ReadLabels(const Framebuffer& Frame, const WindowView& W);

// What a search by label came to.
struct LabelSearch {
  enum class Outcome { Found, Refused, Missing } Result = Outcome::Missing;
  int X = 0, Y = 0;     // the hit box's centre, when found
  std::string Message;  // Refused: why, starting with the quoted name;
                        // Missing: why not, without the name ("no enabled
                        // field or toggle has that label (labels read: ...)")
};

// Where click-on or move-to NAME goes when no caption matched: NAME is LABEL
// or LABEL#N, the Nth control with that label in reading order. The windows
// are searched in the order given; the first holding the label wins. A bare
// label on more than one control, or an N beyond their number, is refused.
LabelSearch FindByLabel(const Framebuffer& Frame, std::string_view Name,
                        const std::vector<const WindowView*>& Windows);

}  // namespace dravo::platform
