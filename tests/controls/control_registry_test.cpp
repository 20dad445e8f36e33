// Registering controls: stored sizes and captions by kind, the arrows of a
// dynamic menu, the 25-entry limit, lookup by (kind, id), and the codes no
// kind uses.
#include "dravo/controls/control_registry.h"

#include <gtest/gtest.h>

#include <string>

#include "control_pixels.h"
#include "controls_fixture.h"
#include "dravo/machine/cp437.h"

namespace dravo::testing {
namespace {

class ControlRegistryTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // The ASSERT stops the test in SetUp when creation gives back a non-positive handle, so no
    // AddControl runs against a missing window.
    Window = CreateWindow(100, 100, 60, 30, 7, "Registry", true, false, false, false);
    ASSERT_GT(Window, 0);
  }
  // Index is what AddControl writes into Id; in these tests entries count from 1, so Entry(25) is
  // the last one a full window holds.
  const ControlRecord& Entry(int16_t Index) const { return WindowAt(Window)->Controls[Index]; }
  int16_t Count() const { return WindowAt(Window)->ControlCount; }
  // Registers hot areas until the window holds Entries controls.
  void FillTo(int Entries) {
    // Each pass appends one hot area, so the loop ends exactly at Entries. Callers keep Entries at
    // or below the 25-entry limit, because a refused AddControl leaves Count() where it was.
    while (Count() < Entries) {
      int16_t Id = 0;
      // Id is reset on every pass because AddControl overwrites it with the new entry's index.
      AddControl(Window, HotArea, Id, 1, 1, 1, 1, "", false);
    }
  }

  WindowHandle Window = 0;
};

// Each call lands in the same window, so the six buttons take ids 1 to 6. Checking Id against
// Count() shows that the id AddControl writes is the index of the entry just appended. Width,
// Height and Caption vary per row (0 x 0 up to 30 x 9) to show that none of them reaches the
// stored record.
TEST_F(ControlRegistryTest, StandardButtonsAreEightByOneWithTheirOwnCaption) {
  struct Case {
    int16_t Kind, Width, Height;
    const char* Caption;
    const char* Shown;
  };
  static const Case Cases[] = {
      {OkButton, 0, 0, "", "OK"},         {OkButton, 20, 3, "ACCEPT", "OK"},
      {CancelButton, 0, 0, "", "CANCEL"}, {CancelButton, 1, 1, "STOP", "CANCEL"},
      {HelpButton, 0, 0, "", "HELP"},     {HelpButton, 30, 9, "?", "HELP"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Caption);
    int16_t Id = 0;
    AddControl(Window, C.Kind, Id, 4, 6, C.Width, C.Height, C.Caption, false);
    ASSERT_EQ(Id, Count());
    const ControlRecord& E = Entry(Id);
    EXPECT_EQ(E.Kind, C.Kind);
    EXPECT_EQ(E.Id, Id);
    EXPECT_EQ(E.Left, 4);
    EXPECT_EQ(E.Top, 6);
    EXPECT_EQ(E.Right - E.Left, 8);
    EXPECT_EQ(E.Bottom - E.Top, 1);
    EXPECT_EQ(E.Caption, C.Shown);
    // Buttons hold no typed text and no number: Text stays empty and Value 0 on every row.
    EXPECT_EQ(E.Text, "");
    EXPECT_EQ(E.Value, 0);
    EXPECT_TRUE(E.Enabled);
  }
}

