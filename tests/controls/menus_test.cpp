// Menus: picking rows by click, the item area's edges, scrolling a dynamic
// menu with its arrows, marking in a multi-select menu, emptying and
// refilling, and drawing past the frame.
#include "dravo/controls/menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_pixels.h"
#include "controls_fixture.h"
#include "dravo/windows/window_close.h"

namespace dravo::testing {
namespace {

class MenusTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    OpenHelpWindow();
  }
  const ControlRecord& Menu(int16_t Index) const { return WindowAt(Help)->Controls[Index]; }
  // The script that clicks at pixel Y of the screen in the menu's second column.
  static std::string ClickInMenuAt(WindowHandle Window, int16_t Index, int Y) {
    const int X = CellX(Window, WindowAt(Window)->Controls[Index].Left + 1) + 4;
    return "move " + std::to_string(X) + " " + std::to_string(Y) + "\nclick\n";
  }
  // Expects the menu's rows from TopItem on to show Texts, the rows in
  // Highlighted (1 = first item row) in the highlight colours.
  static void ExpectRows(WindowHandle Window, int16_t Index, const std::vector<std::string>& Texts,
                         const std::vector<int>& Highlighted) {
    const WindowRecord& W = *WindowAt(Window);
    const ControlRecord& M = W.Controls[Index];
    for (size_t I = 0; I < Texts.size(); ++I) {
      const int Row = static_cast<int>(I) + 1;
      bool Lit = false;
      for (int H : Highlighted) Lit |= H == Row;
      EXPECT_EQ(TextMismatches(Window, M.Left + 1, M.Top + 1 + Row, Texts[I],
                               Lit ? ActiveTitleTextColour : W.TextColour,
                               Lit ? ActiveTitleBarColour : W.BackColour),
                0)
          << "row " << Row << " " << Texts[I];
    }
  }
  // The pick as GetMenuChoice and GetControlData report it.
  static void ExpectChoice(WindowHandle Window, int16_t Kind, int16_t Id, bool Picked, int16_t Row,
                           const std::string& Text) {
    int16_t Value = -1;
    std::string Got = "old";
    EXPECT_EQ(GetMenuChoice(Window, Kind, Id, Value, Got), Picked);
    EXPECT_EQ(Value, Row);
    EXPECT_EQ(Got, Text);
    std::string MenuText = "old";
    ASSERT_TRUE(GetControlData(Window, Kind, Id, Value, MenuText));
    EXPECT_EQ(Value, Row);
    EXPECT_EQ(MenuText, "");
  }
};

const std::vector<std::string> FixedItems = {"Option One", "Option Two", "Option Three",
                                             "Option Four"};

TEST_F(MenusTest, ClickOnAFixedMenuRowPicksAndHighlightsThatItem) {
  for (int Row = 1; Row <= 4; ++Row) {
    SCOPED_TRACE(Row);
    ClickThrough(ClickCell(Help, 4, Menu(Fixed).Top + 1 + Row));
    EXPECT_TRUE(ControlWasClicked(Help, Fixed));
    ExpectChoice(Help, FixedMenu, Fixed, true, static_cast<int16_t>(Row), FixedItems[Row - 1]);
    TakePointerOff();
    ExpectRows(Help, Fixed, FixedItems, {Row});
  }
}

// Rows are CH pixels apart from the first item row's top (Y0) on, less
// the three lines above it; each row's last line already counts as the
// next row; the rows stop at the menu's last row, the area at its bottom
// frame less two lines.
TEST_F(MenusTest, ItemAreaEdgesAndRowBoundaries) {
  struct Case {
    int Offset;   // from Y0
    int16_t Row;  // 0: outside the item area, nothing picked
  };
  static const Case Cases[] = {{-4, 0}, {-3, 1}, {0, 1},  {6, 1},  {7, 2}, {14, 2},
                               {15, 3}, {22, 3}, {23, 4}, {30, 4}, {31, 0}};
  ASSERT_EQ(CharHeight, 8);
  const int Y0 = CellY(Help, Menu(Fixed).Top + 2);
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Offset);
    ControlRecord& M = WindowAt(Help)->Controls[Fixed];
    M.Value = 0;
    M.SelectedItem = nullptr;
    ClickThrough(ClickInMenuAt(Help, Fixed, Y0 + C.Offset));
    EXPECT_TRUE(ControlWasClicked(Help, Fixed));
    ExpectChoice(Help, FixedMenu, Fixed, C.Row != 0, C.Row,
                 C.Row != 0 ? FixedItems[C.Row - 1] : "");
  }
}

