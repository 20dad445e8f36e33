/// \file
/// Controls: the control entry and kinds (control_record.h), the hit-test
/// results of the event loop, and every control operation. Including this
/// header gives a screen all it needs to run its loop.
#pragma once

#include <dravo/controls/control_record.h>
#include <dravo/windows/windows.h>

#include <cstdint>

namespace dravo {

/// Hit-test results of the event loop, read by the click handlers and screens.
extern WindowHandle HitWindow;     ///< the active window under the pointer, 0 none
extern int16_t HitWindowTag;       ///< its Tag, 0 none
extern int16_t HitControl;         ///< the enabled control under the pointer, 0 none
extern int16_t HitControlKind;     ///< its Kind, 0 none, -1 after a window was closed
extern int16_t HitControlId;       ///< its Id, 0 none, -1 after a window was closed
extern WindowHandle ClosedWindow;  ///< the window last closed by its close box

/// Back to the state at program start (for tests).
void ResetHitState();

}  // namespace dravo

#include <dravo/controls/buttons.h>
#include <dravo/controls/control_registry.h>
#include <dravo/controls/control_values.h>
#include <dravo/controls/event_loop.h>
#include <dravo/controls/menu_items.h>
#include <dravo/controls/menus.h>
#include <dravo/controls/number_text.h>
#include <dravo/controls/text_fields.h>
#include <dravo/controls/toggles.h>
