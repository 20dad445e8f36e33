// The data window: its table on the screen, PRINT through the print page,
// leaving by OK or the close box, and a printer fault given up with CANCEL.
#include "demo/data_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "demo/graphics_data_fixture.h"
#include "dravo/dialogs/print_page.h"
#include "dravo/draw/place_window.h"
#include "dravo/machine/printer.h"

namespace dravo::testing {
namespace {

const std::string Vertical = "\xB3", Horizontal = "\xC4", Cross = "\xC5", TeeUp = "\xC1";

std::string Spaces(int N) {
  return std::string(static_cast<size_t>(N), ' ');
}
std::string Rule(int N) {
  std::string Line;
  for (int I = 0; I < N; ++I) Line += Horizontal;
  return Line;
}
// Widths of the table's columns between separators (the first is 21, the
// last 4 with no separator after it).
constexpr int Widths[] = {21, 13, 9, 5, 5, 5, 5, 5, 4};

// Cells First, then each later column: Fill of its width after Mark.
template <typename Fill>
std::string Ruled(std::string First, const std::string& Mark, Fill&& FillOf) {
  std::string Line = First + FillOf(Widths[0] - static_cast<int>(First.size()));
  for (size_t I = 1; I < std::size(Widths); ++I) Line += Mark + FillOf(Widths[I]);
  return Line;
}

// The printed page: 25 lines of 80 characters, each ended by CR LF.
std::string ExpectedPage() {
  std::vector<std::string> Lines(26, Spaces(80));
  Lines[2] = Ruled("TEXT", Vertical, Spaces);
  Lines[3] = Ruled("", Cross, Rule);
  for (int Row = 4; Row <= 14; ++Row) Lines[Row] = Ruled("", Vertical, Spaces);
  Lines[15] = Ruled("OTHER", Vertical, Spaces);
  Lines[16] = Ruled("", TeeUp, Rule);
  Lines[17] = "TOTAL " + Spaces(74);
  Lines[18] = Rule(80);
  std::string Page;
  for (int Line = 1; Line <= 25; ++Line) Page += Lines[Line] + "\r\n";
  return Page;
}

class DataWindowTest : public GraphicsAndDataTest {
 protected:
  void SetUp() override {
    GraphicsAndDataTest::SetUp();
    // Where the window will stand: placed on the empty screen.
    WindowHandle Probe = CreateWindow(10, 10, 80, 25, 123, "DATA WINDOW", true, true, false, false);
    PlaceWindow(Probe);
    CloseBox = CloseBoxRect(*WindowAt(Probe));
    FreeWindow(Probe);
  }
  std::string ClickCloseBox() const {
    return ClickAt((CloseBox.Left + CloseBox.Right) / 2, (CloseBox.Top + CloseBox.Bottom) / 2);
  }

