// Menu items by position: inserting, removing and selecting keep the top row,
// the selection and the menu's Value in step, scroll a dynamic menu to show
// the selected item, redraw the rows, and refuse positions outside the list.
#include "dravo/controls/menu_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_pixels.h"
#include "controls_fixture.h"
#include "dravo/windows/window_close.h"

namespace dravo::testing {
namespace {

// Walks the list forward from FirstItem by Next and collects each item's text in list order; an
// empty menu gives an empty vector.
std::vector<std::string> Texts(const ControlRecord& Menu) {
  std::vector<std::string> Result;
  for (const MenuItem* Item = Menu.FirstItem; Item != nullptr; Item = Item->Next)
    Result.push_back(Item->Text);
  return Result;
}

// Both directions of the list agree: Prev mirrors Next, LastItem ends it.
void ExpectLinked(const ControlRecord& Menu) {
  // Prev holds the item visited just before, so each item's Prev must equal it; after the walk it
  // is the last item, or nullptr for an empty list, and LastItem must match.
  const MenuItem* Prev = nullptr;
  for (const MenuItem* Item = Menu.FirstItem; Item != nullptr; Item = Item->Next) {
    EXPECT_EQ(Item->Prev, Prev);
    Prev = Item;
  }
  EXPECT_EQ(Menu.LastItem, Prev);
}

// The six items loaded into both menus by SetUp and loaded again before each dynamic case.
const std::vector<std::string> Six = {"Item 1", "Item 2", "Item 3", "Item 4", "Item 5", "Item 6"};

// A window with a dynamic menu and a fixed menu, four item rows each, the
// six items in each, drawn in the middle of the screen.
class MenuItemsTest : public ControlsTest {
 protected:
  // AddControl returns the entry index: the dynamic menu takes 1 and its two scroll arrows take 2
  // and 3, so the fixed menu lands at 4. The window is centred and drawn last, so it is on the
  // screen and later edits redraw its rows.
  void SetUp() override {
    ControlsTest::SetUp();
    Window = CreateWindow(0, 0, 50, 20, 7, "Items", true, false, false, false);
    ASSERT_GT(Window, 0);
    Dynamic = AddControl(Window, DynamicMenu, DynamicId, 2, 2, 16, 4, "DYNAMIC", false);
    Fixed = AddControl(Window, FixedMenu, FixedId, 24, 2, 16, 4, "FIXED", false);
    ASSERT_EQ(Dynamic, 1);
    ASSERT_EQ(Fixed, 4);  // after the dynamic menu's two arrows
    for (const std::string& Text : Six) {
      AddMenuItem(Window, DynamicMenu, Dynamic, Text);
      AddMenuItem(Window, FixedMenu, Fixed, Text);
    }
    CentreWindow(Window);
    DrawWindow(Window);
  }

  // A reference into the window's control entries; it stays valid only while the window exists.
  ControlRecord& Menu(int16_t Index) const { return WindowAt(Window)->Controls[Index]; }

  // The menu scrolled to Top with Selected picked, as clicks leave it, and drawn.
  void Arrange(int16_t Index, int Top, int Selected) {
    // Positions are 1-based and Top must not exceed the item count, since TopItem steps Top - 1
    // times along Next without a null check. Value is the selected item's row counted from the top
    // row: Top 3, Selected 6 gives 6 - 3 + 1 = 4. Selected 0 leaves no pick and Value 0.
    ControlRecord& M = Menu(Index);
    M.TopItem = M.FirstItem;
    for (int I = 1; I < Top; ++I) M.TopItem = M.TopItem->Next;
    M.SelectedItem = nullptr;
    for (MenuItem* Item = M.FirstItem; Selected > 0 && Item != nullptr; Item = Item->Next)
      if (Position(M, Item) == Selected) M.SelectedItem = Item;
    M.Value = static_cast<int16_t>(Selected > 0 ? Selected - Top + 1 : 0);
    // Redrawn so the screen matches the arranged state before the edit under test.
    DrawControls(Window);
  }

