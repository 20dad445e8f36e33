/// \file
/// The BIOS disk services the toolkit asks: the type of a drive and a reset of
/// the disk system, by BIOS drive number. Floppies 0 and 1 are drives A: and
/// B:; hard disk n (BIOS number 80h + n) is drive letter C + n, so each hard
/// disk is the drive of its own letter.
#pragma once

#include <cstdint>

namespace dravo::platform {

constexpr uint8_t FirstHardDisk = 0x80;

/// Drive types of the type query.
constexpr uint8_t NoDrive = 0;
constexpr uint8_t FloppyWithChangeLine = 2;
constexpr uint8_t FixedDisk = 3;

/// The type of drive Drive; false (the carry set) when it does not answer. A
/// floppy answers when its letter is mapped, a hard disk when its letter maps
/// to an existing directory.
bool GetDiskType(uint8_t Drive, uint8_t& Type);
/// Resets the disk system for Drive; false when the drive does not answer.
bool ResetDisk(uint8_t Drive);

}  // namespace dravo::platform