  Rect CloseBox;
  // Screen points on the PRINT and OK buttons.
  const std::string ClickPrint = ClickAt(43, 210), ClickOk = ClickAt(607, 210);
};

TEST_F(DataWindowTest, PrintedPageHoldsTheTableInItsColumns) {
  // The page as the description's widths give it, checked on its own first.
  const std::string Page = ExpectedPage();
  ASSERT_EQ(Page.size(), 25u * 82u);
  EXPECT_EQ(Page.substr(14 * 82, 22), "OTHER" + Spaces(16) + Vertical);
  EXPECT_EQ(Page.substr(16 * 82, 82), "TOTAL " + Spaces(74) + "\r\n");

  Script(ClickPrint + ClickOk);
  ASSERT_FALSE(WaitsAtScriptEnd(RunDataWindow));
  EXPECT_EQ(Printed(), Page);
}

TEST_F(DataWindowTest, DrawsTheTableAtTheTopLeftAndPollsUntilLeft) {
  Script(ClickAt(300, 100) + ClickAt(43, 260));  // clicks beside the buttons
  ASSERT_TRUE(WaitsAtScriptEnd(RunDataWindow));

  ASSERT_EQ(WindowCount, 1);
  const WindowRecord& W = *WindowAt(1);
  EXPECT_EQ(W.X, 0);
  EXPECT_EQ(W.Y, 0);
  EXPECT_EQ(W.Title, "DATA WINDOW");
  EXPECT_TRUE(W.HasCloseBox);
  EXPECT_FALSE(std::filesystem::exists(Printer));

  // Every cell of rows 2 to 18 shows the page's character there.
  const std::string Page = ExpectedPage();
  for (int Row = 2; Row <= 18; ++Row)
    for (int Column = 1; Column <= 80; ++Column) {
      const char Code = Page[static_cast<size_t>((Row - 1) * 82 + Column - 1)];
      // Row 17 is "TOTAL " only; the rest of it is the client area.
      if (Row == 17 && Column > 6) continue;
      EXPECT_TRUE(CellShows(1, Column, Row, Code, W.TextColour, W.BackColour))
          << "cell (" << Column << ", " << Row << ")";
    }

  // PRINT and OK where the screen points of the script find them.
  static const struct {
    int X, Y;
    const char* Caption;
  } Buttons[] = {{43, 210, "PRINT"}, {607, 210, "OK"}};
  for (const auto& B : Buttons) {
    MouseX = static_cast<int16_t>(B.X);
    MouseY = static_cast<int16_t>(B.Y);
    ControlHitTest(1);
    ASSERT_NE(HitControl, 0) << B.Caption;
    EXPECT_EQ(ControlAt(1, HitControl)->Caption, B.Caption);
  }
}

TEST_F(DataWindowTest, PrintTwiceGivesTwoPagesAndLeavesTheScreenAlone) {
  const std::vector<uint8_t> Before = Snapshot();
  Script(MoveTo(43, 210) + "wait 2\nshot drawn\nclick\nwait 2\nshot printed\nclick\nwait 2\n" +
         "shot twice\n" + ClickOk);
  ASSERT_FALSE(WaitsAtScriptEnd(RunDataWindow));
  EXPECT_EQ(Printed(), ExpectedPage() + ExpectedPage());
  EXPECT_EQ(Printed().size(), 4100u);
  const std::vector<uint8_t> Drawn = Shot("drawn");
  EXPECT_EQ(Shot("printed"), Drawn);
  EXPECT_EQ(Shot("twice"), Drawn);
  // OK closed the window and gave the screen back.
  EXPECT_EQ(WindowCount, 0);
  EXPECT_EQ(Snapshot(), Before);
  EXPECT_FALSE(PrintCapture);
}

TEST_F(DataWindowTest, CloseBoxReturnsWithoutPrintingFurther) {
  const std::vector<uint8_t> Before = Snapshot();
  for (bool PrintFirst : {false, true}) {
    SCOPED_TRACE(PrintFirst ? "after PRINT" : "at once");
    std::filesystem::remove(Printer);
    Script((PrintFirst ? ClickPrint : "") + ClickCloseBox());
    ASSERT_FALSE(WaitsAtScriptEnd(RunDataWindow));
    EXPECT_EQ(WindowCount, 0);
    EXPECT_EQ(Snapshot(), Before);
    if (!PrintFirst)
      EXPECT_FALSE(std::filesystem::exists(Printer));
    else
      EXPECT_EQ(Printed(), ExpectedPage());
  }
}

TEST_F(DataWindowTest, CancelOnAPrinterFaultKeepsTheLinesBeforeIt) {
  // Line 3 fails; CANCEL gives up the page. Polling goes on with capture
  // off: a second PRINT prints the whole page, OK closes the window.
  platform::HoldPrinterFaults(2);
  platform::FailPrinterLines(1);
  const std::vector<uint8_t> Before = Snapshot();
  Script(MoveTo(43, 210) + "wait 2\nshot drawn\nclick\n" + ClickErrorDialogButton(22) +
         MoveTo(43, 210) + "wait 2\nshot cancelled\n" + ClickPrint + ClickOk);
  ASSERT_FALSE(WaitsAtScriptEnd(RunDataWindow));
  const std::string Page = ExpectedPage();
  EXPECT_EQ(Printed(), Page.substr(0, 2 * 82) + Page);
  EXPECT_EQ(Shot("cancelled"), Shot("drawn"));
  EXPECT_EQ(WindowCount, 0);
  EXPECT_EQ(Snapshot(), Before);
}

}  // namespace
}  // namespace dravo::testing