// The stored width is Width + 1, held between 2 and 60. Widths 0, -5 and 1 all give 2, 15 gives
// 16, and 59, 60 and 300 give 60. Height is passed as 7 but always stored as 1.
TEST_F(ControlRegistryTest, TextFieldIsWidthPlusOneBetweenTwoAndSixtyCells) {
  const std::string Long(70, 'x');
  struct Case {
    int16_t Width;
    std::string Caption;
    int StoredWidth;
  };
  const Case Cases[] = {
      {0, "ABCDEF", 2},
      {-5, "ABCDEF", 2},
      {1, "ABCDEF", 2},
      {15, "Type text here", 16},
      {14, "Type text here", 15},
      {13, "Type text here", 14},
      {59, Long, 60},
      {60, Long, 60},
      {300, Long, 60},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(::testing::Message() << "width " << C.Width << " caption " << C.Caption);
    int16_t Id = 0;
    AddControl(Window, TextField, Id, 2, 3, C.Width, 7, C.Caption, false);
    const ControlRecord& E = Entry(Id);
    EXPECT_EQ(E.Right - E.Left, C.StoredWidth);
    EXPECT_EQ(E.Bottom - E.Top, 1);
    // The field holds one character fewer than its cells: the last is the cursor's.
    const std::string Kept = C.Caption.substr(0, static_cast<size_t>(C.StoredWidth - 1));
    EXPECT_EQ(E.Caption, Kept);
    EXPECT_EQ(E.Text, Kept);
    EXPECT_EQ(E.Value, 0);
  }
  // After the table, GetControlData on a fresh field returns the stored starting text and
  // overwrites the -1 with 0.
  int16_t Value = -1;
  std::string Text;
  int16_t Id = 0;
  AddControl(Window, TextField, Id, 2, 3, 15, 1, "Type text here", false);
  ASSERT_TRUE(GetControlData(Window, TextField, Id, Value, Text));
  EXPECT_EQ(Text, "Type text here");
  EXPECT_EQ(Value, 0);
}

// A number field is 6 x 1 whatever size is passed (here 40 x 3). The caption is cut to five
// characters before it is read. "327679" becomes "32767" and is accepted, while "32768" and
// "99999" exceed the int16 range and become "ERROR" with value 0. A minus sign, a letter or an
// empty caption also gives ERROR; "-1234567" is cut to "-1234" and still refused.
TEST_F(ControlRegistryTest, NumberFieldKeepsFiveCharactersAndTheirNumber) {
  struct Case {
    const char* Caption;
    const char* Kept;
    int16_t Value;
  };
  static const Case Cases[] = {
      {"123456", "12345", 12345},
      {"32767", "32767", 32767},
      {"327679", "32767", 32767},
      {"00042", "00042", 42},
      {"7", "7", 7},
      {"32768", "ERROR", 0},
      {"99999", "ERROR", 0},
      {"-12", "ERROR", 0},
      {"-1234567", "ERROR", 0},
      {"12a", "ERROR", 0},
      {"", "ERROR", 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Caption);
    int16_t Id = 0;
    AddControl(Window, NumberField, Id, 5, 5, 40, 3, C.Caption, false);
    const ControlRecord& E = Entry(Id);
    EXPECT_EQ(E.Right - E.Left, 6);
    EXPECT_EQ(E.Bottom - E.Top, 1);
    EXPECT_EQ(E.Caption, C.Kept);
    int16_t Value = -1;
    std::string Text;
    // The held text and the number read from it come back through GetControlData, not only through
    // the record.
    ASSERT_TRUE(GetControlData(Window, NumberField, Id, Value, Text));
    EXPECT_EQ(Text, C.Kept);
    EXPECT_EQ(Value, C.Value);
  }
}

