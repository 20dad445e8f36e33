// Swap files: the screen under a window in blocks of S bytes, one strip two
// text lines high per block, written and read through one heap buffer.
#include "dravo/windows/swap_files.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "dravo/dialogs/error_control.h"
#include "dravo/machine/cp437.h"
#include "dravo/graphics/graph.h"
#include "dravo/startup/startup.h"

namespace dravo {

namespace {

// Puts a failed step to the user; Choice becomes 1 (retry) or 2 (cancel).
void ReportDiskError(const char* Second, int16_t& Choice) {
  ErrorLine1 = ErrorMessageLine("Disk Error");
  ErrorLine2 = ErrorMessageLine(Second);
  ErrorControl(Choice, true, true);
}

// Shared loop of the four guarded steps: Step runs until it succeeds, or the
// user cancels (then every later step of the same operation does nothing).
template <typename StepFn>
void GuardedStep(int16_t& Choice, const char* Second, StepFn Step) {
  if (Choice == CancelChoice) return;
  for (;;) {
    if (Step() != 0)
      ReportDiskError(Second, Choice);
    else
      Choice = NoChoice;
    if (Choice != RetryChoice) return;
  }
}

uint16_t Word(const std::vector<uint8_t>& Buffer, size_t At) {
  return static_cast<uint16_t>(Buffer[At] | (Buffer[At + 1] << 8));
}

// Top edge of strip K, and its height in pixels minus 1, for an area of N lines.
int StripTop(const SwapArea& Area, int K) {
  return Area.Top + 2 * K * CharHeight;
}
int StripHeight(const SwapArea& Area, int K) {
  return (2 * K + 1 < Area.N) ? 2 * CharHeight : CharHeight;
}
int StripCount(const SwapArea& Area) {
  return Area.N / 2 + Area.N % 2;
}

}  // namespace

SwapArea SwapAreaOf(const WindowRecord& Window) {
  SwapArea Area;
  Area.Left = static_cast<int16_t>(std::max(Window.X - 1, 0));
  Area.Top = static_cast<int16_t>(std::max(Window.Y - 1, 0));
  int W = (Window.Cols + 1) * CharWidth + 8;
  if (Area.Left + W > ScreenMaxX) W = ScreenMaxX - Area.Left;
  // A window wholly right of the screen still gets a strip one pixel wide,
  // so the image size stays meaningful.
  Area.W = static_cast<int16_t>(std::max(W, 0));
  Area.N = static_cast<int16_t>(Window.Rows + 5);
  Area.BlockSize = StripBlockSize(Area.W);
  return Area;
}

std::string SwapFileName(WindowHandle Handle) {
  return SwapPath + "dvwindow." + std::to_string(Handle);
}

unsigned StripBlockSize(int16_t W) {
  return platform::ImageSize(0, 0, W + 5, 2 * CharHeight + 2);
}

bool SaveStrips(const SwapArea& Area, const std::string& FileName, const StripGetter& Get) {
  // One buffer of S bytes serves every strip; the whole block is written.
  std::vector<uint8_t> Buffer(Area.BlockSize);
  int16_t Choice = NoChoice;
  platform::DosFile File;
  CreateFileWithRetry(File, FileName, Choice);
  size_t Done = 0;
  for (int K = 0; K < StripCount(Area); ++K) {
    if (Choice == CancelChoice) break;  // nothing more would be written
    const int Top = StripTop(Area, K);
    Get(Area.Left, Top, Area.Left + Area.W, Top + StripHeight(Area, K), Buffer.data());
    WriteBlockWithRetry(File, Buffer.data(), Buffer.size(), Choice, Done);
  }
  // A file that cannot be closed may not hold what was written: the save
  // counts as failed, so nothing later trusts it.
  const bool Closed = File.Handle < 0 || platform::DosClose(File) == 0;
  return Choice == NoChoice && Closed;
}

bool RestoreStrips(const SwapArea& Area, const std::string& FileName, const StripPutter& Put) {
  std::vector<uint8_t> Buffer(Area.BlockSize);
  int16_t Choice = NoChoice;
  platform::DosFile File;
  OpenFileWithRetry(File, FileName, Choice);
  bool Complete = true;
  size_t Done = 0;
  for (int K = 0; K < StripCount(Area); ++K) {
    if (Choice == CancelChoice) break;  // no further strip is put
    ReadBlockWithRetry(File, Buffer.data(), Buffer.size(), Choice, Done);
    if (Choice != NoChoice) continue;
    // Only a whole block holding the strip this area expects is put: a short
    // or foreign file must never make the image larger than the buffer.
    if (Done != Buffer.size() || Buffer.size() < 4 || Word(Buffer, 0) != Area.W ||
        Word(Buffer, 2) != StripHeight(Area, K)) {
      Complete = false;
      continue;
    }
    Put(Area.Left, StripTop(Area, K), Buffer.data());
  }
  // Everything needed has been read: a failing close changes nothing.
  if (File.Handle >= 0) platform::DosClose(File);
  return Choice == NoChoice && Complete;
}

namespace {
// The area of an open window with text rows, the viewport set to the whole
// screen; none otherwise: nothing is saved or restored.
std::optional<SwapArea> ScreenArea(WindowHandle Handle) {
  const WindowRecord* Window = WindowAt(Handle);
  if (Window == nullptr || Window->Rows <= 0) return std::nullopt;
  platform::SetViewPort(0, 0, ScreenMaxX, ScreenMaxY, true);
  return SwapAreaOf(*Window);
}
}  // namespace

bool SaveWindowBackground(WindowHandle Handle, const std::string& FileName) {
  const std::optional<SwapArea> Area = ScreenArea(Handle);
  if (!Area) return false;
  return SaveStrips(*Area, FileName, [](int Left, int Top, int Right, int Bottom, void* Buffer) {
    platform::GetImage(Left, Top, Right, Bottom, Buffer);
  });
}

bool RestoreWindowBackground(WindowHandle Handle, const std::string& FileName) {
  const std::optional<SwapArea> Area = ScreenArea(Handle);
  if (!Area) return false;
  return RestoreStrips(*Area, FileName, [](int Left, int Top, const void* Buffer) {
    platform::PutImage(Left, Top, Buffer, platform::CopyPut);
  });
}

void CreateFileWithRetry(platform::DosFile& File, const std::string& Name, int16_t& Choice) {
  GuardedStep(Choice, "Can`t Create File", [&] { return platform::DosCreate(File, Name); });
}

void OpenFileWithRetry(platform::DosFile& File, const std::string& Name, int16_t& Choice) {
  GuardedStep(Choice, "Can`t Read File", [&] { return platform::DosOpen(File, Name); });
}

void WriteBlockWithRetry(platform::DosFile& File, const void* Buffer, size_t Count, int16_t& Choice,
                         size_t& Done) {
  GuardedStep(Choice, "Can`t Write To File",
              [&] { return platform::DosBlockWrite(File, Buffer, Count, Done); });
}

void ReadBlockWithRetry(platform::DosFile& File, void* Buffer, size_t Count, int16_t& Choice,
                        size_t& Done) {
  GuardedStep(Choice, "Can`t Read File",
              [&] { return platform::DosBlockRead(File, Buffer, Count, Done); });
}

}  // namespace dravo