TEST_F(MenusTest, ClickInTheTitleBandKeepsThePick) {
  ClickThrough(ClickCell(Help, 4, Menu(Fixed).Top + 3));
  ExpectChoice(Help, FixedMenu, Fixed, true, 2, "Option Two");
  for (int Row : {Menu(Fixed).Top + 0, Menu(Fixed).Top + 1}) {
    SCOPED_TRACE(Row);
    ClickThrough(ClickCell(Help, 8, Row));
    EXPECT_TRUE(ControlWasClicked(Help, Fixed));
    ExpectChoice(Help, FixedMenu, Fixed, true, 2, "Option Two");
  }
}

TEST_F(MenusTest, ScrollMovesTheTopItemOnePageLessOneRow) {
  // 8 items, 4 rows: down 1, 4, 7, 8, 8, then up 5, 2, 1.
  struct Case {
    bool Up;
    int Top;
  };
  static const Case Cases[] = {{false, 4}, {false, 7}, {false, 8}, {false, 8},
                               {true, 5},  {true, 2},  {true, 1},  {true, 1}};
  ASSERT_EQ(Position(Menu(Dynamic), Menu(Dynamic).TopItem), 1);
  for (const Case& C : Cases) {
    SCOPED_TRACE(::testing::Message() << (C.Up ? "up to " : "down to ") << C.Top);
    ScrollMenu(Help, Dynamic, C.Up);
    EXPECT_EQ(Position(Menu(Dynamic), Menu(Dynamic).TopItem), C.Top);
  }
}

TEST_F(MenusTest, ArrowsScrollTheDynamicMenuAndDropThePick) {
  const ControlRecord& M = Menu(Dynamic);
  const int ArrowColumn = M.Right - 1;
  ClickThrough(ClickCell(Help, 27, M.Top + 3));
  ExpectChoice(Help, DynamicMenu, Dynamic, true, 2, "Option Two");

  // Up at the top moves nothing, yet the pick is gone.
  ClickThrough(ClickCell(Help, ArrowColumn, M.Top + 2));
  EXPECT_TRUE(ControlWasClicked(Help, Dynamic + 1));
  EXPECT_EQ(Position(M, M.TopItem), 1);
  ExpectChoice(Help, DynamicMenu, Dynamic, false, 0, "");
  TakePointerOff();
  ExpectRows(Help, Dynamic, {"Option One", "Option Two", "Option Three", "Option Four"}, {});

  ClickThrough(ClickCell(Help, ArrowColumn, M.Bottom - 1));
  EXPECT_TRUE(ControlWasClicked(Help, Dynamic + 2));
  EXPECT_EQ(Position(M, M.TopItem), 4);
  ExpectChoice(Help, DynamicMenu, Dynamic, false, 0, "");
  TakePointerOff();
  ExpectRows(Help, Dynamic, {"Option Four", "Option Five", "Option Six", "Option Seven"}, {});
  // The rows were cleared before: nothing is left of longer texts shown there.
  const int Shown[] = {11, 11, 10, 12};  // lengths of items 4 to 7
  for (int Row = 0; Row < 4; ++Row)
    EXPECT_EQ(ColourInCells(Help, M.Left + 1 + Shown[Row], M.Top + 2 + Row,
                            M.Right - M.Left - 3 - Shown[Row], WindowAt(Help)->TextColour),
              0)
        << "row " << Row + 1;

  // The first row now picks item 4, as row 1.
  ClickThrough(ClickCell(Help, 27, M.Top + 2));
  ExpectChoice(Help, DynamicMenu, Dynamic, true, 1, "Option Four");
  TakePointerOff();
  ExpectRows(Help, Dynamic, {"Option Four", "Option Five", "Option Six", "Option Seven"}, {1});
}

