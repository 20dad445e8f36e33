// The web page: the program compiled to WebAssembly, drawing into a canvas.
// This header keeps emscripten out of everything that includes it; only
// host_web.cpp sees it.
#pragma once

#include <memory>

#include "dravo/machine/host.h"

namespace dravo::platform {

// The canvas the host draws into, as a CSS selector.
constexpr const char* WebCanvasSelector = "#screen";

// Also turns off the machine's pointer acceleration: the browser has
// accelerated the cursor already, as the desktop does for the real window.
std::unique_ptr<Host> MakeWebHost();

// Tells the page that the program has ended with Status.
void ReportEndToPage(int Status);

}  // namespace dravo::platform
