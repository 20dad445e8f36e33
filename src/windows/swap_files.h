// Swap files: the screen area under a window, kept in a file of its own in
// strips two text lines high, and the four guarded file steps every swap and
// move file access goes through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/dos_files.h"
#include "windows/windows.h"

namespace dravo {

// ErrorChoice values shared by the guarded steps of one save or restore.
constexpr int16_t NoChoice = 0;
constexpr int16_t RetryChoice = 1;
constexpr int16_t CancelChoice = 2;

// The saved area of a window: Left, Top, W (width - 1), N (text lines) and
// the block size S.
struct SwapArea {
  int16_t Left = 0, Top = 0, W = 0, N = 0;
  unsigned BlockSize = 0;
};
SwapArea SwapAreaOf(const WindowRecord& Window);

// SwapPath + "dvwindow." + slot number.
std::string SwapFileName(WindowHandle Handle);
bool SaveWindowBackground(WindowHandle Handle, const std::string& FileName);
bool RestoreWindowBackground(WindowHandle Handle, const std::string& FileName);

void CreateFileWithRetry(platform::DosFile& File, const std::string& Name, int16_t& Choice);
void OpenFileWithRetry(platform::DosFile& File, const std::string& Name, int16_t& Choice);
void WriteBlockWithRetry(platform::DosFile& File, const void* Buffer, size_t Count, int16_t& Choice,
                         size_t& Done);
void ReadBlockWithRetry(platform::DosFile& File, void* Buffer, size_t Count, int16_t& Choice,
                        size_t& Done);

}  // namespace dravo
