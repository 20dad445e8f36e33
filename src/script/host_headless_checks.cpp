// The headless script's looks: searches by name and checks, on the screen
// view, the framebuffer and the drives.
#include "script/host_headless_checks.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "dravo/graphics/graph.h"
#include "dravo/machine/dos_files.h"
#include "dravo/script/screen_view.h"
#include "script/host_headless_labels.h"
#include "script/text_reader.h"

namespace dravo::platform {

namespace {

// expect-file PATH matches FILE reads both files whole, up to this size.
constexpr size_t MaxComparedBytes = 64u << 20;

// Text without the blanks at either end: captions and titles are matched so.
std::string_view Trimmed(std::string_view Text) {
  while (!Text.empty() && Text.front() == ' ') Text.remove_prefix(1);
  while (!Text.empty() && Text.back() == ' ') Text.remove_suffix(1);
  // Both ends are trimmed of spaces only; a tab at either end stays and makes the match fail.
  return Text;
}

// Double quotes are added around the text so blanks at either end show in messages; quotes inside
// the text are left as they are.
std::string Quoted(std::string_view Text) {
  return "\"" + std::string(Text) + "\"";
}

// "2 \"Help\", 1 \"Welcome\"": the windows a search went through.
std::string WindowList(const std::vector<const WindowView*>& Windows) {
  // An empty search reads "none", so a message never ends in empty parentheses.
  if (Windows.empty()) return "none";
  std::string List;
  for (const WindowView* W : Windows) {
    if (!List.empty()) List += ", ";
    List += std::to_string(W->Handle) + " " + Quoted(W->Title);
  }
  return List;
}

std::vector<WindowView> OpenWindows() {
  // With no screen view registered, every look sees no windows and reports its search as "none".
  const ScreenView* View = CurrentScreenView();
  return View != nullptr ? View->Windows() : std::vector<WindowView>{};
}

// Windows a click can reach, in the order the event loop prefers them: the
// deepest waiting dialog first, then the highest slot down.
std::vector<const WindowView*> ClickableWindows(const std::vector<WindowView>& Windows) {
  // Only windows that are both active and on screen can take a click; the rest are dropped before
  // sorting.
  std::vector<const WindowView*> Result;
  for (const WindowView& W : Windows)
    if (W.Active && W.OnScreen) Result.push_back(&W);
  // A higher ModalLevel sorts first, then a higher Handle. For example, (level 0, handle 1), (1,
  // 2) and (0, 3) come out as handles 2, 3, 1.
  std::stable_sort(Result.begin(), Result.end(), [](const WindowView* A, const WindowView* B) {
    return A->ModalLevel != B->ModalLevel ? A->ModalLevel > B->ModalLevel : A->Handle > B->Handle;
  });
  // The pointers point into the caller's Windows vector, so that vector must outlive the result;
  // each caller keeps its copy in a local for this reason.
  return Result;
}

// Windows drawn on the screen, the highest slot first.
std::vector<const WindowView*> ShownWindows(const std::vector<WindowView>& Windows) {
  std::vector<const WindowView*> Result;
  for (const WindowView& W : Windows)
    if (W.OnScreen) Result.push_back(&W);
  // The view's order is reversed, so the window it lists last is searched first; these pointers
  // also point into the caller's vector.
  std::reverse(Result.begin(), Result.end());
  return Result;
}

// A whole host file into Bytes, up to Limit bytes; false when it cannot be
// read or is longer.
bool ReadWholeFile(const std::string& Path, size_t Limit, std::string& Bytes) {
  // Binary mode keeps the bytes unchanged for the byte-by-byte comparison.
  std::ifstream In(Path, std::ios::binary);
  if (!In) return false;
  // One byte past Limit is asked for. If it arrives, gcount is Limit + 1 and the size check fails,
  // while a file of exactly Limit bytes passes.
  Bytes.assign(Limit + 1, '\0');
  In.read(Bytes.data(), static_cast<std::streamsize>(Limit + 1));
  // A short file sets eofbit and failbit, which is expected here; only badbit counts as a read
  // error.
  if (In.bad()) return false;
  Bytes.resize(static_cast<size_t>(In.gcount()));
  return Bytes.size() <= Limit;
}

// expect-file PATH matches FILE: the drive's file holds FILE's bytes.
std::string CheckFileMatches(const ScriptCommand& C, const std::string& HostPath) {
  const std::string Expected = Quoted(C.Text) + ": expected the bytes of " + Quoted(C.File) + ", ";
  std::string Want, Got;
  // The reference file is read first, so when both files are unreadable the message names FILE.
  if (!ReadWholeFile(C.File, MaxComparedBytes, Want))
    return Expected + "but that file cannot be read (or is over " +
           std::to_string(MaxComparedBytes) + " bytes)";
  if (!ReadWholeFile(HostPath, MaxComparedBytes, Got))
    return Expected + "found a file that cannot be read (or is over " +
           std::to_string(MaxComparedBytes) + " bytes)";
  // Only the common prefix is compared, so mismatch never runs past the shorter string. For
  // example, Want "abc" and Got "abd" give First 2, and the message reports byte 2 as 100, not 99.
  const size_t Common = std::min(Want.size(), Got.size());
  const size_t First = static_cast<size_t>(
      std::mismatch(Want.begin(), Want.begin() + static_cast<long>(Common), Got.begin()).first -
      Want.begin());
  // When First equals Common, the shorter file is a prefix of the longer one. The length test then
  // reports it, for example "found 8 bytes, not 10".
  if (First < Common)
    return Expected + "found byte " + std::to_string(First) + " is " +
           std::to_string(static_cast<uint8_t>(Got[First])) + ", not " +
           std::to_string(static_cast<uint8_t>(Want[First]));
  if (Want.size() != Got.size())
    return Expected + "found " + std::to_string(Got.size()) + " bytes, not " +
           std::to_string(Want.size());
  return {};
}

// expect-control TITLE N VALUE, split at the first number word before which
// a window on the screen has that title.
std::string CheckControl(const ScriptCommand& C) {
  // The windows stay in this local because Shown points into it.
  const std::vector<WindowView> Windows = OpenWindows();
  const std::vector<const WindowView*> Shown = ShownWindows(Windows);
  const std::string_view Line = C.Text;
  // Words are scanned left to right. The first one- or two-digit word whose preceding text is the
  // title of a shown window decides the split, so a title holding a number still works. With "Page
  // 2 3 on", "2" fails unless some window is titled "Page", and then "3" splits as title "Page 2".
  size_t I = 0;
  while (I < Line.size()) {
    const size_t Start = Line.find_first_not_of(" \t", I);
    if (Start == std::string_view::npos) break;
    size_t End = Line.find_first_of(" \t", Start);
    if (End == std::string_view::npos) End = Line.size();
    I = End;
    const std::string_view Word = Line.substr(Start, End - Start);
    // A number at the very start is skipped because its title would be empty; words longer than
    // two digits never count as control numbers.
    if (Start == 0 || Word.size() > 2 ||
        Word.find_first_not_of("0123456789") != std::string_view::npos)
      continue;
    const std::string_view Title = Trimmed(Line.substr(0, Start));
    const WindowView* Match = nullptr;
    // The first shown window with the title wins, that is, the one in the highest slot.
    for (const WindowView* W : Shown)
      if (Match == nullptr && Trimmed(W->Title) == Title) Match = W;
    if (Match == nullptr) continue;
    // Word is one or two digits here, so stoi cannot throw.
    const int Index = std::stoi(std::string(Word));
    // Everything after the number, trimmed, is the expected value; it may be empty or hold inner
    // blanks.
    const std::string Value(Trimmed(Line.substr(End)));
    const std::string Where = "control " + std::to_string(Index) + " of window " +
                              std::to_string(Match->Handle) + " " + Quoted(Match->Title);
    // The first control with that index decides, and its State must equal Value exactly, with no
    // trimming.
    for (const ControlView& Control : Match->Controls) {
      if (Control.Index != Index) continue;
      if (Control.State == Value) return {};
      return Quoted(Value) + ": expected " + Where + " to hold it, found " + Quoted(Control.State);
    }
    // Once a window matches, later number words are not tried, even if the control is missing.
    return Quoted(Value) + ": expected " + Where + " to hold it, found no such control (it has " +
           std::to_string(Match->Controls.size()) + ")";
  }
  return Quoted(C.Text) +
         ": expected a window on the screen whose title is followed by a control number, found "
         "none (windows on the screen: " +
         WindowList(Shown) + ")";
}

}  // namespace

// A close searches titles only. Other verbs search each clickable window in turn, for menu rows
// (pick) or enabled buttons (the rest); the label search runs only when no window holds the name.
std::string FindScriptTarget(const ScriptCommand& C, int& X, int& Y) {
  using Verb = ScriptCommand::Verb;
  const std::vector<WindowView> Windows = OpenWindows();
  const std::vector<const WindowView*> Searched = ClickableWindows(Windows);
  const std::string Name = Quoted(C.Text);
  if (C.What == Verb::Close) {
    for (const WindowView* W : Searched) {
      // The window title is trimmed, but C.Text is compared as it stands.
      if (Trimmed(W->Title) != C.Text) continue;
      // The first active window with the title decides; a later window with that title and a close
      // box is not tried.
      if (!W->HasCloseBox)
        return Name + ": window " + std::to_string(W->Handle) + " has no close box";
      X = W->CloseBox.CentreX();
      Y = W->CloseBox.CentreY();
      return {};
    }
    return Name + ": no active window has that title (windows searched: " + WindowList(Searched) +
           ")";
  }
  // Found and Where start empty for each window, so duplicates count only within one window. The
  // same name in two windows resolves to the first without error.
  for (const WindowView* W : Searched) {
    std::vector<ViewBox> Found;
    std::string Where;
    if (C.What == Verb::Pick) {
      for (const MenuRowView& Row : W->MenuRows) {
        if (Trimmed(Row.Text) != C.Text) continue;
        Found.push_back(Row.HitBox);
        Where += (Where.empty() ? "" : ", ") + std::string("menu ") + std::to_string(Row.Menu) +
                 " row " + std::to_string(Row.Row);
      }
    } else {
      for (const ControlView& Control : W->Controls) {
        if (!Control.Button || !Control.Enabled || Trimmed(Control.Caption) != C.Text) continue;
        Found.push_back(Control.HitBox);
        Where +=
            (Where.empty() ? "" : ", ") + std::string("control ") + std::to_string(Control.Index);
      }
    }
    // Two or more hits in one window is an error rather than a guess; for example, two "OK"
    // buttons give "found twice".
    if (Found.size() > 1)
      return Name + ": found " +
             (Found.size() == 2 ? std::string("twice") : std::to_string(Found.size()) + " times") +
             " in window " + std::to_string(W->Handle) + " " + Quoted(W->Title) + " (" + Where +
             ")";
    if (Found.size() == 1) {
      X = Found[0].CentreX();
      Y = Found[0].CentreY();
      return {};
    }
  }
  // A pick has no label fallback.
  if (C.What == Verb::Pick)
    return Name + ": no visible menu row has that text (windows searched: " + WindowList(Searched) +
           ")";
  // No caption: a field or toggle by the label left of it.
  const LabelSearch ByLabel = FindByLabel(Screen(), C.Text, Searched);
  // The label search reads the framebuffer over the same windows, in the same order.
  if (ByLabel.Result == LabelSearch::Outcome::Found) {
    X = ByLabel.X;
    Y = ByLabel.Y;
    return {};
  }
  // Refused means the label was found but was ambiguous or its number was out of range; that
  // message stands alone.
  if (ByLabel.Result == LabelSearch::Outcome::Refused) return ByLabel.Message;
  // Both searches failed, so both explanations are joined into one message.
  return Name + ": no enabled button or hot area has that caption (windows searched: " +
         WindowList(Searched) + "); " + ByLabel.Message;
}

namespace {

// expect-window and expect-no-window: a shown window with the title, or none.
std::string CheckWindowTitle(const ScriptCommand& C, bool WantOne) {
  const std::string Name = Quoted(C.Text);
  const std::vector<WindowView> Windows = OpenWindows();
  const std::vector<const WindowView*> Shown = ShownWindows(Windows);
  const WindowView* Match = nullptr;
  for (const WindowView* W : Shown)
    if (Match == nullptr && Trimmed(W->Title) == C.Text) Match = W;
  if (WantOne && Match == nullptr)
    return Name +
           ": expected a window with that title on the screen, found none "
           "(windows on the screen: " +
           WindowList(Shown) + ")";
  // The failure names the handle of the highest-slot window with the title.
  if (!WantOne && Match != nullptr)
    return Name + ": expected no window with that title on the screen, found window " +
           std::to_string(Match->Handle);
  return {};
}

// expect-text: the text in the client area of some shown window.
std::string CheckText(const ScriptCommand& C) {
  const std::vector<WindowView> Windows = OpenWindows();
  const std::vector<const WindowView*> Shown = ShownWindows(Windows);
  // The framebuffer is taken once and searched one client rectangle at a time; the first window
  // holding the text ends the check.
  const Framebuffer Frame = Screen();
  int X = 0, Y = 0;
  for (const WindowView* W : Shown)
    if (FindText(Frame, W->Client.Left, W->Client.Top, W->Client.Right, W->Client.Bottom, C.Text, X,
                 Y))
      return {};
  return Quoted(C.Text) +
         ": expected that text in the client area of a window, found it in "
         "none (windows searched: " +
         WindowList(Shown) + ")";
}

// expect-pixel: colour C.Count at (C.X, C.Y).
std::string CheckPixel(const ScriptCommand& C) {
  const Framebuffer Frame = Screen();
  const std::string Expected = "expected colour " + std::to_string(C.Count) + " at (" +
                               std::to_string(C.X) + ", " + std::to_string(C.Y) + "), ";
  // A null Pixels pointer is reported as graphics not being open.
  if (Frame.Pixels == nullptr) return Expected + "found no screen (graphics are not open)";
  // Only the upper bounds are tested here.
  if (C.X >= Frame.Width || C.Y >= Frame.Height)
    return Expected + "found the point outside the " + std::to_string(Frame.Width) + "x" +
           std::to_string(Frame.Height) + " screen";
  // The index is row-major and computed in size_t; for example, (10, 2) on a 640-wide screen is
  // index 1290. Only the low four bits are kept, so the colour compares as 0 to 15.
  const int Colour = Frame.Pixels[static_cast<size_t>(C.Y) * static_cast<size_t>(Frame.Width) +
                                  static_cast<size_t>(C.X)] &
                     0x0F;
  if (Colour != C.Count) return Expected + "found colour " + std::to_string(Colour);
  return {};
}

// expect-file: a plain file of C.Count bytes at the DOS path, or one that
// holds exactly the bytes of the host file C.File.
std::string CheckFile(const ScriptCommand& C) {
  // A non-empty C.File selects the byte comparison; otherwise C.Count is the expected size.
  std::string HostPath;
  if (!C.File.empty()) {
    if (!MapDosPath(C.Text, HostPath))
      return Quoted(C.Text) + ": expected a file, found a path that lies on no mapped drive";
    return CheckFileMatches(C, HostPath);
  }
  const std::string Expected =
      Quoted(C.Text) + ": expected a file of " + std::to_string(C.Count) + " bytes, found ";
  if (!MapDosPath(C.Text, HostPath)) return Expected + "a path that lies on no mapped drive";
  // The error_code overloads turn filesystem errors into messages instead of exceptions.
  std::error_code Code;
  const auto Status = std::filesystem::status(HostPath, Code);
  // A failed status is reported the same way as a missing file.
  if (Code || !std::filesystem::exists(Status)) return Expected + "no such file";
  // Directories and other files that are not plain fail here, before the size is read.
  if (!std::filesystem::is_regular_file(Status)) return Expected + "no plain file";
  const auto Size = std::filesystem::file_size(HostPath, Code);
  if (Code) return Expected + "a file whose size cannot be read: " + Code.message();
  if (Size != static_cast<uintmax_t>(C.Count)) return Expected + std::to_string(Size) + " bytes";
  return {};
}

}  // namespace

std::string CheckScreen(const ScriptCommand& C) {
  using Verb = ScriptCommand::Verb;
  switch (C.What) {
    case Verb::ExpectWindow:
      return CheckWindowTitle(C, true);
    case Verb::ExpectNoWindow:
      return CheckWindowTitle(C, false);
    case Verb::ExpectText:
      return CheckText(C);
    case Verb::ExpectPixel:
      return CheckPixel(C);
    case Verb::ExpectFile:
      return CheckFile(C);
    case Verb::ExpectControl:
      return CheckControl(C);
    // Any verb that is not a check returns an empty string, so it counts as holding.
    default:
      return {};
  }
}

}  // namespace dravo::platform
