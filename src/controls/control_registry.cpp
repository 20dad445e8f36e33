// Control registration: stored sizes and captions by kind, lookup by
// (kind, id), read-back, and enabling.
#include "dravo/controls/control_registry.h"

#include <algorithm>

#include "dravo/controls/number_text.h"
#include "dravo/machine/cp437.h"

namespace dravo {

namespace {

constexpr size_t CaptionMax = 60;
constexpr int FieldWidthMin = 2, FieldWidthMax = 60;
constexpr int NumberFieldWidth = 6;  // five digits and the cursor cell
constexpr int StandardButtonWidth = 8;
constexpr int DynamicMenuHeightMin = 6;  // title, rule and at least four rows

int16_t I16(int Value) {
  return static_cast<int16_t>(Value);
}

}  // namespace

ControlRecord* ControlAt(WindowHandle Window, int16_t Index) {
  WindowRecord* W = WindowAt(Window);
  if (W == nullptr || Index < 1 || Index > W->ControlCount || Index > MaxControls) return nullptr;
  return &W->Controls[Index];
}

int16_t AddControl(WindowHandle Window, int16_t Kind, int16_t& Id, int16_t Column, int16_t Row,
                   int16_t Width, int16_t Height, std::string Caption, bool Selected) {
  WindowRecord* W = WindowAt(Window);
  if (Window <= 0 || W == nullptr || W->ControlCount >= MaxControls) return 0;
  const int16_t N = ++W->ControlCount;
  W->Controls[N] = ControlRecord{};

  std::string Text;
  int16_t Value = 0;
  int StoredWidth = Width, StoredHeight = Height;
  switch (Kind) {
    case OkButton:
    case CancelButton:
    case HelpButton:
      StoredWidth = StandardButtonWidth;
      StoredHeight = 1;
      Caption = Kind == OkButton ? "OK" : Kind == CancelButton ? "CANCEL" : "HELP";
      break;
    case FixedMenu:
    case MultiSelectMenu:
      StoredHeight = Height + 2;
      break;
    case TextField:
      StoredWidth = std::max(std::min(Width + 1, FieldWidthMax), FieldWidthMin);
      StoredHeight = 1;
      Caption = CutText(std::move(Caption), static_cast<size_t>(StoredWidth - 1));
      Text = Caption;
      break;
    case NumberField:
      StoredWidth = NumberFieldWidth;
      StoredHeight = 1;
      Caption = CutText(std::move(Caption), NumberFieldWidth - 1);
      Text = Caption;
      Value = TextToNumber(Text);
      Caption = Text;
      break;
    case DynamicMenu: {
      StoredWidth = Width + 2;
      StoredHeight = std::max(Height + 2, DynamicMenuHeightMin);
      // The arrows come first, in the menu's last column, with the menu's
      // index as their Id; each is refused on its own when the window is full.
      Id = N;
      const int16_t ArrowColumn = I16(Column + StoredWidth - 1);
      AddControl(Window, ScrollUpArrow, Id, ArrowColumn, I16(Row + 2), 1, 1, "", true);
      AddControl(Window, ScrollDownArrow, Id, ArrowColumn, I16(Row + StoredHeight - 1), 1, 1, "",
                 true);
      break;
    }
    case ScrollUpArrow:
    case ScrollDownArrow:
      StoredWidth = StoredHeight = 1;
      Caption = std::string(1, Kind == ScrollUpArrow ? ArrowUp : ArrowDown);
      break;
    case ToggleButton:
      StoredWidth = StoredHeight = 1;
      Caption = std::string(1, Selected ? CheckMark : ' ');
      Value = Selected ? 1 : 0;
      break;
    default:
      // Caption buttons, hot areas, and unassigned codes (stored like a hot
      // area, never drawn or handled): the caller's size and caption.
      break;
  }
  if (Kind != ScrollUpArrow && Kind != ScrollDownArrow) Id = N;

  ControlRecord& C = W->Controls[N];
  C.Kind = Kind;
  C.Id = Id;
  C.Left = Column;
  C.Top = Row;
  C.Right = I16(Column + StoredWidth);
  C.Bottom = I16(Row + StoredHeight);
  C.Value = Value;
  C.Text = std::move(Text);
  C.Caption = CutText(std::move(Caption), CaptionMax);
  C.Enabled = true;
  return N;
}

bool FindControl(WindowHandle Window, int16_t Kind, int16_t Id, int16_t& Index) {
  const WindowRecord* W = WindowAt(Window);
  if (Window <= 0 || W == nullptr) return false;
  for (int16_t I = 1; I <= W->ControlCount && I <= MaxControls; ++I) {
    if (W->Controls[I].Kind == Kind && W->Controls[I].Id == Id) {
      Index = I;
      return true;
    }
  }
  Index = -1;
  return false;
}

bool GetControlData(WindowHandle Window, int16_t Kind, int16_t Id, int16_t& Value,
                    std::string& Text) {
  int16_t Index = 0;
  if (FindControl(Window, Kind, Id, Index)) {
    const ControlRecord& C = *ControlAt(Window, Index);
    Value = C.Value;
    Text = C.Text;
    return true;
  }
  Value = 0;
  Text.clear();
  return false;
}

void SetControlEnabled(WindowHandle Window, int16_t Index, bool On) {
  if (ControlRecord* C = ControlAt(Window, Index)) C->Enabled = On;
}

}  // namespace dravo
