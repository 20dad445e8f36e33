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

// What a new control stores besides its place: its size in cells, caption,
// text and value.
struct ControlShape {
  int Width = 0, Height = 0;
  std::string Caption, Text;
  int16_t Value = 0;
};

ControlShape MakeShape(int Width, int Height, std::string Caption = {}, int16_t Value = 0) {
  ControlShape Shape;
  Shape.Width = Width;
  Shape.Height = Height;
  Shape.Caption = std::move(Caption);
  Shape.Value = Value;
  return Shape;
}

ControlShape StandardButtonShape(int16_t Kind) {
  const char* Caption = Kind == OkButton ? "OK" : Kind == CancelButton ? "CANCEL" : "HELP";
  return MakeShape(StandardButtonWidth, 1, Caption);
}

// A field's caption is its starting text, cut to the cells left of the cursor
// cell; a number field's is read as a number, and shows as it was read.
ControlShape FieldShape(int16_t Kind, int Width, std::string Caption) {
  ControlShape Shape;
  Shape.Width = Kind == NumberField ? NumberFieldWidth
                                    : std::max(std::min(Width + 1, FieldWidthMax), FieldWidthMin);
  Shape.Height = 1;
  Shape.Caption = CutText(std::move(Caption), static_cast<size_t>(Shape.Width - 1));
  Shape.Text = Shape.Caption;
  if (Kind == NumberField) {
    Shape.Value = TextToNumber(Shape.Text);
    Shape.Caption = Shape.Text;
  }
  return Shape;
}

// Menus add their title and rule rows; a dynamic menu also its arrow column.
ControlShape MenuShape(int16_t Kind, int Width, int Height, std::string Caption) {
  if (Kind == DynamicMenu)
    return MakeShape(Width + 2, std::max(Height + 2, DynamicMenuHeightMin), std::move(Caption));
  return MakeShape(Width, Height + 2, std::move(Caption));
}

// Arrows and toggles take one cell and show one character.
ControlShape OneCellShape(int16_t Kind, bool Selected) {
  switch (Kind) {
    case ScrollUpArrow:
      return MakeShape(1, 1, std::string(1, ArrowUp));
    case ScrollDownArrow:
      return MakeShape(1, 1, std::string(1, ArrowDown));
    default:  // ToggleButton
      return MakeShape(1, 1, std::string(1, Selected ? CheckMark : ' '),
                       static_cast<int16_t>(Selected ? 1 : 0));
  }
}

ControlShape ShapeOf(int16_t Kind, int Width, int Height, std::string Caption, bool Selected) {
  switch (Kind) {
    case OkButton:
    case CancelButton:
    case HelpButton:
      return StandardButtonShape(Kind);
    case TextField:
    case NumberField:
      return FieldShape(Kind, Width, std::move(Caption));
    case FixedMenu:
    case MultiSelectMenu:
    case DynamicMenu:
      return MenuShape(Kind, Width, Height, std::move(Caption));
    case ScrollUpArrow:
    case ScrollDownArrow:
    case ToggleButton:
      return OneCellShape(Kind, Selected);
    default:
      // Caption buttons, hot areas, and unassigned codes (stored like a hot
      // area, never drawn or handled): the caller's size and caption.
      return MakeShape(Width, Height, std::move(Caption));
  }
}

// A dynamic menu's arrows, in its last column, with the menu's index as
// their Id; each is refused on its own when the window is full. They come
// before the menu's own record is filled in.
void AddScrollArrows(WindowHandle Window, int16_t& MenuIndex, int16_t Column, int16_t Row,
                     const ControlShape& Menu) {
  const int16_t ArrowColumn = I16(Column + Menu.Width - 1);
  AddControl(Window, ScrollUpArrow, MenuIndex, ArrowColumn, I16(Row + 2), 1, 1, "", true);
  AddControl(Window, ScrollDownArrow, MenuIndex, ArrowColumn, I16(Row + Menu.Height - 1), 1, 1, "",
             true);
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

  ControlShape Shape = ShapeOf(Kind, Width, Height, std::move(Caption), Selected);
  if (Kind == DynamicMenu) {
    Id = N;
    AddScrollArrows(Window, Id, Column, Row, Shape);
  }
  if (Kind != ScrollUpArrow && Kind != ScrollDownArrow) Id = N;

  ControlRecord& C = W->Controls[N];
  C.Kind = Kind;
  C.Id = Id;
  C.Left = Column;
  C.Top = Row;
  C.Right = I16(Column + Shape.Width);
  C.Bottom = I16(Row + Shape.Height);
  C.Value = Shape.Value;
  C.Text = std::move(Shape.Text);
  C.Caption = CutText(std::move(Shape.Caption), CaptionMax);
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
