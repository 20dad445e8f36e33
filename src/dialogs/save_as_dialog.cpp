#include "dravo/dialogs/save_as_dialog.h"

#include "dravo/controls/controls.h"
#include "dravo/draw/place_window.h"
#include "dravo/draw/window_shapes.h"
#include "dravo/draw/window_text.h"
#include "dravo/machine/bios_disk.h"
#include "dravo/machine/dir_search.h"
#include "dravo/windows/window_close.h"
#include "dravo/windows/window_draw.h"

namespace dravo {

namespace {

constexpr int16_t FloppyDrives = 2;
constexpr int16_t HardDisks = 24;  // C: to Z:
constexpr int16_t White = 15;

// The controls of one dialog, by the indices AddControl gave them.
struct SaveAsControls {
  int16_t Entries = 0, Drives = 0, Cancel = 0, Ok = 0, NameField = 0;
};

// Name before its first "." (a name that starts with "." becomes empty).
std::string WithoutExtension(std::string Name) {
  const size_t Dot = Name.find('.');
  if (Dot != std::string::npos) Name.erase(Dot);
  return Name;
}

// Drive letter, ":", a space and the label the directory search finds.
std::string HardDiskItem(int16_t Disk) {
  const std::string Drive = std::string(1, static_cast<char>('C' + Disk)) + ":";
  platform::SearchRec Rec;
  const bool Labelled = platform::FindFirst(Drive + "*.*", platform::VolumeIdAttr, Rec) == 0;
  return Drive + " " + (Labelled ? Rec.Name : "");
}

void FillDriveList(WindowHandle Dialog, int16_t Drives, bool ListFloppies, bool ListHardDisks) {
  if (ListFloppies)
    for (int16_t Drive = 0; Drive < FloppyDrives; ++Drive)
      if (DriveExists(static_cast<uint8_t>(Drive), false))
        AddMenuItem(Dialog, DynamicMenu, Drives,
                    std::string(1, static_cast<char>('A' + Drive)) + ":");
  if (ListHardDisks)
    for (int16_t Disk = 0; Disk < HardDisks; ++Disk)
      if (DriveExists(static_cast<uint8_t>(Disk), true))
        AddMenuItem(Dialog, DynamicMenu, Drives, HardDiskItem(Disk));
}

// The entries the search pattern finds whose attribute byte is Attribute, in
// the search's order. A failed search leaves the list empty, silently.
void FillEntryList(WindowHandle Dialog, int16_t Entries, int16_t Attribute,
                   const std::string& Pattern) {
  platform::SearchRec Rec;
  for (int Result = platform::FindFirst(Pattern, static_cast<uint8_t>(Attribute), Rec); Result == 0;
       Result = platform::FindNext(Rec))
    if (EntryListed(Attribute, Rec.Attr)) AddMenuItem(Dialog, DynamicMenu, Entries, Rec.Name);
}

// The labels and the framed mask and drive. Mask and Path start in the first
// cell of their frames; the spaces after them clear what a longer text left.
void DrawDialogTexts(WindowHandle Dialog, const std::string& Mask, const std::string& Path) {
  WindowWriteText(Dialog, 2, 2, "NEW :");
  WindowWriteText(Dialog, 22, 2, "MASK :");
  WindowWriteText(Dialog, 29, 2, Mask + Spaces(4));
  WindowRectangle(Dialog, 222, 4, 258, 16, White);
  WindowWriteText(Dialog, 22, 5, "DRIVE:");
  WindowWriteText(Dialog, 29, 5, Path + Spaces(3));
  WindowRectangle(Dialog, 222, 28, 242, 40, White);
}

}  // namespace

bool SaveAsDialog(int16_t Attribute, std::string Mask, std::string Prefix, std::string& Path,
                  std::string& Name, bool ListFloppies, bool ListHardDisks, bool Centre) {
  // A proposed name loses its extension, unless it starts with "." (then it
  // is all name); it is cut to what the field shows, which is what OK returns.
  if (Name.find('.') != 0) Name = WithoutExtension(Name);
  if (Name.size() > SaveAsNameMax) Name.resize(SaveAsNameMax);
  if (Path.empty())
    Path = std::string(1, static_cast<char>('A' + platform::CurrentDriveNumber())) + ":";

  const char* Title = Attribute == platform::DirectoryAttr ? "Save As Directory" : "Save As File";
  WindowHandle Dialog =
      CreateWindow(10, 10, 39, 19, SaveAsDialogTag, Title, true, true, false, false);
  if (Dialog <= 0) return false;  // no free slot: nothing to wait in
  SaveAsControls C;
  AddControl(Dialog, DynamicMenu, C.Entries, 2, 5, 13, 8, "Select Entry", false);
  AddControl(Dialog, DynamicMenu, C.Drives, 22, 9, 15, 4, "Select Drive", false);
  AddControl(Dialog, CancelButton, C.Cancel, 2, 18, 10, 4, "", false);
  AddControl(Dialog, OkButton, C.Ok, 31, 18, 10, 4, "", false);
  AddControl(Dialog, TextField, C.NameField, 8, 2, static_cast<int16_t>(SaveAsNameMax), 1, Name,
             false);
  FillDriveList(Dialog, C.Drives, ListFloppies, ListHardDisks);

  if (Centre)
    CentreWindow(Dialog);
  else
    PlaceWindow(Dialog);
  for (;;) {
    // (Re)fill the entries for Path and draw the whole window in place.
    FillEntryList(Dialog, C.Entries, Attribute, Path + Prefix + "*" + Mask);
    DrawWindow(Dialog);
    DrawDialogTexts(Dialog, Mask, Path);
    for (bool DriveChanged = false; !DriveChanged;) {
      while (PollEvents()) {
      }
      if (WindowWasClosed(Dialog)) return false;
      if (ControlWasClicked(Dialog, C.NameField)) {
        int16_t Value = 0;
        GetControlData(Dialog, TextField, C.NameField, Value, Name);
        Name = WithoutExtension(Name);
      }
      if (ControlWasClicked(Dialog, C.Drives)) {
        int16_t Row = 0;
        std::string Item;
        if (GetMenuChoice(Dialog, DynamicMenu, C.Drives, Row, Item)) {
          Path = Item.substr(0, 2);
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
