/*
 * Answers BIOS disk queries from the drive table. Drives 0 and 1 are A: and B:, and numbers from
 * FirstHardDisk on are C: to Z:. GetDiskType and ResetDisk both report a drive only when Answers
 * does.
 */
#include "dravo/machine/bios_disk.h"

#include <sys/stat.h>

#include "dravo/machine/dos_files.h"
#include "dravo/machine/machine.h"

namespace dravo::platform {

namespace {

constexpr int HardDisks = 24;  // C: to Z:

bool Answers(uint8_t Drive) {
  if (Drive < 2) return DriveExists(static_cast<char>('A' + Drive));
  if (Drive < FirstHardDisk || Drive >= FirstHardDisk + HardDisks) return false;
  // For example, Drive FirstHardDisk + 2 gives 'E'.
  const char Letter = static_cast<char>('C' + (Drive - FirstHardDisk));
  const auto It = Machine().Drives.find(Letter);
  struct stat St;
  // The host directory is checked on every call, so a removed one reads as no drive.
  return It != Machine().Drives.end() && !It->second.empty() &&
         stat(It->second.c_str(), &St) == 0 && S_ISDIR(St.st_mode);
}

}  // namespace

bool GetDiskType(uint8_t Drive, uint8_t& Type) {
  if (!Answers(Drive)) {
    Type = NoDrive;
    return false;
  }
  Type = Drive < FirstHardDisk ? FloppyWithChangeLine : FixedDisk;
  return true;
}

bool ResetDisk(uint8_t Drive) {
  return Answers(Drive);  // nothing to reset on the host
}

}  // namespace dravo::platform