  // The four item rows show Rows (blank past its end), row Lit highlighted.
  void ExpectDrawn(int16_t Index, const std::vector<std::string>& Rows, int Lit) {
    // The pointer is taken off first so that its drawing cannot cover the cells being read.
    TakePointerOff();
    const WindowRecord& W = *WindowAt(Window);
    const ControlRecord& M = Menu(Index);
    for (int Row = 1; Row <= 4; ++Row) {
      // Item rows start two rows below the control's Top, so row 1 is cell row Top + 2; the text
      // starts one column in from Left.
      const int CellRow = M.Top + 1 + Row;
      if (Row <= static_cast<int>(Rows.size())) {
        // The lit row uses the active title colours; the other rows use the window's text colour
        // on its back colour.
        const bool On = Row == Lit;
        EXPECT_EQ(TextMismatches(Window, M.Left + 1, CellRow, Rows[Row - 1],
                                 On ? ActiveTitleTextColour : W.TextColour,
                                 On ? ActiveTitleBarColour : W.BackColour),
                  0)
            << "row " << Row;
      } else {
        // A blank row has no cell in its first six columns drawn in the text colour.
        EXPECT_EQ(ColourInCells(Window, M.Left + 1, CellRow, 6, W.TextColour), 0)
            << "row " << Row << " is not blank";
      }
    }
  }