TEST_F(MenusTest, ScrollingAnEmptyDynamicMenuClearsItsRows) {
  ClearMenuItems(Help, Dynamic);
  ScrollMenu(Help, Dynamic, false);
  const ControlRecord& M = Menu(Dynamic);
  EXPECT_EQ(M.TopItem, nullptr);
  ExpectChoice(Help, DynamicMenu, Dynamic, false, 0, "");
  // From column Left + 1 to the start of column Right - 2, the item rows.
  const PixelBox Rows = CellsBox(Help, M.Left + 1, M.Top + 2, M.Right - 3 - M.Left);
  const int Bottom = Rows.Top + 4 * CharHeight - 1;
  EXPECT_EQ(CountColour(Rows.Left, Rows.Top, Rows.Right, Bottom, WindowAt(Help)->BackColour),
            (Rows.Right - Rows.Left + 1) * (Bottom - Rows.Top + 1));
}

TEST_F(MenusTest, ArrowWhoseIdNamesNoDynamicMenuScrollsNothing) {
  ClickThrough(ClickCell(Help, 4, Menu(Fixed).Top + 3));
  ExpectChoice(Help, FixedMenu, Fixed, true, 2, "Option Two");
  TakePointerOff();
  ScrollMenu(Help, Dynamic, false);  // dynamic menu's top at item 4
  struct Case {
    const char* Name;
    int16_t Id;
  };
  const Case Cases[] = {{"a fixed menu", Fixed},
                        {"a button", Ok},
                        {"none", 0},
                        {"past the last", 99},
                        {"negative", -3}};
  int16_t Column = 50;
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    for (int16_t Kind : {ScrollUpArrow, ScrollDownArrow}) {
      int16_t Id = C.Id;
      AddControl(Help, Kind, Id, Column, 5, 1, 1, "", true);
      ASSERT_EQ(Id, C.Id);  // an arrow's variable is never written
      const std::vector<uint8_t> Before = Snapshot();
      ClickThrough(ClickCell(Help, Column, 5));
      EXPECT_EQ(HitControlKind, Kind);
      EXPECT_EQ(HitControlId, C.Id);
      TakePointerOff();
      EXPECT_TRUE(Changed(Before, Snapshot()).empty());
      ExpectChoice(Help, FixedMenu, Fixed, true, 2, "Option Two");
      EXPECT_EQ(Position(Menu(Fixed), Menu(Fixed).TopItem), 1);
      EXPECT_EQ(Position(Menu(Dynamic), Menu(Dynamic).TopItem), 4);
      Column = static_cast<int16_t>(Column + 3);
    }
  }
}

// Fixed and multi-select menus draw every item, past the frame if need be;
// a dynamic menu only as many as it has rows (at least four).
TEST_F(MenusTest, DrawnRowsByKind) {
  const std::vector<std::string> Six = {"one", "two", "three", "four", "five", "six"};
  struct Case {
    int16_t Kind;
    size_t Drawn;
  };
  for (const Case& C : {Case{FixedMenu, 6}, Case{MultiSelectMenu, 6}, Case{DynamicMenu, 4}}) {
    SCOPED_TRACE(C.Kind);
    WindowHandle Window = CreateWindow(0, 0, 30, 20, 2, "Rows", true, false, false, false);
    ASSERT_GT(Window, 0);
    int16_t Id = 0;
    AddControl(Window, C.Kind, Id, 3, 2, 12, 2, "ROWS", false);
    for (const std::string& Text : Six) AddMenuItem(Window, C.Kind, Id, Text);
    CentreWindow(Window);
    DrawWindow(Window);
    const std::vector<std::string> Shown(Six.begin(), Six.begin() + static_cast<long>(C.Drawn));
    ExpectRows(Window, Id, Shown, {});
    const int FirstUnshown = 2 + 2 + static_cast<int>(C.Drawn);
    EXPECT_EQ(ColourInCells(Window, 4, FirstUnshown, 6, WindowAt(Window)->TextColour), 0);
    CloseWindow(Window);
  }
}

