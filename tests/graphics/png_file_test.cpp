// Palette PNG files: a round trip keeps every index and the palette, and
// failures say why without crashing.
#include "dravo/graphics/png_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dravo/graphics/graph.h"

namespace dravo::platform {
namespace {

class PngFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
  Pixels[3] = 0x3E;  // high bits are dropped: colour 14
  std::string Error;
  ASSERT_TRUE(WritePalettePng(PathOf("a.png"), Width, Height, Pixels.data(), Palette, Error))
      << Error;
  int W = 0, H = 0;
  std::vector<uint8_t> Read;
  ASSERT_TRUE(ReadPalettePng(PathOf("a.png"), W, H, Read, Error)) << Error;
  EXPECT_EQ(W, Width);
  EXPECT_EQ(H, Height);
  Pixels[3] = 14;
  EXPECT_EQ(Read, Pixels);
  std::vector<uint32_t> Colours;
  ASSERT_TRUE(ReadPngPalette(PathOf("a.png"), Colours, Error)) << Error;
  EXPECT_EQ(Colours, std::vector<uint32_t>(Palette, Palette + 16));
}

TEST_F(PngFileTest, FailuresSayWhy) {
  const uint8_t Pixel = 1;
  std::string Error;
  EXPECT_FALSE(WritePalettePng(PathOf("missing/a.png"), 1, 1, &Pixel, Palette, Error));
  EXPECT_NE(Error.find("missing/a.png"), std::string::npos);
  EXPECT_FALSE(WritePalettePng(PathOf("empty.png"), 0, 1, &Pixel, Palette, Error));
  EXPECT_FALSE(std::filesystem::exists(PathOf("empty.png")));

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
