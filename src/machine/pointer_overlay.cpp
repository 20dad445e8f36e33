/*
 * One function-local overlay, made on first call, shared by all callers.
 */
#include "machine/pointer_overlay.h"

namespace dravo::platform {

PointerOverlay& DrawnPointer() {
  static PointerOverlay Overlay;
  return Overlay;
}

}  // namespace dravo::platform
