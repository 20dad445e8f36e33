// The move buffer changed on disk between the save of a window's client area
// and its restore (cut short, altered, replaced by a link): the restore puts
// back only whole blocks that match, never draws outside the client area,
// never follows the link, and says it failed.
#include <filesystem>
#include <fstream>
#include <functional>

#include "swap_fixture.h"
#include "dravo/windows/window_move.h"

namespace dravo::testing {
namespace {

namespace fs = std::filesystem;

using MoveBufferTamper = SwapFileTest;

struct TamperCase {
  const char* Name;
  // Changes the saved move buffer (its bytes given) at Path.
  std::function<void(const fs::path& Path, std::string Bytes, const fs::path& Outside)> Tamper;
  bool Whole = false;  // every block the restore needs is still there, unchanged
};

void Write(const fs::path& Path, const std::string& Bytes) {
  std::ofstream(Path, std::ios::binary | std::ios::trunc) << Bytes;
}

const TamperCase TamperCases[] = {
    {"emptied", [](const fs::path& P, std::string, const fs::path&) { Write(P, ""); }},
    {"cut inside the first block's header",
     [](const fs::path& P, std::string B, const fs::path&) { Write(P, B.substr(0, 3)); }},
    {"cut inside a block", [](const fs::path& P, std::string B,
                              const fs::path&) { Write(P, B.substr(0, B.size() / 2)); }},
    {"headers claim the largest strip",
     [](const fs::path& P, std::string B, const fs::path&) {
       for (size_t At = 0; At + 4 <= B.size(); At += 977) B.replace(At, 4, "\xFF\xFF\xFF\xFF");
       Write(P, B);
     }},
    {"every byte altered",
     [](const fs::path& P, std::string B, const fs::path&) {
       for (char& C : B) C = static_cast<char>(~C);
       Write(P, B);
     }},
    {"grown far past its size",
     [](const fs::path& P, std::string B, const fs::path&) {
       Write(P, B + std::string(1 << 20, '\x7F'));
     },
     true},
    {"a link to a buffer of other contents",
     [](const fs::path& P, std::string B, const fs::path& Outside) {
       for (size_t At = 4; At < B.size(); ++At) B[At] = static_cast<char>(B[At] ^ 0x5A);
       Write(Outside, B);
       fs::remove(P);
       fs::create_symlink(Outside, P);
     }},
    {"a directory",
     [](const fs::path& P, std::string, const fs::path&) {
       fs::remove(P);
       fs::create_directory(P);
     }},
};

TEST_F(MoveBufferTamper, RestoreNeverReadsOrDrawsPastWhatIsThere) {
  for (const TamperCase& C : TamperCases) {
    SCOPED_TRACE(C.Name);
    WindowHandle H = PutWindow(1, 100, 100, 30, 6);
    PaintPattern();
    ASSERT_TRUE(SaveWindowContents(H, MoveBufferName()));
    const fs::path Buffer = HostFile("drvocpwn.win");
    const std::string Saved = FileBytes("drvocpwn.win");
    ASSERT_FALSE(Saved.empty());
    const fs::path Outside =
        fs::path(Drive).parent_path() / (fs::path(Drive).filename().string() + "-o");
    C.Tamper(Buffer, Saved, Outside);
    const std::string OutsideBefore =
        fs::exists(Outside) ? std::string(fs::file_size(Outside), '\0') : std::string();

    Scribble(0, 0, 799, 599, 3);
    const bool Restored = RestoreWindowContents(H, MoveBufferName());
    const std::vector<uint8_t> After = Snapshot();
    // The client area is (107, 123) to (107 + 240, 123 + 48); nothing else moves.
    size_t DrawnOutside = 0;
    for (int Y = 0; Y < 600; ++Y)
      for (int X = 0; X < 800; ++X) {
        const bool InClient = X >= 107 && X <= 107 + 240 && Y >= 123 && Y <= 123 + 48;
        if (!InClient) DrawnOutside += After[Y * 800 + X] != 3;
      }
    EXPECT_EQ(DrawnOutside, 0u);
    EXPECT_EQ(Restored, C.Whole);
    if (C.Whole) {
      EXPECT_NE(Pixel(150, 130), 3) << "the client area is back";
    }
    if (fs::exists(Outside)) {
      // Not followed: nothing of the other contents reached the screen.
      EXPECT_EQ(Pixel(150, 130), 3);
      EXPECT_EQ(fs::file_size(Outside), OutsideBefore.size());
      fs::remove(Outside);
    }
    std::error_code Ignored;
    fs::remove_all(Buffer, Ignored);
    WindowTable[1].reset();
    --WindowCount;
  }
}

}  // namespace
}  // namespace dravo::testing
