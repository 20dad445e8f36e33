// The registered screen view.
#include "dravo/script/screen_view.h"

namespace dravo::platform {

namespace {
const ScreenView* Registered = nullptr;
}

const ScreenView* CurrentScreenView() {
  return Registered;
}

void SetScreenView(const ScreenView* View) {
  Registered = View;
}

}  // namespace dravo::platform
