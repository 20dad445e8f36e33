// What the platform layer's own files need from the drawing library beyond
// its public operations.
#pragma once

namespace dravo::platform {

// Tells hosts the framebuffer changed after a direct write through Screen().
void MarkScreenChanged();

}  // namespace dravo::platform
