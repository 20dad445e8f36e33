#include "dravo/dialogs/save_as_dialog.h"

#include "dialogs/file_dialog_parts.h"
#include "dravo/controls/controls.h"
#include "dravo/draw/window_text.h"
#include "dravo/machine/bios_disk.h"
#include "dravo/machine/dir_search.h"
#include "dravo/windows/window_close.h"
#include "dravo/windows/window_draw.h"

namespace dravo {

namespace {

// Name before its first "." (a name that starts with "." becomes empty).
std::string WithoutExtension(std::string Name) {
  const size_t Dot = Name.find('.');
  if (Dot != std::string::npos) Name.erase(Dot);
  return Name;
}

// The entries the search pattern finds whose attribute byte is Attribute, in
// the search's order. A failed search leaves the list empty, silently.
void FillEntryList(WindowHandle Dialog, int16_t Entries, int16_t Attribute,
                   const std::string& Pattern) {
  for (const platform::SearchEntry& E : SearchEntries(Pattern, static_cast<uint8_t>(Attribute)))
    if (EntryListed(Attribute, E.Attr)) AddMenuItem(Dialog, DynamicMenu, Entries, E.Name);
}

}  // namespace

bool SaveAsDialog(int16_t Attribute, std::string Mask, std::string Prefix, std::string& Path,
                  std::string& Name, bool ListFloppies, bool ListHardDisks, bool Centre) {
  // A proposed name loses its extension, unless it starts with "." (then it
  // is all name); it is cut to what the field shows, which is what OK returns.
  if (Name.find('.') != 0) Name = WithoutExtension(Name);
  if (Name.size() > SaveAsNameMax) Name.resize(SaveAsNameMax);
  if (Path.empty()) Path = CurrentDriveName();

  const char* Title = Attribute == platform::DirectoryAttr ? "Save As Directory" : "Save As File";
  FileDialogControls C;
  WindowHandle Dialog = CreateFileDialog(SaveAsDialogTag, Title, C);
  if (Dialog <= 0) return false;  // no free slot: nothing to wait in
  int16_t NameField = 0;
  AddControl(Dialog, TextField, NameField, 8, 2, static_cast<int16_t>(SaveAsNameMax), 1, Name,
             false);
  FillDriveList(Dialog, C.Drives, ListFloppies, ListHardDisks);
  PlaceFileDialog(Dialog, Centre);
  for (;;) {
    // (Re)fill the entries for Path and draw the whole window in place.
    FillEntryList(Dialog, C.Entries, Attribute, Path + Prefix + "*" + Mask);
    DrawWindow(Dialog);
    WindowWriteText(Dialog, 2, 2, "NEW :");
    DrawMaskAndDrive(Dialog, Mask, Path);
    for (bool DriveChanged = false; !DriveChanged;) {
      while (PollEvents()) {
      }
      if (WindowWasClosed(Dialog)) return false;
      if (ControlWasClicked(Dialog, NameField)) {
        int16_t Value = 0;
        GetControlData(Dialog, TextField, NameField, Value, Name);
        Name = WithoutExtension(Name);
      }
      if (ControlWasClicked(Dialog, C.Drives)) {
        if (TakeDriveChoice(Dialog, C.Drives, Path)) {
          ClearMenuItems(Dialog, C.Entries);
          DriveChanged = true;
        }
        continue;
      }
      if (ControlWasClicked(Dialog, C.Ok) && !Name.empty()) {
        CloseHitWindow(true);
        Name += Mask;
        return true;
      }
      if (ControlWasClicked(Dialog, C.Cancel)) {
        CloseHitWindow(true);
        return false;
      }
    }
  }
}

bool EntryListed(int16_t Attribute, uint8_t EntryAttr) {
  return EntryAttr == Attribute;
}

bool DriveExists(uint8_t Drive, bool HardDisk) {
  const uint8_t Number = HardDisk ? static_cast<uint8_t>(platform::FirstHardDisk + Drive) : Drive;
  uint8_t Type = 0;
  if (platform::GetDiskType(Number, Type)) return true;  // whatever type it reports
  platform::ResetDisk(Number);
  return false;
}

std::string Spaces(int N) {
  return N > 0 ? std::string(static_cast<size_t>(N), ' ') : std::string();
}

}  // namespace dravo