// Kinds that take the caller's size (menus add their title rows), toggles,
// and codes no kind uses, which are stored like a hot area.
TEST_F(ControlRegistryTest, StoredSizeAndCaptionByKind) {
  // A selected toggle stores this one-character caption and Value 1; an unselected one stores a
  // space and Value 0.
  const std::string Check(1, CheckMark);
  struct Case {
    int16_t Kind, Width, Height;
    bool Selected;
    int StoredWidth, StoredHeight;
    std::string Caption;
    int16_t Value;
  };
  // Fixed and multi-select menus add 2 rows for the title and its rule, so 15 x 4 is stored as 15
  // x 6. Dynamic menus add 2 columns and 2 rows, with at least 4 item rows: heights 0, 2 and 4 all
  // give 6, while 5 gives 7. Codes 13, 0, 15, -1 and 200 keep the given size and caption, and keep
  // Value 0 even when Selected, as the code 15 row shows.
  const Case Cases[] = {
      {CaptionButton, 12, 1, false, 12, 1, "CLICK HERE", 0},
      {CaptionButton, 0, 0, false, 0, 0, "CLICK HERE", 0},
      {HotArea, 9, 4, false, 9, 4, "area", 0},
      {FixedMenu, 15, 4, false, 15, 6, "FIXED MENU", 0},
      {MultiSelectMenu, 15, 3, false, 15, 5, "MULTI", 0},
      {DynamicMenu, 15, 4, false, 17, 6, "DYNAMIC", 0},
      {DynamicMenu, 15, 2, false, 17, 6, "DYNAMIC", 0},
      {DynamicMenu, 15, 0, false, 17, 6, "DYNAMIC", 0},
      {DynamicMenu, 15, 5, false, 17, 7, "DYNAMIC", 0},
      {ToggleButton, 7, 7, true, 1, 1, Check, 1},
      {ToggleButton, 7, 7, false, 1, 1, " ", 0},
      {13, 5, 2, false, 5, 2, "thirteen", 0},
      {0, 3, 3, false, 3, 3, "zero", 0},
      {15, 4, 1, true, 4, 1, "fifteen", 0},
      {-1, 2, 6, false, 2, 6, "minus one", 0},
      {200, 7, 8, false, 7, 8, "two hundred", 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << C.Kind << " " << C.Width << "x" << C.Height);
    int16_t Id = 0;
    // The toggle's own caption replaces whatever the caller passes.
    const std::string Given = C.Kind == ToggleButton ? "X" : C.Caption;
    AddControl(Window, C.Kind, Id, 3, 4, C.Width, C.Height, Given, C.Selected);
    const ControlRecord& E = Entry(Id);
    EXPECT_EQ(E.Kind, C.Kind);
    EXPECT_EQ(E.Id, Id);
    EXPECT_EQ(E.Right - E.Left, C.StoredWidth);
    EXPECT_EQ(E.Bottom - E.Top, C.StoredHeight);
    EXPECT_EQ(E.Caption, C.Caption);
    EXPECT_EQ(E.Text, "");
    EXPECT_EQ(E.Value, C.Value);
    // Registration attaches no items, menus included.
    EXPECT_EQ(E.FirstItem, nullptr);
  }
}

// The 300 characters cycle A to Z, so a cut at any length other than 60 compares different. The
// list includes 13, a code no kind uses.
TEST_F(ControlRegistryTest, LongCaptionsAreCutToSixty) {
  std::string Long;
  for (int I = 0; I < 300; ++I) Long += static_cast<char>('A' + I % 26);
  for (int16_t Kind : std::initializer_list<int16_t>{CaptionButton, FixedMenu, DynamicMenu, HotArea,
                                                     MultiSelectMenu, 13}) {
    SCOPED_TRACE(Kind);
    int16_t Id = 0;
    AddControl(Window, Kind, Id, 1, 1, 20, 4, Long, false);
    EXPECT_EQ(Entry(Id).Caption, Long.substr(0, 60));
  }
}

