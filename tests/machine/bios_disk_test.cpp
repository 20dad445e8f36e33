// The BIOS disk answers: a mapped floppy answers, a hard disk only when its
// directory exists.
#include "dravo/machine/bios_disk.h"

#include <gtest/gtest.h>

#include "machine/drives_fixture.h"

namespace dravo::platform {
namespace {

using BiosDiskTest = DrivesTest;

TEST_F(BiosDiskTest, TheBiosAnswersForMappedFloppiesAndHardDisksWithADirectory) {
  Machine().Drives['A'] = (Scratch / "no-such-floppy").string();  // mapped is enough
  Machine().Drives['E'] = (Scratch / "missing").string();
  Machine().Drives['Z'] = C.string();
  struct Case {
    uint8_t Drive;
    bool Answers;
    uint8_t Type;
  };
  const Case Cases[] = {
      {0, true, FloppyWithChangeLine},
      {1, false, NoDrive},  // B: is not mapped
      {2, false, NoDrive},
      {0x80, true, FixedDisk},  // C:
      {0x81, true, FixedDisk},
      {0x82, false, NoDrive},  // E: has no directory
      {0x83, false, NoDrive},
      {0x80 + 23, true, FixedDisk},  // Z:
      {0x80 + 24, false, NoDrive},
      {0xFF, false, NoDrive},
  };
  for (const Case& K : Cases) {
    uint8_t Type = 99;
    EXPECT_EQ(GetDiskType(K.Drive, Type), K.Answers) << int(K.Drive);
    EXPECT_EQ(Type, K.Type) << int(K.Drive);
    EXPECT_EQ(ResetDisk(K.Drive), K.Answers) << int(K.Drive);
  }
}

}  // namespace
}  // namespace dravo::platform
