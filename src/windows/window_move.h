// Moving windows by their title bar.
#pragma once

namespace dravo {

// The drag handler of the click dispatch: a left click in HitWindow's drag
// area, with dragging on, picks the window up. Clears ClickButton.
void MoveHitWindow();

}  // namespace dravo
