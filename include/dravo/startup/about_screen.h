/// \file
/// The environment screen: the toolkit's own title window, shown for 1.5
/// seconds at every start.
#pragma once

#include <dravo/windows/windows.h>

namespace dravo {

void ShowAboutScreen();
/// The title block of the environment screen, written into Window (60 cells
/// wide): the heading in the script font, the release and the credit lines.
/// The welcome screen shows the same block.
void WriteTitleBlock(WindowHandle Window);

}  // namespace dravo
