// The notebook: a small card-file program built on the installed toolkit.
// The list window shows the cards by name in a scrolling menu; a click on one
// shows it in the card form, where its fields are edited. NEW adds a card,
// DELETE removes the one shown, PRINT prints it, SAVE writes every card
// through the save-as dialog, LOAD reads another card file picked in the
// open-file dialog, QUIT (or the list's close box) ends the program; LOAD and
// QUIT ask first when there are unsaved changes. The card file is read at
// start; SAVE asks before it replaces a file that is not what this
// notebook read or wrote last (another program changed it, or it is another
// file), and refuses a read-only file, one over 16 MiB and the drive made
// for this run alone (C: unless --drive C= is given), which goes at exit.
//
//   notebook [options] [FILE]   FILE: the card file, a DOS path (D:CARDS.TXT)
// in a real window, or headless with --headless or --script FILE; the other
// options are the launcher's (notebook --help lists them): --drive L=DIR
// makes drive L: the directory DIR (D: defaults to .), --printer FILE sends
// the printer to FILE.
#include <dravo/window.h>

#include <cctype>
#include <iostream>
#include <string>
#include <vector>

#include "ask_dialog.h"
#include "card_file.h"
#include "card_form.h"
#include "card_list.h"

using namespace dravo;
using notebook::Card;

