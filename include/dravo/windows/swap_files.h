/// \file
/// Swap files: the screen area under a window, kept in a file of its own in
/// strips two text lines high, and the four guarded file steps every swap and
/// move file access goes through.
#pragma once

#include <dravo/machine/dos_files.h>
#include <dravo/windows/windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace dravo {

/// ErrorChoice values shared by the guarded steps of one save or restore.
constexpr int16_t NoChoice = 0;
constexpr int16_t RetryChoice = 1;
constexpr int16_t CancelChoice = 2;

/// An area kept in strips: Left, Top, W (width - 1), N (text lines) and the
/// block size S. Strip k reaches from (Left, Top + 2k CH) to (Left + W,
/// Top + 2(k + 1) CH); for an odd N the last one is one text line high.
struct SwapArea {
  int16_t Left = 0, Top = 0, W = 0, N = 0;
  unsigned BlockSize = 0;
};
/// The saved area of a window's background.
SwapArea SwapAreaOf(const WindowRecord& Window);
/// The block size S for strips W + 1 pixels wide: the image size of a strip
/// five pixels wider and two higher than any strip really taken.
unsigned StripBlockSize(int16_t W);

/// How strips are taken from and put on the screen: the caller decides the
/// coordinates' origin (the screen, or a window's client area).
using StripGetter = std::function<void(int Left, int Top, int Right, int Bottom, void* Buffer)>;
using StripPutter = std::function<void(int Left, int Top, const void* Buffer)>;
/// Writes Area's strips to FileName, one block of S bytes each, through the
/// guarded steps. True when every step succeeded.
bool SaveStrips(const SwapArea& Area, const std::string& FileName, const StripGetter& Get);
/// Reads the blocks back and puts each whole block that holds the strip the
/// area expects. True when every step succeeded and every strip was put.
bool RestoreStrips(const SwapArea& Area, const std::string& FileName, const StripPutter& Put);

/// SwapPath + "dvwindow." + slot number.
std::string SwapFileName(WindowHandle Handle);
bool SaveWindowBackground(WindowHandle Handle, const std::string& FileName);
bool RestoreWindowBackground(WindowHandle Handle, const std::string& FileName);

void CreateFileWithRetry(platform::DosFile& File, const std::string& Name, int16_t& Choice);
void OpenFileWithRetry(platform::DosFile& File, const std::string& Name, int16_t& Choice);
/// A retry of a write that failed part-way cuts the file back to where the
/// block began and writes the whole block again.
void WriteBlockWithRetry(platform::DosFile& File, const void* Buffer, size_t Count, int16_t& Choice,
                         size_t& Done);
void ReadBlockWithRetry(platform::DosFile& File, void* Buffer, size_t Count, int16_t& Choice,
                        size_t& Done);

}  // namespace dravo