  WindowHandle Window = 0;
  int16_t DynamicId = 0, FixedId = 0, Dynamic = 0, Fixed = 0;
};

enum class Op { Insert, Remove, Select };

// The state before an edit, the edit, and the state expected after it. Positions are 1-based and 0
// means no item is picked.
struct EditCase {
  const char* Name;
  int Top, Selected;  // before: top row's and selected item's positions
  Op What;
  int16_t At;
  bool Done;
  std::vector<std::string> Items;  // the list after
  int TopAfter, SelectedAfter;
  std::vector<std::string> Rows;  // what the four rows show after
};

// The list after inserting "New" at position 1, at count + 1 = 7, and at 4.
const std::vector<std::string> SixWithNewFirst = {"New",    "Item 1", "Item 2", "Item 3",
                                                  "Item 4", "Item 5", "Item 6"};
const std::vector<std::string> SixWithNewLast = {"Item 1", "Item 2", "Item 3", "Item 4",
                                                 "Item 5", "Item 6", "New"};
const std::vector<std::string> SixWithNewFourth = {"Item 1", "Item 2", "Item 3", "New",
                                                   "Item 4", "Item 5", "Item 6"};

// Worked case: Top 3 with Item 6 picked, then insert at 4, so Item 6 moves to position 7. The rows
// from position 3 show only 3 to 6, so the top row moves to 4 to keep 7 on the last row, and Value
// becomes 7 - 4 + 1 = 4. When top row 6 is removed and nothing follows it, the top row moves back
// to 5.
const EditCase DynamicCases[] = {
    {"insert at 1 shows it on the top row",
     1,
     2,
     Op::Insert,
     1,
     true,
     SixWithNewFirst,
     1,
     3,
     {"New", "Item 1", "Item 2", "Item 3"}},
    {"insert at count + 1 appends",
     1,
     0,
     Op::Insert,
     7,
     true,
     SixWithNewLast,
     1,
     0,
     {"Item 1", "Item 2", "Item 3", "Item 4"}},
    {"insert past the end is refused",
     1,
     2,
     Op::Insert,
     8,
     false,
     Six,
     1,
     2,
     {"Item 1", "Item 2", "Item 3", "Item 4"}},
    {"insert at 0 is refused",
     1,
     2,
     Op::Insert,
     0,
     false,
     Six,
     1,
     2,
     {"Item 1", "Item 2", "Item 3", "Item 4"}},
    {"insert pushing the selected item below the rows scrolls to it",
     3,
     6,
     Op::Insert,
     4,
     true,
     SixWithNewFourth,
     4,
     7,
     {"New", "Item 4", "Item 5", "Item 6"}},
    {"remove the selected item drops the pick",
     1,
     2,
     Op::Remove,
     2,
     true,
     {"Item 1", "Item 3", "Item 4", "Item 5", "Item 6"},
     1,
     0,
     {"Item 1", "Item 3", "Item 4", "Item 5"}},
    {"remove the top visible item: the next one takes the top row",
     3,
     4,
     Op::Remove,
     3,
     true,
     {"Item 1", "Item 2", "Item 4", "Item 5", "Item 6"},
     3,
     3,
     {"Item 4", "Item 5", "Item 6"}},
    {"remove an item above the top row keeps the rows",
     3,
     4,
     Op::Remove,
     1,
     true,
     {"Item 2", "Item 3", "Item 4", "Item 5", "Item 6"},
     2,
     3,
     {"Item 3", "Item 4", "Item 5", "Item 6"}},
    {"remove the last item",
     3,
     6,
     Op::Remove,
     6,
     true,
     {"Item 1", "Item 2", "Item 3", "Item 4", "Item 5"},
     3,
     0,
     {"Item 3", "Item 4", "Item 5"}},
    {"remove the last item when it alone is shown",
     6,
     0,
     Op::Remove,
     6,
     true,
     {"Item 1", "Item 2", "Item 3", "Item 4", "Item 5"},
     5,
     0,
     {"Item 5"}},
    {"remove past the end is refused",
     1,
     0,
     Op::Remove,
     7,
     false,
     Six,
     1,
     0,
     {"Item 1", "Item 2", "Item 3", "Item 4"}},
    {"select beyond the visible rows scrolls down",
     1,
     1,
     Op::Select,
     6,
     true,
     Six,
     3,
     6,
     {"Item 3", "Item 4", "Item 5", "Item 6"}},
    {"select above the top row scrolls up",
     3,
     0,
     Op::Select,
     1,
     true,
     Six,
     1,
     1,
     {"Item 1", "Item 2", "Item 3", "Item 4"}},
    {"select a visible item does not scroll",
     2,
     0,
     Op::Select,
     3,
     true,
     Six,
     2,
     3,
     {"Item 2", "Item 3", "Item 4", "Item 5"}},
    {"select 0 drops the pick",
     2,
     3,
     Op::Select,
     0,
     true,
     Six,
     2,
     0,
     {"Item 2", "Item 3", "Item 4", "Item 5"}},
    {"select past the end is refused",
     2,
     3,
     Op::Select,
     7,
     false,
     Six,
     2,
     3,
     {"Item 2", "Item 3", "Item 4", "Item 5"}},
};

TEST_F(MenuItemsTest, EditsOfADynamicMenuKeepTopSelectionAndRowsInStep) {
  for (const EditCase& C : DynamicCases) {
    SCOPED_TRACE(C.Name);
    // Each case starts again from the six items, whatever the case before left behind.
    ClearMenuItems(Window, Dynamic);
    for (const std::string& Text : Six) AddMenuItem(Window, DynamicMenu, Dynamic, Text);
    Arrange(Dynamic, C.Top, C.Selected);
    bool Done = false;
    switch (C.What) {
      case Op::Insert:
        Done = InsertMenuItem(Window, Dynamic, C.At, "New");
        break;
      case Op::Remove:
        Done = RemoveMenuItem(Window, Dynamic, C.At);
        break;
      case Op::Select:
        Done = SelectMenuItem(Window, Dynamic, C.At);
        break;
    }
    // A refused edit must leave the list, top row, selection and rows as Arrange left them.
    EXPECT_EQ(Done, C.Done);
    const ControlRecord& M = Menu(Dynamic);
    EXPECT_EQ(Texts(M), C.Items);
    ExpectLinked(M);
    EXPECT_EQ(MenuItemCount(Window, Dynamic), static_cast<int16_t>(C.Items.size()));
    EXPECT_EQ(Position(M, M.TopItem), C.TopAfter);
    EXPECT_EQ(SelectedMenuItem(Window, Dynamic), C.SelectedAfter);
    // The selected item's row on the screen, 0 with no pick: SelectedAfter 6 with TopAfter 3 gives
    // 4.
    const int Row = C.SelectedAfter > 0 ? C.SelectedAfter - C.TopAfter + 1 : 0;
    EXPECT_EQ(M.Value, Row);
    // What a program reads back through the older call agrees.
    int16_t Value = -1;
    std::string Text;
    // GetMenuChoice is expected to return true only while an item is picked.
    EXPECT_EQ(GetMenuChoice(Window, DynamicMenu, Dynamic, Value, Text), C.SelectedAfter > 0);
    EXPECT_EQ(Value, Row);
    ExpectDrawn(Dynamic, C.Rows, Row);
  }
}

TEST_F(MenuItemsTest, EmptyMenuRefusesRemoveAndSelectAndTakesAFirstItem) {
  // Select 0 only drops the pick, so it succeeds on an empty menu, while removing 0 or 1 and
  // selecting 1 are refused.
  ClearMenuItems(Window, Dynamic);
  DrawControls(Window);
  EXPECT_EQ(MenuItemCount(Window, Dynamic), 0);
  EXPECT_FALSE(RemoveMenuItem(Window, Dynamic, 1));
  EXPECT_FALSE(RemoveMenuItem(Window, Dynamic, 0));
  EXPECT_FALSE(SelectMenuItem(Window, Dynamic, 1));
  EXPECT_TRUE(SelectMenuItem(Window, Dynamic, 0));
  EXPECT_EQ(SelectedMenuItem(Window, Dynamic), 0);
  ExpectDrawn(Dynamic, {}, 0);

  // With no items, count + 1 is 1, so insert at 2 is past the end.
  EXPECT_FALSE(InsertMenuItem(Window, Dynamic, 2, "Only"));
  ASSERT_TRUE(InsertMenuItem(Window, Dynamic, 1, "Only"));
  const ControlRecord& M = Menu(Dynamic);
  // A single item is at once the first, top and last item, and inserting it picks nothing.
  EXPECT_EQ(M.FirstItem, M.TopItem);
  EXPECT_EQ(M.FirstItem, M.LastItem);
  EXPECT_EQ(SelectedMenuItem(Window, Dynamic), 0);
  EXPECT_EQ(M.Value, 0);
  ExpectDrawn(Dynamic, {"Only"}, 0);

  ASSERT_TRUE(SelectMenuItem(Window, Dynamic, 1));
  // Removing the only item, while it is picked, must clear all four pointers and Value.
  ASSERT_TRUE(RemoveMenuItem(Window, Dynamic, 1));
  EXPECT_EQ(M.FirstItem, nullptr);
  EXPECT_EQ(M.TopItem, nullptr);
  EXPECT_EQ(M.LastItem, nullptr);
  EXPECT_EQ(M.SelectedItem, nullptr);
  EXPECT_EQ(M.Value, 0);
  ExpectDrawn(Dynamic, {}, 0);
}

TEST_F(MenuItemsTest, FixedMenuSelectsWithoutScrolling) {
  // In a fixed menu Value is the item's own position, not a row counted from the top: picking 6
  // gives Value 6 while TopItem stays on the first item.
  ASSERT_TRUE(SelectMenuItem(Window, Fixed, 6));
  const ControlRecord& M = Menu(Fixed);
  EXPECT_EQ(M.TopItem, M.FirstItem);
  EXPECT_EQ(M.Value, 6);
  EXPECT_EQ(SelectedMenuItem(Window, Fixed), 6);
  ASSERT_TRUE(SelectMenuItem(Window, Fixed, 2));
  ExpectDrawn(Fixed, {"Item 1", "Item 2", "Item 3", "Item 4"}, 2);
  // The insert above the pick shifts the pick from 2 to 3, and the rows show the new first four.
  ASSERT_TRUE(InsertMenuItem(Window, Fixed, 1, "New"));
  EXPECT_EQ(M.TopItem, M.FirstItem);
  EXPECT_EQ(SelectedMenuItem(Window, Fixed), 3);
  ExpectDrawn(Fixed, {"New", "Item 1", "Item 2", "Item 3"}, 3);
}

TEST_F(MenuItemsTest, ItemTextIsCutToSixtyCharacters) {
  // 80 characters are passed in; only the first 60 are kept.
  ASSERT_TRUE(InsertMenuItem(Window, Fixed, 1, std::string(80, 'x')));
  EXPECT_EQ(Menu(Fixed).FirstItem->Text, std::string(60, 'x'));
}

TEST_F(MenuItemsTest, WhatIsNoMenuIsRefused) {
  int16_t ButtonId = 0;
  const int16_t Button = AddControl(Window, CaptionButton, ButtonId, 2, 12, 6, 1, "GO", false);
  ASSERT_GT(Button, 0);
  struct Case {
    const char* Name;
    WindowHandle Window;
    int16_t Menu;
  };
  // Slot 9 holds no window, entry 2 is one of the dynamic menu's scroll arrows, entry 20 is
  // unused, and Button is not a menu; every call on them must be refused.
  const Case Cases[] = {
      {"no window", 0, 1},           {"negative window", -1, 1},       {"empty slot", 9, 1},
      {"control 0", Window, 0},      {"negative control", Window, -1}, {"unused entry", Window, 20},
      {"a scroll arrow", Window, 2}, {"a button", Window, Button}};
  // Taken before the calls, to check that none of the refused calls draws anything.
  const std::vector<uint8_t> Before = Snapshot();
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_FALSE(InsertMenuItem(C.Window, C.Menu, 1, "x"));
    EXPECT_FALSE(RemoveMenuItem(C.Window, C.Menu, 1));
    EXPECT_FALSE(SelectMenuItem(C.Window, C.Menu, 0));
    EXPECT_EQ(SelectedMenuItem(C.Window, C.Menu), 0);
    EXPECT_EQ(MenuItemCount(C.Window, C.Menu), 0);
  }
  // The dynamic menu's items must be unchanged after every refused call.
  EXPECT_EQ(Texts(Menu(Dynamic)), Six);
  EXPECT_TRUE(Changed(Before, Snapshot()).empty());
}

// A window that is not on the screen changes, but nothing is drawn: before
// its first drawing, and after it was erased.
TEST_F(MenuItemsTest, ChangesDrawOnlyWhileTheWindowIsOnTheScreen) {
  // Created but not drawn, so the window is not on the screen yet.
  WindowHandle Hidden = CreateWindow(20, 20, 30, 12, 8, "Hidden", true, false, false, false);
  ASSERT_GT(Hidden, 0);
  int16_t Id = 0;
  const int16_t M = AddControl(Hidden, DynamicMenu, Id, 2, 2, 12, 4, "LIST", false);
  // The pointer is taken off before each snapshot so that it cannot show up as a change.
  TakePointerOff();
  std::vector<uint8_t> Before = Snapshot();
  ASSERT_TRUE(InsertMenuItem(Hidden, M, 1, "one"));
  ASSERT_TRUE(SelectMenuItem(Hidden, M, 1));
  EXPECT_TRUE(Changed(Before, Snapshot()).empty());

  DrawWindow(Hidden);
  TakePointerOff();
  Before = Snapshot();
  ASSERT_TRUE(InsertMenuItem(Hidden, M, 2, "two"));
  EXPECT_FALSE(Changed(Before, Snapshot()).empty());

  EraseWindow(Hidden);
  TakePointerOff();
  Before = Snapshot();
  ASSERT_TRUE(RemoveMenuItem(Hidden, M, 1));
  EXPECT_TRUE(Changed(Before, Snapshot()).empty());
  // The list still changed while erased: one of the two items is left.
  EXPECT_EQ(MenuItemCount(Hidden, M), 1);
}

}  // namespace
}  // namespace dravo::testing