namespace {

struct Options {
  std::string File = "D:CARDS.TXT";
};

// The card file named on the command line: a name without a drive is on D:,
// where the notebook keeps its file.
bool TakeCardFile(Options& O, bool& Given, const std::string& Name, std::string& Error) {
  if (Given) {
    Error = "one card file only, not also '" + Name + "'";
    return false;
  }
  O.File = Name.size() >= 2 && Name[1] == ':' ? Name : "D:" + Name;
  Given = true;
  return true;
}

// The notebook's state: the cards, the one in the form, and the file.
struct Notebook {
  std::vector<Card> Cards;
  int Current = -1;  // index into Cards, -1 none
  std::string FileName;
  std::string OnDisk;    // what FileName held when it was last read or saved
  bool Changed = false;  // cards changed since then
  notebook::CardList List;
  notebook::CardForm Form;
};

// Puts a question in a window of its own while the notebook's windows wait
// inactive. Returns the button's position in Buttons.
int AskUser(Notebook& N, const std::string& Title, const std::vector<std::string>& Lines,
            const std::vector<std::string>& Buttons) {
  SetWindowActive(N.List.Window, false);
  SetWindowActive(N.Form.Window, false);
  const int Answer = notebook::Ask(Title, Lines, Buttons);
  SetWindowActive(N.List.Window, true);
  SetWindowActive(N.Form.Window, true);
  return Answer;
}

// DOS names are the same in any case.
bool SameFile(std::string A, std::string B) {
  for (std::string* S : {&A, &B})
    for (char& C : *S) C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
  return A == B;
}

// The current card highlighted in the list and shown in the form, and the
// status lines.
void Show(Notebook& N, const std::string& Message) {
  notebook::SelectCard(N.List, N.Current);
  notebook::ShowCard(N.Form, N.Current >= 0 ? &N.Cards[N.Current] : nullptr);
  notebook::ShowStatus(N.List, N.FileName, N.Cards.size(), Message);
}

// Reads the card file Name. When it is read, its cards replace those shown,
// the first one current, and Name becomes the file SAVE compares against;
// otherwise the notebook stays as it is. Message: for the status line.
notebook::ReadResult Load(Notebook& N, const std::string& Name, std::string& Message) {
  std::string Text;
  const notebook::ReadResult Result = notebook::ReadCardFile(Name, Text);
  switch (Result) {
    case notebook::ReadResult::NoFile:
      std::cout << "no file " << Name << "\n";
      Message = "No such file";
      return Result;
    case notebook::ReadResult::GaveUp:
      std::cout << "not loaded " << Name << "\n";
      Message = "File not read";
      return Result;
    case notebook::ReadResult::TooLarge:
      std::cout << "not loaded " << Name << ": larger than 16 MiB\n";
      Message = "Over 16 MiB: not read";
      return Result;
    case notebook::ReadResult::Read:
      break;
  }
  int BadLines = 0;
  N.Cards = notebook::ParseCards(Text, BadLines);
  N.Current = N.Cards.empty() ? -1 : 0;
  N.FileName = Name;
  N.OnDisk = std::move(Text);
  N.Changed = false;
  notebook::FillCards(N.List, N.Cards);
  std::cout << "loaded " << notebook::CardCount(N.Cards.size()) << " from " << Name;
  if (BadLines > 0) std::cout << ", " << BadLines << " lines not read";
  std::cout << "\n";
  Message = BadLines > 0 ? std::to_string(BadLines) + " lines not read" : "Loaded";
  return Result;
}

// Whether the cards may go to Target, asking when it holds what this
// notebook did not read or write last. Empty when they may; otherwise the
// reason, for standard output, and Message for the status line.
std::string RefusalFor(Notebook& N, const std::string& Target, std::string& Message) {
  // The drive made for this run is removed when the program ends.
  if (platform::DriveMadeForRun(Target[0])) {
    Message = "Drive C: is temporary";
    return "drive C: is deleted when the notebook ends";
  }
  if (notebook::IsReadOnly(Target)) {
    Message = "Read-only file";
    return "the file is read-only";
  }
  std::string Now;
  switch (notebook::ReadCardFile(Target, Now)) {
    case notebook::ReadResult::NoFile:
      return {};
    case notebook::ReadResult::TooLarge:
      Message = "Over 16 MiB: not saved";
      return "the file is larger than 16 MiB";
    case notebook::ReadResult::GaveUp:
      Message = "Not saved";
      return "the file could not be read";
    case notebook::ReadResult::Read:
      break;
  }
  if (SameFile(Target, N.FileName) && Now == N.OnDisk) return {};
  const std::string Why = SameFile(Target, N.FileName) ? "changed since it was read." : "exists.";
  if (AskUser(N, "Replace File", {Target, Why, "Replace it with these cards?"},
              {"REPLACE", "CANCEL"}) == 0)
    return {};
  Message = "Not saved";
  return "the file was left as it is";
}

// SAVE: the save-as dialog proposes the file's drive and name, and lists the
// files of its directory. Returns the message for the status line.
std::string Save(Notebook& N) {
  std::string Path = N.FileName.substr(0, 2);  // "D:"
  const std::string Rest = N.FileName.substr(2);
  const size_t Slash = Rest.find_last_of('\\');
  const std::string Directory = Slash == std::string::npos ? "" : Rest.substr(0, Slash + 1);
  std::string Name = Rest.substr(Directory.size());
  if (!SaveAsDialog(platform::ArchiveAttr, ".TXT", Directory, Path, Name, false, true, true)) {
    std::cout << "save cancelled\n";
    return "Not saved";
  }
  const std::string Target = Path + Directory + Name;
  std::string Message;
  const std::string Refusal = RefusalFor(N, Target, Message);
  if (!Refusal.empty()) {
    std::cout << "not saved " << Target << ": " << Refusal << "\n";
    return Message;
  }
  const std::string Text = notebook::FormatCards(N.Cards);
  if (!notebook::SaveCardFile(Target, Text)) {
    std::cout << "not saved " << Target << "\n";
    return "Not saved";
  }
  N.FileName = Target;
  N.OnDisk = Text;
  N.Changed = false;
  std::cout << "saved " << notebook::CardCount(N.Cards.size()) << " to " << Target << "\n";
  return "Saved";
}

// Before QUIT or LOAD (Step, the question's title) puts the cards aside:
// empty when they may go. Unsaved changes are put to the user: SAVE them
// first, DISCARD them, or CANCEL the step. Otherwise the message for the
// status line: the failed SAVE's, or Cancelled.
std::string ChangesKept(Notebook& N, const std::string& Step, const std::string& Cancelled) {
  if (!N.Changed) return {};
  const int Answer = AskUser(N, Step, {"The cards have changes", "that are not saved."},
                             {"SAVE", "DISCARD", "CANCEL"});
  if (Answer == 1) return {};
  if (Answer == 2) return Cancelled;
  const std::string Message = Save(N);
  return N.Changed ? Message : std::string();
}

// QUIT or the close box: true when the notebook may end.
bool MayQuit(Notebook& N) {
  const std::string Kept = ChangesKept(N, "Quit", "Not quit");
  if (!Kept.empty()) notebook::ShowStatus(N.List, N.FileName, N.Cards.size(), Kept);
  return Kept.empty();
}

// LOAD: the open-file dialog starts in the card file's directory and lists
// the card files there; the cards of the file picked replace those shown.
// Unsaved changes are asked about first, as QUIT does. Returns the message
// for the status line.
std::string LoadPicked(Notebook& N) {
  std::string Message = ChangesKept(N, "Load", "Not loaded");
  if (!Message.empty()) return Message;
  std::string Path = N.FileName.substr(0, N.FileName.find_last_of("\\:") + 1);
  std::string Picked;
  if (!OpenFileDialog(".TXT", Path, Picked, false, true, true)) {
    std::cout << "load cancelled\n";
    return "Not loaded";
  }
  Load(N, Picked, Message);
  return Message;
}

// Start-up, the file, and the notebook's loop until QUIT or the close box.
int RunNotebook(const Options& O) {
  StartUp();
  SetDragEnabled(true);
  // The script starts after start-up, which spent virtual time, and before
  // the windows are drawn, so that a fault it sets first reaches the load.
  StartScript();
  Notebook N;
  N.FileName = O.File;  // where SAVE goes first, read or not
  N.List = notebook::OpenCardList();
  N.Form = notebook::OpenCardForm();
  std::string Message;
  if (Load(N, N.FileName, Message) == notebook::ReadResult::NoFile) Message = "A new notebook";
  Show(N, Message);
  for (;;) {
    if (PollEvents()) continue;  // true: no click was dispatched this step
    if (WindowWasClosed(N.List.Window)) {
      if (!N.Changed) break;
      // The list comes back for the question, and stays when the quit is called off.
      N.List = notebook::OpenCardList();
      notebook::FillCards(N.List, N.Cards);
      Show(N, "");
      if (MayQuit(N)) break;
      continue;
    }
    if (ControlWasClicked(N.List.Window, N.List.Quit)) {
      if (MayQuit(N)) break;
    } else if (ControlWasClicked(N.List.Window, N.List.Menu)) {
      // A click below the last card picks none: the current one stays.
      const int Picked = notebook::PickedCard(N.List);
      if (Picked < 0) {
        notebook::SelectCard(N.List, N.Current);
      } else if (Picked != N.Current) {
        N.Current = Picked;
        notebook::ShowCard(N.Form, &N.Cards[N.Current]);
      }
    } else if (ControlWasClicked(N.List.Window, N.List.New)) {
      N.Cards.emplace_back();
      N.Current = static_cast<int>(N.Cards.size()) - 1;
      notebook::InsertCard(N.List, N.Current, N.Cards.back());
      N.Changed = true;
      Show(N, "New card");
    } else if (ControlWasClicked(N.List.Window, N.List.Load)) {
      Show(N, LoadPicked(N));
    } else if (ControlWasClicked(N.List.Window, N.List.Save)) {
      const std::string Message = Save(N);
      notebook::ShowStatus(N.List, N.FileName, N.Cards.size(), Message);
    } else if (N.Current >= 0 && notebook::TakeFieldEdit(N.Form, N.Cards[N.Current])) {
      notebook::RenameCard(N.List, N.Current, N.Cards[N.Current]);
      N.Changed = true;
      Show(N, "Changed");
    } else if (N.Current >= 0 && ControlWasClicked(N.Form.Window, N.Form.Print)) {
      notebook::PrintCard(N.Form, N.Cards[N.Current]);
      std::cout << "printed " << N.Cards[N.Current].Name << "\n";
      notebook::ShowStatus(N.List, N.FileName, N.Cards.size(), "Printed");
    } else if (N.Current >= 0 && ControlWasClicked(N.Form.Window, N.Form.Delete)) {
      // The card after it (or before it, for the last) becomes current, in its place.
      notebook::RemoveCard(N.List, N.Current);
      N.Cards.erase(N.Cards.begin() + N.Current);
      if (N.Current >= static_cast<int>(N.Cards.size())) --N.Current;
      N.Changed = true;
      Show(N, "Deleted");
    }
  }
  std::cout << "quit with " << notebook::CardCount(N.Cards.size()) << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options O;
  bool FileGiven = false;
  Program Notebook;
  Notebook.Name = "notebook";
  Notebook.Summary = "A card file: the cards by name in a list, each one in a form.";
  Notebook.Arguments = "[CARDFILE]";
  Notebook.TakeArgument = [&](const std::string& Name, std::string& Error) {
    return TakeCardFile(O, FileGiven, Name, Error);
  };
  Notebook.ScriptStartsInMain = true;  // RunNotebook starts it after start-up
  Notebook.Main = [&] { return RunNotebook(O); };
  return RunProgram(argc, argv, Notebook);
}