TEST_F(MenusTest, MultiSelectClicksMarkAndUnmarkItems) {
  WindowHandle Window = CreateWindow(0, 0, 30, 16, 3, "Marks", true, false, false, false);
  ASSERT_GT(Window, 0);
  int16_t Multi = 0;
  AddControl(Window, MultiSelectMenu, Multi, 2, 2, 20, 5, "PICK SOME", false);
  const std::vector<std::string> Items = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
  for (const std::string& Text : Items) AddMenuItem(Window, MultiSelectMenu, Multi, Text);
  CentreWindow(Window);
  DrawWindow(Window);

  struct Case {
    int Row;
    std::vector<int> Marked;
  };
  const Case Cases[] = {{2, {2}}, {4, {2, 4}}, {2, {4}}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Row);
    ClickThrough(ClickCell(Window, 4, 2 + 1 + C.Row));
    EXPECT_TRUE(ControlWasClicked(Window, Multi));
    ExpectChoice(Window, MultiSelectMenu, Multi, true, static_cast<int16_t>(C.Row),
                 Items[static_cast<size_t>(C.Row - 1)]);
    std::vector<MarkedItem> Marked, Expected;
    for (int M : C.Marked) Expected.push_back({M, Items[static_cast<size_t>(M - 1)]});
    EXPECT_TRUE(GetMarkedItems(Window, MultiSelectMenu, Multi, Marked));
    EXPECT_EQ(Marked, Expected);
    // Right after a click on it only the marks are highlighted.
    TakePointerOff();
    ExpectRows(Window, Multi, Items, C.Marked);
  }
  // Drawn after a click elsewhere, the picked row (2) is highlighted too.
  ClickThrough(ClickCell(Window, 28, 14));
  EXPECT_EQ(HitControlKind, 0);
  TakePointerOff();
  DrawMenuItems(Window, Multi, false);
  ExpectRows(Window, Multi, Items, {2, 4});
}

TEST_F(MenusTest, GetMarkedItemsGivesListPlacesAndFailsForUnknownMenus) {
  // Marks in a scrolled menu keep their places in the list, not their rows.
  ControlRecord& M = WindowAt(Help)->Controls[Dynamic];
  M.FirstItem->Next->Next->Next->Next->Marked = true;  // item 5
  M.LastItem->Marked = true;                           // item 8
  ScrollMenu(Help, Dynamic, false);
  std::vector<MarkedItem> Marked = {{9, "stale"}};
  EXPECT_TRUE(GetMarkedItems(Help, DynamicMenu, Dynamic, Marked));
  EXPECT_EQ(Marked, (std::vector<MarkedItem>{{5, "Option Five"}, {8, "Option Eight"}}));

  EXPECT_TRUE(GetMarkedItems(Help, FixedMenu, Fixed, Marked));
  EXPECT_TRUE(Marked.empty());

  struct Case {
    WindowHandle Window;
    int16_t Kind, Id;
  };
  const Case Unknown[] = {{Help, MultiSelectMenu, Fixed},
                          {Help, FixedMenu, Dynamic},
                          {Help, FixedMenu, 40},
                          {2, FixedMenu, Fixed}};
  for (const Case& C : Unknown) {
    SCOPED_TRACE(::testing::Message() << C.Window << " " << C.Kind << " " << C.Id);
    Marked = {{1, "stale"}};
    EXPECT_FALSE(GetMarkedItems(C.Window, C.Kind, C.Id, Marked));
    EXPECT_TRUE(Marked.empty());
  }
}