// Four hot areas come first, so the menu becomes entry 5 and its arrows 6 and 7. Each arrow's Id
// is the menu's index 5, not its own.
TEST_F(ControlRegistryTest, DynamicMenuAsEntryFiveRegistersTwoArrowsAfterIt) {
  FillTo(4);
  int16_t Menu = 0;
  AddControl(Window, DynamicMenu, Menu, 10, 3, 15, 4, "DYNAMIC MENU", false);
  EXPECT_EQ(Menu, 5);
  ASSERT_EQ(Count(), 7);
  const ControlRecord& M = Entry(5);
  EXPECT_EQ(M.Kind, DynamicMenu);
  EXPECT_EQ(M.Id, 5);
  // The menu's stored width is 15 + 2, so its last column is 10 + 17 - 1 = 26. The up arrow sits
  // at row 3 + 2 = 5, the first item row below the title and rule. The down arrow sits at row 3 +
  // 6 - 1 = 8, the last row of the 6 stored rows.
  const int LastColumn = 10 + (15 + 2) - 1;
  struct Arrow {
    int16_t Index, Kind;
    int Row;
    char Glyph;
  };
  const Arrow Arrows[] = {{6, ScrollUpArrow, 3 + 2, ArrowUp},
                          {7, ScrollDownArrow, 3 + 6 - 1, ArrowDown}};
  for (const Arrow& A : Arrows) {
    SCOPED_TRACE(A.Index);
    const ControlRecord& E = Entry(A.Index);
    EXPECT_EQ(E.Kind, A.Kind);
    EXPECT_EQ(E.Id, 5);
    EXPECT_EQ(E.Left, LastColumn);
    EXPECT_EQ(E.Top, A.Row);
    EXPECT_EQ(E.Right - E.Left, 1);
    EXPECT_EQ(E.Bottom - E.Top, 1);
    EXPECT_EQ(E.Caption, std::string(1, A.Glyph));
    EXPECT_EQ(E.Text, "");
    EXPECT_TRUE(E.Enabled);
    // The last column of the menu is the arrows'; the last item row the down arrow's.
    EXPECT_EQ(E.Left, M.Right - 1);
  }
  // M.Bottom is 3 + 6 = 9, so the down arrow's row 8 is the menu's last item row.
  EXPECT_EQ(Entry(7).Top, M.Bottom - 1);
}

// A menu taking entry 24 leaves room for the up arrow only; a menu taking entry 25 leaves room for
// neither. Either way the count ends at 25. Each case uses a fresh window, swapped into Window so
// that FillTo, Entry and Count act on it, then swapped back.
TEST_F(ControlRegistryTest, DynamicMenuNearTheLimitGetsOnlyTheArrowsThereIsRoomFor) {
  struct Case {
    int Entry;
    bool UpArrow;
  };
  for (const Case& C : {Case{24, true}, Case{25, false}}) {
    SCOPED_TRACE(C.Entry);
    WindowHandle Fresh = CreateWindow(50, 50, 40, 30, 1, "Full", true, false, false, false);
    ASSERT_GT(Fresh, 0);
    std::swap(Window, Fresh);
    FillTo(C.Entry - 1);
    int16_t Menu = 0;
    AddControl(Window, DynamicMenu, Menu, 2, 2, 10, 4, "LATE", false);
    EXPECT_EQ(Menu, C.Entry);
    EXPECT_EQ(Entry(Menu).Kind, DynamicMenu);
    EXPECT_EQ(Count(), 25);
    int16_t Index = 0;
    EXPECT_EQ(FindControl(Window, ScrollUpArrow, Menu, Index), C.UpArrow);
    EXPECT_FALSE(FindControl(Window, ScrollDownArrow, Menu, Index));
    std::swap(Window, Fresh);
  }
}

// Last is a copy taken before the attempts. With 25 entries held, every kind tried is refused: Id
// keeps 77, the count stays 25, and entry 25 is untouched.
TEST_F(ControlRegistryTest, TwentySixthControlIsRefusedAndTheVariableKept) {
  FillTo(25);
  const ControlRecord Last = Entry(25);
  for (int16_t Kind : {OkButton, TextField, DynamicMenu, ToggleButton, ScrollUpArrow}) {
    SCOPED_TRACE(Kind);
    int16_t Id = 77;
    AddControl(Window, Kind, Id, 3, 3, 10, 4, "late", true);
    EXPECT_EQ(Id, 77);
    EXPECT_EQ(Count(), 25);
    EXPECT_EQ(Entry(25).Kind, Last.Kind);
    EXPECT_EQ(Entry(25).Id, Last.Id);
  }
}

