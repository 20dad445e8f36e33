// The launcher's command line: what each option sets, and the command lines
// it must refuse (the launcher then prints the usage and exits 64).
#include "demo/launch_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dravo {
namespace {

using Args = std::vector<std::string>;

LaunchOptions Parse(const Args& Arguments) {
  LaunchOptions Options;
  std::string Error;
  EXPECT_TRUE(ParseLaunchOptions(Arguments, Options, Error)) << Error;
  return Options;
}

TEST(LaunchOptions, DefaultsWithoutArguments) {
  const LaunchOptions O = Parse({});
  EXPECT_FALSE(O.Headless);
  EXPECT_EQ(O.ScriptFile, "");
  EXPECT_EQ(O.ShotsDirectory, ".");
  EXPECT_EQ(O.Mode, -1);
  EXPECT_EQ(O.Scale, 0);
  EXPECT_FALSE(O.Fullscreen);
  EXPECT_FALSE(O.NoMouse);
  EXPECT_FALSE(O.MouseAcceleration);
  EXPECT_TRUE(O.Drives.empty());
  EXPECT_EQ(O.PrinterFile, "");
  EXPECT_FALSE(O.Help);
}

TEST(LaunchOptions, EveryOptionTogether) {
  const LaunchOptions O =
      Parse({"--headless",   "--script",     "tour.script", "--shots",
             "out",          "--mode",       "2",           "--scale",
             "16",           "--fullscreen", "--no-mouse",  "--mouse-acceleration",
             "--drive",      "c=/tmp/c",     "--drive",     "D=/tmp/d",
             "--printer",    "lpt1.txt",     "--record",    "session.script",
             "--final-shot", "end.png",      "--help"});
  EXPECT_TRUE(O.Headless);
  EXPECT_EQ(O.ScriptFile, "tour.script");
  EXPECT_EQ(O.ShotsDirectory, "out");
  EXPECT_EQ(O.Mode, 2);
  EXPECT_EQ(O.Scale, 16);
  EXPECT_TRUE(O.Fullscreen);
  EXPECT_TRUE(O.NoMouse);
  EXPECT_TRUE(O.MouseAcceleration);
  ASSERT_EQ(O.Drives.size(), 2u);
  EXPECT_EQ(O.Drives.at('C'), "/tmp/c");  // the letter is stored in upper case
  EXPECT_EQ(O.Drives.at('D'), "/tmp/d");
  EXPECT_EQ(O.PrinterFile, "lpt1.txt");
  EXPECT_EQ(O.RecordFile, "session.script");
  EXPECT_EQ(O.FinalShotFile, "end.png");
  EXPECT_TRUE(O.Help);
}

TEST(LaunchOptions, ValuesAfterAnEqualsSign) {
  const LaunchOptions O = Parse({"--mode=0", "--scale=1", "--drive=a==x", "--shots=dir"});
  EXPECT_EQ(O.Mode, 0);
  EXPECT_EQ(O.Scale, 1);
  EXPECT_EQ(O.Drives.at('A'), "=x");  // only the first '=' separates the letter
  EXPECT_EQ(O.ShotsDirectory, "dir");
}

TEST(LaunchOptions, PointerRate) {
  EXPECT_FALSE(Parse({}).PointerAtTickRate);  // the display's rate unless asked
  EXPECT_TRUE(Parse({"--pointer-rate", "tick"}).PointerAtTickRate);
  EXPECT_FALSE(Parse({"--pointer-rate=tick", "--pointer-rate=display"}).PointerAtTickRate);
}

TEST(LaunchOptions, RepeatedDriveKeepsTheLastDirectory) {
  const LaunchOptions O = Parse({"--drive", "C=/one", "--drive", "c=/two"});
  ASSERT_EQ(O.Drives.size(), 1u);
  EXPECT_EQ(O.Drives.at('C'), "/two");
}

TEST(LaunchOptions, RefusesWrongCommandLines) {
  struct Case {
    Args Arguments;
    const char* Mentions;  // a word the error must contain
  };
  const Case Cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"-h"}, "-h"},
      {{"stray"}, "stray"},
      {{"--headless", "extra"}, "extra"},
      {{"--script"}, "--script"},
      {{"--script", ""}, "--script"},
      {{"--shots"}, "--shots"},
      {{"--mode"}, "--mode"},
      {{"--mode", "3"}, "--mode"},
      {{"--mode", "-1"}, "--mode"},
      {{"--mode", "1x"}, "--mode"},
      {{"--mode", ""}, "--mode"},
      {{"--scale", "0"}, "--scale"},
      {{"--scale", "17"}, "--scale"},
      {{"--scale", "two"}, "--scale"},
      {{"--scale", "99999999999999999999"}, "--scale"},
      {{"--drive"}, "--drive"},
      {{"--drive", "C"}, "--drive"},
      {{"--drive", "C="}, "--drive"},
      {{"--drive", "CD=/tmp"}, "--drive"},
      {{"--drive", "1=/tmp"}, "--drive"},
      {{"--drive", "=/tmp"}, "--drive"},
      {{"--printer"}, "--printer"},
      {{"--pointer-rate"}, "--pointer-rate"},
      {{"--pointer-rate", "fast"}, "--pointer-rate"},
      {{"--record"}, "--record"},
      {{"--record="}, "--record"},
      {{"--final-shot", ""}, "--final-shot"},
      {{"--headless=yes"}, "--headless"},
      {{"--mouse-acceleration=on"}, "--mouse-acceleration"},
  };
  for (const Case& C : Cases) {
    std::string Joined;
    for (const auto& A : C.Arguments) Joined += "[" + A + "] ";
    LaunchOptions Options;
    std::string Error;
    EXPECT_FALSE(ParseLaunchOptions(C.Arguments, Options, Error)) << Joined;
    EXPECT_NE(Error.find(C.Mentions), std::string::npos) << Joined << "-> " << Error;
  }
}

TEST(LaunchOptions, UsageNamesEveryOption) {
  const std::string Usage = LaunchUsage("dravo-demo");
  for (const char* Option :
       {"--headless", "--script", "--shots", "--mode", "--scale", "--fullscreen", "--no-mouse",
        "--mouse-acceleration", "--pointer-rate", "--drive", "--printer", "--help"})
    EXPECT_NE(Usage.find(Option), std::string::npos) << Option;
}

}  // namespace
}  // namespace dravo
