// The save-as demonstration: the dialog for files, hard disks only, centred.
#include "demo/save_as_demonstration.h"

#include <string>

#include "dravo/dialogs/save_as_dialog.h"

namespace dravo {

namespace {
constexpr int16_t ListFiles = 32;
}

void RunSaveAsDemonstration() {
  std::string Path, Name;
  SaveAsDialog(ListFiles, ".*", "", Path, Name, false, true, true);
}

}  // namespace dravo