// Ok, Field and Menu become 1, 2 and 3, and the menu's arrows 4 and 5. A lookup matches only when
// kind and id both agree, so the arrows are found by the menu's id 3, and OkButton with id 2 is
// not found. A miss sets Index to -1, and GetControlData then clears Value to 0 and Text to empty.
TEST_F(ControlRegistryTest, FindControlNeedsKindAndIdTogether) {
  int16_t Ok = 0, Field = 0, Menu = 0;
  AddControl(Window, OkButton, Ok, 1, 1, 0, 0, "", false);
  AddControl(Window, TextField, Field, 1, 3, 10, 1, "abc", false);
  AddControl(Window, DynamicMenu, Menu, 1, 5, 10, 4, "M", false);
  ASSERT_EQ(Menu, 3);
  struct Case {
    int16_t Kind, Id;
    bool Found;
    int16_t Index;
  };
  static const Case Cases[] = {
      {OkButton, 1, true, 1},      {TextField, 2, true, 2},       {DynamicMenu, 3, true, 3},
      {ScrollUpArrow, 3, true, 4}, {ScrollDownArrow, 3, true, 5}, {CancelButton, 1, false, -1},
      {NumberField, 2, false, -1}, {FixedMenu, 3, false, -1},     {ScrollUpArrow, 4, false, -1},
      {DynamicMenu, 4, false, -1}, {OkButton, 2, false, -1},      {OkButton, 0, false, -1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << C.Kind << " id " << C.Id);
    // 99 and the values 5 and "old" are preset so the test sees each call write its outputs on a
    // miss as well as on a hit.
    int16_t Index = 99;
    EXPECT_EQ(FindControl(Window, C.Kind, C.Id, Index), C.Found);
    EXPECT_EQ(Index, C.Index);
    int16_t Value = 5;
    std::string Text = "old";
    EXPECT_EQ(GetControlData(Window, C.Kind, C.Id, Value, Text), C.Found);
    if (!C.Found) {
      EXPECT_EQ(Value, 0);
      EXPECT_EQ(Text, "");
    }
  }
  // GetControlData reads the accepted Text, not what the field shows.
  WindowAt(Window)->Controls[Field].Caption = "being typed";
  int16_t Value = 0;
  std::string Text;
  ASSERT_TRUE(GetControlData(Window, TextField, Field, Value, Text));
  EXPECT_EQ(Text, "abc");
}

// Hot areas and codes no kind uses leave the client area as it was, and a
// click on them is only reported.
TEST_F(ControlRegistryTest, HotAreasAndUnassignedCodesAreNeverDrawnOrHandled) {
  // The hot area and codes 13, 0, 15 and -4 each take an 8 x 3 block on its own cells.
  struct Case {
    int16_t Kind;
    int Column, Row;
  };
  static const Case Cases[] = {{HotArea, 2, 2}, {13, 12, 2}, {0, 22, 2}, {15, 2, 8}, {-4, 12, 8}};
  int16_t Ids[std::size(Cases)] = {};
  for (size_t I = 0; I < std::size(Cases); ++I)
    AddControl(Window, Cases[I].Kind, Ids[I], static_cast<int16_t>(Cases[I].Column),
               static_cast<int16_t>(Cases[I].Row), 8, 3, "NEVER SHOWN", false);
  DrawWindow(Window);
  const Rect Client = ClientViewport(*WindowAt(Window));
  const int Back = WindowAt(Window)->BackColour;
  // Every client pixel must be the background colour. The bounds are inclusive, hence the + 1 on
  // each side.
  ASSERT_EQ(CountColour(Client, Back),
            (Client.Right - Client.Left + 1) * (Client.Bottom - Client.Top + 1));
  for (size_t I = 0; I < std::size(Cases); ++I) {
    SCOPED_TRACE(Cases[I].Kind);
    const std::vector<uint8_t> Before = Snapshot();
    // The click goes one cell in from each control's corner, inside its 8 x 3 block.
    ClickThrough(ClickCell(Window, Cases[I].Column + 1, Cases[I].Row + 1));
    EXPECT_TRUE(ControlWasClicked(Window, Ids[I]));
    EXPECT_EQ(HitControlKind, Cases[I].Kind);
    // The pointer is taken off before the snapshot, since the click step may have left it drawn.
    TakePointerOff();
    EXPECT_TRUE(Changed(Before, Snapshot()).empty());
    EXPECT_EQ(Entry(Ids[I]).Caption, "NEVER SHOWN");
    EXPECT_EQ(Entry(Ids[I]).Value, 0);
  }
}

}  // namespace
}  // namespace dravo::testing
