// Palette PNG files: a round trip keeps every index and the palette, and
// failures say why without crashing.
#include "dravo/graphics/png_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dravo/graphics/graph.h"

namespace dravo::platform {
namespace {

class PngFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A directory per process under the test temp dir, so runs of the test binary at the same time
    // do not share files; TearDown removes it.
    Directory =
        std::filesystem::path(::testing::TempDir()) / ("dravo-png-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Directory);
  }
  void TearDown() override { std::filesystem::remove_all(Directory); }
  std::string PathOf(const char* Name) const { return (Directory / Name).string(); }
  std::filesystem::path Directory;
};

TEST_F(PngFileTest, RoundTripKeepsIndicesAndPalette) {
  const int Width = 37, Height = 5;  // an odd width catches row-length slips
  std::vector<uint8_t> Pixels(Width * Height);
  for (size_t I = 0; I < Pixels.size(); ++I) Pixels[I] = static_cast<uint8_t>((I * 7) % 16);
  // The pixel buffer is 37 x 5 bytes, one palette index each.
  Pixels[3] = 0x3E;  // high bits are dropped: colour 14
  std::string Error;
  ASSERT_TRUE(WritePalettePng(PathOf("a.png"), Width, Height, Pixels.data(), Palette, Error))
      << Error;
  int W = 0, H = 0;
  std::vector<uint8_t> Read;
  ASSERT_TRUE(ReadPalettePng(PathOf("a.png"), W, H, Read, Error)) << Error;
  EXPECT_EQ(W, Width);
  EXPECT_EQ(H, Height);
  // The file keeps only the low four bits, so the expectation changes to 14 before the comparison.
  Pixels[3] = 14;
  EXPECT_EQ(Read, Pixels);
  std::vector<uint32_t> Colours;
  ASSERT_TRUE(ReadPngPalette(PathOf("a.png"), Colours, Error)) << Error;
  // The palette read back must be exactly the 16 entries written.
  EXPECT_EQ(Colours, std::vector<uint32_t>(Palette, Palette + 16));
}

// What may stand at a screenshot's name: the shot replaces the name itself,
// and the file a link leads to keeps its bytes.
TEST_F(PngFileTest, ALinkAtTheNameIsReplacedAndItsTargetKeptIntact) {
  namespace fs = std::filesystem;
  enum class Kind { SymbolicLink, DanglingLink, HardLink, OldShot };
  const struct {
    const char* Name;
    Kind What;
  } Cases[] = {{"symbolic link", Kind::SymbolicLink},
               {"dangling link", Kind::DanglingLink},
               {"hard link", Kind::HardLink},
               {"an earlier shot", Kind::OldShot}};
  // An 8x4 picture, every pixel colour 9.
  const std::vector<uint8_t> Pixels(8 * 4, 9);
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    const fs::path Shots = Directory / "shots", Target = Directory / "target";
    // Each case starts with an empty shots directory and no target; the dangling-link case never
    // creates the target.
    fs::remove_all(Shots);
    fs::remove(Target);
    fs::create_directory(Shots);
    const fs::path Shot = Shots / "shot.png";
    if (C.What != Kind::DanglingLink) std::ofstream(Target) << "not a picture";
    if (C.What == Kind::SymbolicLink || C.What == Kind::DanglingLink)
      fs::create_symlink(Target, Shot);
    else if (C.What == Kind::HardLink)
      fs::create_hard_link(Target, Shot);
    else
      fs::copy_file(Target, Shot);

    std::string Error;
    ASSERT_TRUE(WritePalettePng(Shot.string(), 8, 4, Pixels.data(), Palette, Error)) << Error;
    // symlink_status does not follow links, so this shows the name now holds a regular file; a
    // link count of 1 shows it no longer shares data with the target.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Shot)));
    EXPECT_EQ(fs::hard_link_count(Shot), 1u);
    int W = 0, H = 0;
    std::vector<uint8_t> Read;
    ASSERT_TRUE(ReadPalettePng(Shot.string(), W, H, Read, Error)) << Error;
    EXPECT_EQ(Read, Pixels);
    // Writing through a dangling link must not create the file it points to.
    if (C.What == Kind::DanglingLink) {
      EXPECT_FALSE(fs::exists(Target));
    } else {
      std::ifstream In(Target);
      std::string Text;
      std::getline(In, Text);
      EXPECT_EQ(Text, "not a picture");
    }
    // Exactly one entry means no temporary or extra file is left beside the shot.
    EXPECT_EQ(std::distance(fs::directory_iterator(Shots), fs::directory_iterator()), 1)
        << "nothing but the shot is left in its directory";
  }
}

TEST_F(PngFileTest, FailuresSayWhy) {
  const uint8_t Pixel = 1;
  std::string Error;
  // The parent directory does not exist: the write fails and the error names the path.
  EXPECT_FALSE(WritePalettePng(PathOf("missing/a.png"), 1, 1, &Pixel, Palette, Error));
  EXPECT_NE(Error.find("missing/a.png"), std::string::npos);
  // A width of 0 is refused and no file is created.
  EXPECT_FALSE(WritePalettePng(PathOf("empty.png"), 0, 1, &Pixel, Palette, Error));
  EXPECT_FALSE(std::filesystem::exists(PathOf("empty.png")));
  // A directory at the name cannot be replaced; nothing is left beside it.
  std::filesystem::create_directory(PathOf("dir.png"));
  Error.clear();
  EXPECT_FALSE(WritePalettePng(PathOf("dir.png"), 1, 1, &Pixel, Palette, Error));
  EXPECT_NE(Error.find("dir.png"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(PathOf("dir.png")));
  // Only dir.png remains in the test directory.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Directory),
                          std::filesystem::directory_iterator()),
            1);

  int W = 0, H = 0;
  std::vector<uint8_t> Read;
  EXPECT_FALSE(ReadPalettePng(PathOf("nowhere.png"), W, H, Read, Error));
  EXPECT_NE(Error.find("nowhere.png"), std::string::npos);

  std::ofstream(PathOf("text.png")) << "this is not a picture";
  Error.clear();
  EXPECT_FALSE(ReadPalettePng(PathOf("text.png"), W, H, Read, Error));
  EXPECT_FALSE(Error.empty());

  // A truncated file: the header survives, the pixels do not.
  std::vector<uint8_t> Pixels(64 * 64, 5);
  // Varied indices, so the pixel data are not trivially short.
  for (size_t I = 0; I < Pixels.size(); ++I) Pixels[I] = static_cast<uint8_t>(I * 31 % 16);
  ASSERT_TRUE(WritePalettePng(PathOf("whole.png"), 64, 64, Pixels.data(), Palette, Error));
  std::filesystem::copy_file(PathOf("whole.png"), PathOf("cut.png"));
  std::filesystem::resize_file(PathOf("cut.png"),
                               std::filesystem::file_size(PathOf("cut.png")) - 40);
  Error.clear();
  EXPECT_FALSE(ReadPalettePng(PathOf("cut.png"), W, H, Read, Error));
  EXPECT_FALSE(Error.empty());
}

}  // namespace
}  // namespace dravo::platform
