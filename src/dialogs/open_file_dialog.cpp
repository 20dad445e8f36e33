// The open-file dialog: the save-as dialog's window, lists and buttons, with
// the entry list read back. Directories are entered, a file is returned.
#include "dravo/dialogs/open_file_dialog.h"

#include "dialogs/file_dialog_parts.h"
#include "dravo/controls/controls.h"
#include "dravo/dialogs/save_as_dialog.h"
#include "dravo/draw/window_text.h"
#include "dravo/machine/clock.h"
#include "dravo/machine/dir_search.h"
#include "dravo/windows/window_close.h"
#include "dravo/windows/window_draw.h"

namespace dravo {

namespace {

constexpr char DirectoryMark = '\\';  // ends a directory's item and every directory path
constexpr int DirectoryCells = 13;    // cells between "DIR :" and "MASK :"

// Where the dialog stands: a drive ("C:") and a directory from its root
// ("\" or "\DOCS\").
struct Place {
  std::string Drive, Directory;
};

std::string AsciiUpper(std::string Text) {
  for (char& Ch : Text)
    if (Ch >= 'a' && Ch <= 'z') Ch = static_cast<char>(Ch - 'a' + 'A');
  return Text;
}

// Path as the caller gave it ("C:", "c:\docs", "", "\DOCS\") as a drive and a
// directory that starts and ends with "\"; no drive is the current drive.
Place PlaceOf(std::string Path) {
  for (char& Ch : Path)
    if (Ch == '/') Ch = DirectoryMark;
  Path = AsciiUpper(Path);
  Place P;
  if (Path.size() >= 2 && Path[1] == ':') {
    P.Drive = Path.substr(0, 2);
    Path.erase(0, 2);
  } else {
    P.Drive = CurrentDriveName();
  }
  if (Path.empty() || Path.front() != DirectoryMark) Path.insert(Path.begin(), DirectoryMark);
  if (Path.back() != DirectoryMark) Path += DirectoryMark;
  P.Directory = Path;
  return P;
}

bool IsDirectoryItem(const std::string& Item) {
  return !Item.empty() && Item.back() == DirectoryMark;
}

// Directory with item Item ("DOCS\" or "..\") entered.
std::string Entered(std::string Directory, const std::string& Item) {
  if (Item != "..\\") return Directory + Item;
  Directory.pop_back();  // the parent: cut the last part, keep its "\"
  Directory.erase(Directory.find_last_of(DirectoryMark) + 1);
  return Directory;
}

// The subdirectories of P (plain ones, with ".." but not "."), each with a
// "\" after its name, then the files matching Mask that may be read: plain
// and read-only ones, not hidden ones. A failed search lists nothing.
void FillEntryList(WindowHandle Dialog, int16_t Entries, const Place& P, const std::string& Mask) {
  const std::string Where = P.Drive + P.Directory;
  for (const platform::SearchEntry& E : SearchEntries(Where + "*.*", platform::DirectoryAttr))
    if (E.Attr == platform::DirectoryAttr && E.Name != ".")
      AddMenuItem(Dialog, DynamicMenu, Entries, E.Name + DirectoryMark);
  for (const platform::SearchEntry& E : SearchEntries(Where + "*" + Mask, platform::ArchiveAttr))
    if ((E.Attr & ~platform::ReadOnlyAttr) == platform::ArchiveAttr)
      AddMenuItem(Dialog, DynamicMenu, Entries, E.Name);
}

// "DIR :" and the directory, its end when it is longer than the cells.
void DrawDirectory(WindowHandle Dialog, const std::string& Directory) {
  WindowWriteText(Dialog, 2, 2, "DIR :");
  const size_t Cells = DirectoryCells;
  WindowWriteText(
      Dialog, 8, 2,
      Directory.size() > Cells ? Directory.substr(Directory.size() - Cells) : Directory);
}

}  // namespace

bool OpenFileDialog(std::string Mask, std::string& Path, std::string& FileName, bool ListFloppies,
                    bool ListHardDisks, bool Centre) {
  Place P = PlaceOf(Path);
  Path = P.Drive + P.Directory;
  FileDialogControls C;
  WindowHandle Dialog = CreateFileDialog(OpenFileDialogTag, "Open File", C);
  if (Dialog <= 0) return false;  // no free slot: nothing to wait in
  FillDriveList(Dialog, C.Drives, ListFloppies, ListHardDisks);
  PlaceFileDialog(Dialog, Centre);
  for (;;) {
    // (Re)fill the entries for P and draw the whole window in place.
    FillEntryList(Dialog, C.Entries, P, Mask);
    DrawWindow(Dialog);
    DrawDirectory(Dialog, P.Directory);
    DrawMaskAndDrive(Dialog, Mask, P.Drive);
    std::string LastItem;  // the entry the last click picked, empty for none
    int64_t LastTick = 0;  // when it was picked
    for (bool Moved = false; !Moved;) {
      while (PollEvents()) {
      }
      if (WindowWasClosed(Dialog)) return false;
      std::string Chosen;  // the item chosen by this click, empty for none
      if (ControlWasClicked(Dialog, C.Entries)) {
        const int64_t Now = platform::ClockTicks();
        int16_t Row = 0;
        std::string Item;
        GetMenuChoice(Dialog, DynamicMenu, C.Entries, Row, Item);  // none: empty
        if (!Item.empty() && Item == LastItem && Now - LastTick <= DoubleClickTicks) {
          Chosen = Item;
          Item.clear();  // a third click starts again
        }
        LastItem = Item;
        LastTick = Now;
      } else {
        LastItem.clear();  // a click elsewhere parts two clicks on an entry
        if (ControlWasClicked(Dialog, C.Drives)) {
          if (TakeDriveChoice(Dialog, C.Drives, P.Drive)) {
            P.Directory = DirectoryMark;
            Moved = true;
          }
        } else if (ControlWasClicked(Dialog, C.Ok)) {
          int16_t Row = 0;
          GetMenuChoice(Dialog, DynamicMenu, C.Entries, Row, Chosen);  // none: nothing happens
        } else if (ControlWasClicked(Dialog, C.Cancel)) {
          CloseHitWindow(true);
          return false;
        }
      }
      if (IsDirectoryItem(Chosen)) {
        P.Directory = Entered(P.Directory, Chosen);
        Moved = true;
      } else if (!Chosen.empty()) {
        CloseHitWindow(true);  // the click that chose was on the dialog
        FileName = P.Drive + P.Directory + Chosen;
        return true;
      }
      if (Moved) {
        Path = P.Drive + P.Directory;
        ClearMenuItems(Dialog, C.Entries);
      }
    }
  }
}

}  // namespace dravo