TEST_F(MenusTest, ClearThenAddGivesAOneItemMenuWithNothingPicked) {
  ClickThrough(ClickCell(Help, 4, Menu(Fixed).Top + 4));
  ExpectChoice(Help, FixedMenu, Fixed, true, 3, "Option Three");

  ClearMenuItems(Help, Fixed);
  const ControlRecord& M = Menu(Fixed);
  EXPECT_EQ(M.FirstItem, nullptr);
  EXPECT_EQ(M.LastItem, nullptr);
  EXPECT_EQ(M.TopItem, nullptr);
  // The row stays until the next item is added; the choice is gone.
  int16_t Value = -1;
  std::string Text = "old";
  EXPECT_FALSE(GetMenuChoice(Help, FixedMenu, Fixed, Value, Text));
  EXPECT_EQ(Value, 0);
  EXPECT_EQ(Text, "");
  ASSERT_TRUE(GetControlData(Help, FixedMenu, Fixed, Value, Text));
  EXPECT_EQ(Value, 3);
  TakePointerOff();
  SetClientViewport(Help);
  DrawMenu(Help, Fixed, false);
  SetScreenViewport();
  EXPECT_EQ(ColourInCells(Help, M.Left + 1, M.Top + 2, 14, WindowAt(Help)->TextColour), 0);

  AddMenuItem(Help, FixedMenu, Fixed, "Only");
  EXPECT_EQ(M.Value, 0);
  EXPECT_EQ(M.FirstItem, M.LastItem);
  EXPECT_EQ(M.TopItem, M.FirstItem);
  ExpectChoice(Help, FixedMenu, Fixed, false, 0, "");

  ClickThrough(ClickCell(Help, 4, M.Top + 2));
  ExpectChoice(Help, FixedMenu, Fixed, true, 1, "Only");
  // A click below the last item picks nothing and takes the highlight off.
  ClickThrough(ClickCell(Help, 4, M.Top + 3));
  EXPECT_TRUE(ControlWasClicked(Help, Fixed));
  ExpectChoice(Help, FixedMenu, Fixed, false, 0, "");
  TakePointerOff();
  ExpectRows(Help, Fixed, {"Only"}, {});
}

TEST_F(MenusTest, AddMenuItemCutsTextAndIgnoresUnknownMenus) {
  const std::string Long(75, 'q');
  AddMenuItem(Help, FixedMenu, Fixed, Long);
  EXPECT_EQ(Menu(Fixed).LastItem->Text, Long.substr(0, 60));
  EXPECT_EQ(Menu(Fixed).LastItem->Prev->Text, "Option Four");
  EXPECT_FALSE(Menu(Fixed).LastItem->Marked);

  const MenuItem* FixedLast = Menu(Fixed).LastItem;
  const MenuItem* DynamicLast = Menu(Dynamic).LastItem;
  AddMenuItem(Help, DynamicMenu, Fixed, "lost");
  AddMenuItem(Help, FixedMenu, Dynamic, "lost");
  AddMenuItem(Help, MultiSelectMenu, Fixed, "lost");
  AddMenuItem(Help, FixedMenu, 30, "lost");
  EXPECT_EQ(Menu(Fixed).LastItem, FixedLast);
  EXPECT_EQ(Menu(Dynamic).LastItem, DynamicLast);
  EXPECT_EQ(Menu(Ok).FirstItem, nullptr);
  int16_t Value = 7;
  std::string Text = "old";
  EXPECT_FALSE(GetMenuChoice(Help, MultiSelectMenu, Fixed, Value, Text));
  EXPECT_EQ(Value, 0);
  EXPECT_EQ(Text, "");
}

TEST_F(MenusTest, DynamicMenuWithoutArrowsStillPicksRows) {
  WindowHandle Window = CreateWindow(0, 0, 30, 16, 4, "Late", true, false, false, false);
  ASSERT_GT(Window, 0);
  for (int I = 1; I < 25; ++I) {
    int16_t Id = 0;
    AddControl(Window, HotArea, Id, 28, 14, 1, 1, "", false);
  }
  int16_t Late = 0;
  AddControl(Window, DynamicMenu, Late, 2, 2, 15, 4, "LATE", false);
  ASSERT_EQ(Late, 25);
  for (const char* Text : {"a", "b", "c", "d", "e", "f"})
    AddMenuItem(Window, DynamicMenu, Late, Text);
  CentreWindow(Window);
  DrawWindow(Window);
  ClickThrough(ClickCell(Window, 4, 2 + 2 + 2));
  EXPECT_TRUE(ControlWasClicked(Window, Late));
  ExpectChoice(Window, DynamicMenu, Late, true, 3, "c");
}

}  // namespace
}  // namespace dravo::testing
