// Reading the labels left of fields and toggles, and finding a control by one.
#include "script/host_headless_labels.h"

#include <algorithm>
#include <map>

#include "script/text_reader.h"

namespace dravo::platform {

namespace {

constexpr int Cell = 8;

// The text row (from 0) of the client area that holds the control's centre;
// -1 above the client area.
int RowOf(const WindowView& W, const ControlView& Control) {
  const int Offset = Control.HitBox.CentreY() - W.Client.Top;
  return Offset < 0 ? -1 : Offset / Cell;
}

// Whether some control other than Control covers the middle of the cell whose
// top-left pixel is (X, Y).
bool InOtherControl(const WindowView& W, const ControlView& Control, int X, int Y) {
  const int MidX = X + Cell / 2, MidY = Y + Cell / 2;
  for (const ControlView& Other : W.Controls) {
    if (Other.Index == Control.Index) continue;
    const ViewBox& B = Other.HitBox;
    if (B.Left <= MidX && MidX <= B.Right && B.Top <= MidY && MidY <= B.Bottom) return true;
  }
  return false;
}

std::string Quoted(std::string_view Text) {
  return "\"" + std::string(Text) + "\"";
}

// NAME split into LABEL and N when it ends in '#' and a number from 1 (N = 0
// for a bare label). The parser has dropped the blanks at either end, and a
// '#' after a blank starts a comment, so neither part has blanks to trim.
void SplitName(std::string_view Name, std::string& Label, int& N) {
  Label = std::string(Name);
  N = 0;
  const size_t Hash = Name.rfind('#');
  if (Hash == std::string_view::npos || Hash == 0) return;
  const std::string_view Digits = Name.substr(Hash + 1);
  if (Digits.empty() || Digits.size() > 3 || Digits.front() == '0' ||
      Digits.find_first_not_of("0123456789") != std::string_view::npos)
    return;
  Label = std::string(Name.substr(0, Hash));
  N = std::stoi(std::string(Digits));
}

std::string Times(size_t Count) {
  return Count == 2 ? std::string("twice") : std::to_string(Count) + " times";
}

std::string ControlList(const std::vector<const LabelledControl*>& Matches) {
  std::string List;
  for (const LabelledControl* M : Matches)
    List += (List.empty() ? "control " : ", control ") + std::to_string(M->Control->Index);
  return List;
}

// "window 3 \"Form\": \"Name\", \"field\" (2)": the labels of one window, each
// once, in reading order of their first control.
std::string LabelList(const WindowView& W, const std::vector<LabelledControl>& Labels) {
  std::vector<std::string> Order;
  std::map<std::string, int> Count;
  for (const LabelledControl& L : Labels)
    if (Count[L.Label]++ == 0) Order.push_back(L.Label);
  std::string List = "window " + std::to_string(W.Handle) + " " + Quoted(W.Title) + ":";
  for (size_t I = 0; I < Order.size(); ++I) {
    List += (I == 0 ? " " : ", ") + Quoted(Order[I]);
    if (Count[Order[I]] > 1) List += " (" + std::to_string(Count[Order[I]]) + ")";
  }
  return List;
}

}  // namespace

std::string ReadLabel(const Framebuffer& Frame, const WindowView& W, const ControlView& Control) {
  const int Row = RowOf(W, Control);
  if (Row < 0) return {};
  const int Y = W.Client.Top + Row * Cell;
  if (Y + Cell - 1 > W.Client.Bottom) return {};
  // The nearest cell wholly left of the control and inside the client area.
  const int Room = Control.HitBox.Left - W.Client.Left;
  if (Room < Cell) return {};
  int Column = std::min((Room - Cell) / Cell, (W.Client.Right - W.Client.Left + 1) / Cell - 1);
  // One cell at a time leftwards: ' ' or a character, or 0 for a cell that
  // ends the label (no glyph, another control, the edge).
  const auto Next = [&]() -> char {
    if (Column < 0) return 0;
    const int X = W.Client.Left + Column * Cell;
    --Column;
    char Code = 0;
    if (InOtherControl(W, Control, X, Y) || !ReadCharacter(Frame, X, Y, Code)) return 0;
    return Code;  // never 0: the empty glyph reads as a blank
  };
  char C = Next();
  while (C == ' ') C = Next();
  if (C == ':') {
    C = Next();
    while (C == ' ') C = Next();
  }
  std::string Reversed;
  while (C != 0) {
    if (C == ' ') {
      const char After = Next();
      if (After == ' ' || After == 0) break;
      Reversed += ' ';
      C = After;
      continue;
    }
    Reversed += C;
    C = Next();
  }
  return std::string(Reversed.rbegin(), Reversed.rend());
}

std::vector<LabelledControl> ReadLabels(const Framebuffer& Frame, const WindowView& W) {
  std::vector<LabelledControl> Labels;
  for (const ControlView& Control : W.Controls) {
    if (!Control.Labelled || !Control.Enabled) continue;
    std::string Label = ReadLabel(Frame, W, Control);
    if (!Label.empty()) Labels.push_back(LabelledControl{&Control, std::move(Label)});
  }
  std::stable_sort(
      Labels.begin(), Labels.end(), [&W](const LabelledControl& A, const LabelledControl& B) {
        const int RowA = RowOf(W, *A.Control), RowB = RowOf(W, *B.Control);
        return RowA != RowB ? RowA < RowB : A.Control->HitBox.Left < B.Control->HitBox.Left;
      });
  return Labels;
}

LabelSearch FindByLabel(const Framebuffer& Frame, std::string_view Name,
                        const std::vector<const WindowView*>& Windows) {
  std::string Label;
  int N = 0;
  SplitName(Name, Label, N);
  LabelSearch Search;
  std::string Seen;
  for (const WindowView* W : Windows) {
    const std::vector<LabelledControl> Labels = ReadLabels(Frame, *W);
    if (!Labels.empty()) Seen += (Seen.empty() ? "" : "; ") + LabelList(*W, Labels);
    std::vector<const LabelledControl*> Matches;
    for (const LabelledControl& L : Labels)
      if (L.Label == Label) Matches.push_back(&L);
    if (Matches.empty()) continue;
    const std::string Where = " in window " + std::to_string(W->Handle) + " " + Quoted(W->Title) +
                              " (" + ControlList(Matches) + ")";
    const LabelledControl* Pick = nullptr;
    if (N == 0 && Matches.size() == 1) Pick = Matches[0];
    if (N >= 1 && static_cast<size_t>(N) <= Matches.size())
      Pick = Matches[static_cast<size_t>(N) - 1];
    if (Pick != nullptr) {
      Search.Result = LabelSearch::Outcome::Found;
      Search.X = Pick->Control->HitBox.CentreX();
      Search.Y = Pick->Control->HitBox.CentreY();
      return Search;
    }
    Search.Result = LabelSearch::Outcome::Refused;
    if (N == 0)
      Search.Message = Quoted(Name) + ": found " + Times(Matches.size()) + " as a label" + Where +
                       "; name one as " + Label + "#1 to " + Label + "#" +
                       std::to_string(Matches.size());
    else
      Search.Message = Quoted(Name) + ": found " + Quoted(Label) + " as a label only " +
                       (Matches.size() == 1 ? std::string("once") : Times(Matches.size())) + Where;
    return Search;
  }
  Search.Message = "no enabled field or toggle has that label (labels read: " +
                   (Seen.empty() ? std::string("none") : Seen) + ")";
  return Search;
}

}  // namespace dravo::platform
