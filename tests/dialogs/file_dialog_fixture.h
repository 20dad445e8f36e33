// What the save-as and open-file dialog tests share: scratch drives C: and D:,
// script lines that click cells of the dialog, and checks of what a
// screenshot taken while the dialog is open shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls/controls_fixture.h"
#include "dravo/graphics/png_file.h"
#include "dravo/machine/host.h"
#include "dravo/windows/window_close.h"
#include "dravo/windows/window_draw.h"
#include "graphics/font_bitmap.h"
#include "support/scratch_dir.h"

namespace dravo::testing {

constexpr int White = 15;

// A screenshot read back as colour numbers.
struct Shot {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Pixels;
  int At(int X, int Y) const { return Pixels[static_cast<size_t>(Y * Width + X)]; }
};

// Pixels from screen pixel (X, Y) on that do not show Text in the default
// font: glyph pixels in Ink, the rest in Paper.
inline int TextMismatches(const Shot& S, int X, int Y, const std::string& Text, int Ink,
                          int Paper) {
  int Count = 0;
  for (size_t I = 0; I < Text.size(); ++I) {
    const uint8_t* Glyph = platform::FontBitmap8x8[static_cast<unsigned char>(Text[I])];
    for (int Row = 0; Row < 8; ++Row)
      for (int Column = 0; Column < 8; ++Column) {
        const bool IsInk = (Glyph[Row] >> (7 - Column)) & 1;
        Count += S.At(X + static_cast<int>(I) * 8 + Column, Y + Row) != (IsInk ? Ink : Paper);
      }
  }
  return Count;
}

// Pixels on the outline of a rectangle that are not Colour.
inline int OutlineMismatches(const Shot& S, int Left, int Top, int Right, int Bottom, int Colour) {
  int Count = 0;
  for (int X = Left; X <= Right; ++X)
    Count += (S.At(X, Top) != Colour) + (S.At(X, Bottom) != Colour);
  for (int Y = Top + 1; Y < Bottom; ++Y)
    Count += (S.At(Left, Y) != Colour) + (S.At(Right, Y) != Colour);
  return Count;
}

// C: and D: are directories "work" and "data" of a scratch directory, so
// their labels are WORK and DATA. C: holds two plain files, a read-only
// one, a hidden one and a directory DOCS (with a file and a directory
// INNER); D: holds one file.
class FileDialogTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Scratch = MakeScratchDir("dravo-dialog");
    ASSERT_FALSE(Scratch.empty());
    Work = Scratch / "work";
    Data = Scratch / "data";
    std::filesystem::create_directories(Work / "docs" / "inner");
    std::filesystem::create_directory(Data);
    for (const char* Name : {"notes.txt", "report.txt", "locked.txt", ".hidden"})
      std::ofstream(Work / Name) << "x";
    std::filesystem::permissions(Work / "locked.txt", std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::group_read |
                                                          std::filesystem::perms::others_read);
    std::ofstream(Work / "docs" / "inside.txt") << "x";
    std::ofstream(Data / "alpha.txt") << "x";
    platform::Machine().Drives['C'] = Work.string();
    platform::Machine().Drives['D'] = Data.string();
    Host->SetShotsDirectory((Scratch / "shots").string());
  }
  void TearDown() override {
    ControlsTest::TearDown();
    std::error_code Ignored;
    std::filesystem::remove_all(Scratch, Ignored);
  }

  // Script lines that click the middle of cell (Column, Row) of the dialog.
  std::string Click(int Column, int Row) const {
    return "move " + std::to_string(X + ClientOffsetX + (Column - 1) * 8 + 4) + " " +
           std::to_string(Y + ClientOffsetY + (Row - 1) * 8 + 4) + "\nclick\n";
  }
  std::string ClickOk() const { return Click(34, 18); }
  std::string ClickCancel() const { return Click(5, 18); }
  std::string ClickCloseBox() const {
    return "move " + std::to_string(X + 7) + " " + std::to_string(Y + 8) + "\nclick\n";
  }
  // Item rows 1.. of the entry list and the drive list.
  std::string ClickEntry(int Item) const { return Click(5, 6 + Item); }
  std::string ClickDrive(int Item) const { return Click(25, 10 + Item); }
  // Takes the pointer out of the way, then a screenshot.
  static std::string TakeShot() { return "move 700 500\nwait 2\nshot dialog\n"; }

  // Where a dialog centred on the screen stands.
  void UseCentredPlace() {
    WindowHandle Probe = CreateWindow(10, 10, 39, 19, 1, "", true, true, false, false);
    CentreWindow(Probe);
    X = WindowAt(Probe)->X;
    Y = WindowAt(Probe)->Y;
    FreeWindow(Probe);
  }

  Shot LastShot() const {
    Shot S;
    std::string Error;
    if (Host->ShotsWritten().empty()) {
      ADD_FAILURE() << "no screenshot was taken";
      S.Width = S.Height = 1;
      S.Pixels.assign(1, 0);
      return S;
    }
    EXPECT_TRUE(
        platform::ReadPalettePng(Host->ShotsWritten().back(), S.Width, S.Height, S.Pixels, Error))
        << Error;
    return S;
  }
  // Pixels of cells (Column.., Row) of the dialog not showing Text in the
  // window's text colours.
  int CellTextMismatches(const Shot& S, int Column, int Row, const std::string& Text) const {
    return TextMismatches(S, X + ClientOffsetX + (Column - 1) * 8, Y + ClientOffsetY + (Row - 1) * 8, Text,
                          WindowTemplate.TextColour, WindowTemplate.BackColour);
  }
  // The item rows of a dynamic menu at (Left, Top) show Items, then nothing;
  // the item of row Picked (1..) in the highlight colours.
  void ExpectMenuRows(const Shot& S, int Left, int Top, int Rows,
                      const std::vector<std::string>& Items, int Picked = 0) const {
    const int OriginX = X + ClientOffsetX, OriginY = Y + ClientOffsetY;
    for (int Row = 1; Row <= Rows; ++Row) {
      const std::string Text = Row <= static_cast<int>(Items.size()) ? Items[Row - 1] : "";
      const int CellX = OriginX + Left * 8, CellY = OriginY + (Top + Row) * 8;
      const bool Highlit = Row == Picked;
      EXPECT_EQ(TextMismatches(S, CellX, CellY, Text,
                               Highlit ? ActiveTitleTextColour : WindowTemplate.TextColour,
                               Highlit ? ActiveTitleBarColour : WindowTemplate.BackColour),
                0)
          << "row " << Row << " should show \"" << Text << "\"";
      const std::string Rest(12 - Text.size(), ' ');
      EXPECT_EQ(TextMismatches(S, CellX + static_cast<int>(Text.size()) * 8, CellY, Rest,
                               WindowTemplate.TextColour, WindowTemplate.BackColour),
                0)
          << "row " << Row << " should end after \"" << Text << "\"";
    }
  }
  void ExpectEntries(const Shot& S, const std::vector<std::string>& Items, int Picked = 0) const {
    ExpectMenuRows(S, 2, 5, 8, Items, Picked);
  }
  void ExpectDrives(const Shot& S, const std::vector<std::string>& Items, int Picked = 0) const {
    ExpectMenuRows(S, 22, 9, 4, Items, Picked);
  }
  // The title, centred in the active title bar beside the close box.
  int TitleMismatches(const Shot& S, const std::string& Title) const {
    const int Centre = X + (40 * 8 + 6) / 2 + 9;
    return TextMismatches(S, Centre - static_cast<int>(Title.size()) * 4, Y + 6, Title,
                          ActiveTitleTextColour, ActiveTitleBarColour);
  }
  // The mask and the drive, each starting in the first cell of its white frame.
  void ExpectFramedMaskAndDrive(const Shot& S, const std::string& Mask, const std::string& Drive) {
    const int OriginX = X + ClientOffsetX, OriginY = Y + ClientOffsetY;
    EXPECT_EQ(OutlineMismatches(S, OriginX + 222, OriginY + 4, OriginX + 258, OriginY + 16, White),
              0);
    EXPECT_EQ(OutlineMismatches(S, OriginX + 222, OriginY + 28, OriginX + 242, OriginY + 40, White),
              0);
    EXPECT_EQ(CellTextMismatches(S, 29, 2, Mask), 0);
    EXPECT_EQ(CellTextMismatches(S, 29, 5, Drive), 0);
    EXPECT_EQ(CellTextMismatches(S, 22, 2, "MASK :"), 0);
    EXPECT_EQ(CellTextMismatches(S, 22, 5, "DRIVE:"), 0);
  }

  std::filesystem::path Scratch, Work, Data;
  int X = 0, Y = 0;  // where the dialog stands: the first free place on an empty screen
};

}  // namespace dravo::testing
