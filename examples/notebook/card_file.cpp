// Reading and saving the card file through the DOS file layer.
#include "card_file.h"

#include <dravo/dravo.h>

namespace notebook {

namespace platform = dravo::platform;

namespace {

constexpr int TemporaryNames = 100;

// Puts a failed file step to the user with the toolkit's own disk messages.
// True for RETRY.
bool RetryAfterDiskError(const char* Second) {
  dravo::ErrorLine1 = dravo::ErrorMessageLine("Disk Error");
  dravo::ErrorLine2 = dravo::ErrorMessageLine(Second);
  int16_t Choice = 0;
  dravo::ErrorControl(Choice, true, true);
  return Choice == 1;
}

// Reads the whole file, at most CardFileMax bytes, or says which step failed
// (nullptr: none). TooLarge: there was more.
const char* ReadWholeFile(platform::DosFile& File, std::string& Text, bool& TooLarge) {
  char Block[4096];
  for (;;) {
    size_t Done = 0;
    if (platform::DosBlockRead(File, Block, sizeof Block, Done) != 0) return "Can`t Read File";
    TooLarge = Text.size() + Done > CardFileMax;
    if (TooLarge) return nullptr;
    Text.append(Block, Done);
    if (Done < sizeof Block) return nullptr;
  }
}

// Creates a temporary file of Name that did not exist before; Temporary
// receives its name. The DOS code of the last create tried.
int CreateTemporary(const std::string& Name, platform::DosFile& File, std::string& Temporary) {
  int Result = platform::IoFileExists;
  for (int Try = 0; Try < TemporaryNames && Result == platform::IoFileExists; ++Try) {
    Temporary = TemporaryNameFor(Name, Try);
    Result = platform::DosCreateNew(File, Temporary);
  }
  return Result;
}

// Writes Text to a new temporary file and makes it durable; which step
// failed (nullptr: none). Temporary: the file made, empty when none was.
const char* WriteTemporary(const std::string& Name, const std::string& Text,
                           std::string& Temporary) {
  platform::DosFile File;
  if (CreateTemporary(Name, File, Temporary) != 0) {
    Temporary.clear();
    return "Can`t Create File";
  }
  size_t Done = 0;
  const bool Written = platform::DosBlockWrite(File, Text.data(), Text.size(), Done) == 0 &&
                       Done == Text.size() && platform::DosCommit(File) == 0;
  const bool Closed = platform::DosClose(File) == 0;
  return Written && Closed ? nullptr : "Can`t Write To File";
}

}  // namespace

ReadResult ReadCardFile(const std::string& Name, std::string& Text) {
  for (;;) {
    Text.clear();
    platform::DosFile File;
    const int Opened = platform::DosOpen(File, Name);
    if (Opened == platform::IoFileNotFound || Opened == platform::IoPathNotFound)
      return ReadResult::NoFile;
    bool TooLarge = false;
    const char* Failed = Opened != 0 ? "Can`t Read File" : ReadWholeFile(File, Text, TooLarge);
    if (File.Handle >= 0) platform::DosClose(File);  // all is read: a failing close changes nothing
    if (Failed == nullptr) {
      if (!TooLarge) return ReadResult::Read;
      Text.clear();
      return ReadResult::TooLarge;
    }
    if (!RetryAfterDiskError(Failed)) {
      Text.clear();
      return ReadResult::GaveUp;
    }
  }
}

bool IsReadOnly(const std::string& Name) {
  platform::SearchRec Found;
  return platform::FindFirst(Name, platform::ArchiveAttr, Found) == 0 &&
         (Found.Attr & platform::ReadOnlyAttr) != 0;
}

std::string TemporaryNameFor(const std::string& Name, int Try) {
  const size_t NameStart =
      Name.find_last_of("\\/:") == std::string::npos ? 0 : Name.find_last_of("\\/:") + 1;
  const size_t Dot = Name.find('.', NameStart);
  const std::string Base = Dot == std::string::npos ? Name : Name.substr(0, Dot);
  return Base + ".$" + static_cast<char>('0' + Try / 10) + static_cast<char>('0' + Try % 10);
}

bool SaveCardFile(const std::string& Name, const std::string& Text) {
  for (;;) {
    std::string Temporary;
    const char* Failed = WriteTemporary(Name, Text, Temporary);
    if (Failed == nullptr && platform::DosRename(Temporary, Name) != 0)
      Failed = "Can`t Rename File";
    if (Failed == nullptr) return true;
    if (!Temporary.empty()) platform::DosErase(Temporary);  // this save's own file only
    if (!RetryAfterDiskError(Failed)) return false;
  }
}

}  // namespace notebook
