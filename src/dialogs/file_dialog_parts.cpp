/*
 * Builds what the save-as and open-file dialogs share. CreateFileDialog makes the window and
 * records the indices of its entry list, drive list, CANCEL and OK in a FileDialogControls.
 * FillDriveList fills the drive list, and TakeDriveChoice reads it back as a two-character drive.
 * SearchEntries gathers search results for the entry list, and PlaceFileDialog and
 * DrawMaskAndDrive place the window and label it after each DrawWindow.
 */
#include "dialogs/file_dialog_parts.h"

#include "dravo/controls/controls.h"
#include "dravo/dialogs/save_as_dialog.h"
#include "dravo/draw/place_window.h"
#include "dravo/draw/window_shapes.h"
#include "dravo/draw/window_text.h"
#include "dravo/windows/window_draw.h"

namespace dravo {

namespace {

constexpr int16_t FloppyDrives = 2;
constexpr int16_t HardDisks = 24;  // C: to Z:
constexpr int16_t White = 15;

// Drive letter, ":", a space and the label the directory search finds.
std::string HardDiskItem(int16_t Disk) {
  const std::string Drive = std::string(1, static_cast<char>('C' + Disk)) + ":";
  platform::SearchRec Rec;
  // FindFirst with the volume-label attribute returns 0 when a label exists; without one the item
  // is just the drive and a space, such as "D: ".
  const bool Labelled = platform::FindFirst(Drive + "*.*", platform::VolumeIdAttr, Rec) == 0;
  return Drive + " " + (Labelled ? Rec.Name : "");
}

}  // namespace

WindowHandle CreateFileDialog(int16_t Tag, const char* Title, FileDialogControls& C) {
  WindowHandle Dialog = CreateWindow(10, 10, 39, 19, Tag, Title, true, true, false, false);
  // A handle of 0 or less is passed back unchanged with no controls registered, so the caller's
  // own check decides.
  if (Dialog <= 0) return Dialog;
  AddControl(Dialog, DynamicMenu, C.Entries, 2, 5, 13, 8, "Select Entry", false);
  AddControl(Dialog, DynamicMenu, C.Drives, 22, 9, 15, 4, "Select Drive", false);
  AddControl(Dialog, CancelButton, C.Cancel, 2, 18, 10, 4, "", false);
  AddControl(Dialog, OkButton, C.Ok, 31, 18, 10, 4, "", false);
  return Dialog;
}

void FillDriveList(WindowHandle Dialog, int16_t Drives, bool ListFloppies, bool ListHardDisks) {
  if (ListFloppies)
    for (int16_t Drive = 0; Drive < FloppyDrives; ++Drive)
      if (DriveExists(static_cast<uint8_t>(Drive), false))
        AddMenuItem(Dialog, DynamicMenu, Drives,
                    std::string(1, static_cast<char>('A' + Drive)) + ":");
  // Hard disks follow the floppies; Disk counts from 0, so Disk 0 is listed as C: and Disk 23 as
  // Z:.
  if (ListHardDisks)
    for (int16_t Disk = 0; Disk < HardDisks; ++Disk)
      if (DriveExists(static_cast<uint8_t>(Disk), true))
        AddMenuItem(Dialog, DynamicMenu, Drives, HardDiskItem(Disk));
}

bool TakeDriveChoice(WindowHandle Dialog, int16_t Drives, std::string& Drive) {
  int16_t Row = 0;
  std::string Item;
  if (!GetMenuChoice(Dialog, DynamicMenu, Drives, Row, Item)) return false;
  // Every item starts with its letter and colon, so the first two characters give the drive: "C:
  // WORK" becomes "C:".
  Drive = Item.substr(0, 2);
  return true;
}

std::string CurrentDriveName() {
  return std::string(1, static_cast<char>('A' + platform::CurrentDriveNumber())) + ":";
}

std::vector<platform::SearchEntry> SearchEntries(const std::string& Pattern, uint8_t Attribute) {
  std::vector<platform::SearchEntry> Found;
  platform::SearchRec Rec;
  // Collects until the search reports nonzero; a nonzero first result gives an empty list.
  for (int Result = platform::FindFirst(Pattern, Attribute, Rec); Result == 0;
       Result = platform::FindNext(Rec))
    Found.push_back({Rec.Name, Rec.Attr});
  return Found;
}

void PlaceFileDialog(WindowHandle Dialog, bool Centre) {
  if (Centre)
    CentreWindow(Dialog);
  else
    PlaceWindow(Dialog);
}

void DrawMaskAndDrive(WindowHandle Dialog, const std::string& Mask, const std::string& Drive) {
  WindowWriteText(Dialog, 22, 2, "MASK :");
  WindowWriteText(Dialog, 29, 2, Mask + Spaces(4));
  WindowRectangle(Dialog, 222, 4, 258, 16, White);
  WindowWriteText(Dialog, 22, 5, "DRIVE:");
  WindowWriteText(Dialog, 29, 5, Drive + Spaces(3));
  WindowRectangle(Dialog, 222, 28, 242, 40, White);
}

}  // namespace dravo
