// Loading and saving the card file through the DOS file layer.
#include "card_file.h"

#include <dravo/dravo.h>

namespace notebook {

namespace platform = dravo::platform;

namespace {

// Puts a failed file step to the user with the toolkit's own disk messages.
// True for RETRY.
bool RetryAfterDiskError(const char* Second) {
  dravo::ErrorLine1 = dravo::ErrorMessageLine("Disk Error");
  dravo::ErrorLine2 = dravo::ErrorMessageLine(Second);
  int16_t Choice = 0;
  dravo::ErrorControl(Choice, true, true);
  return Choice == 1;
}

// Reads the whole file, or says which step failed (nullptr: none).
const char* ReadWholeFile(platform::DosFile& File, std::string& Text) {
  char Block[4096];
  for (;;) {
    size_t Done = 0;
    if (platform::DosBlockRead(File, Block, sizeof Block, Done) != 0) return "Can`t Read File";
    Text.append(Block, Done);
    if (Done < sizeof Block) return nullptr;
  }
}

// Writes Text to a new Temporary and makes it durable; which step failed
// (nullptr: none).
const char* WriteTemporary(const std::string& Temporary, const std::string& Text) {
  platform::DosFile File;
  if (platform::DosCreate(File, Temporary) != 0) return "Can`t Create File";
  size_t Done = 0;
  const bool Written = platform::DosBlockWrite(File, Text.data(), Text.size(), Done) == 0 &&
                       Done == Text.size() && platform::DosCommit(File) == 0;
  const bool Closed = platform::DosClose(File) == 0;
  return Written && Closed ? nullptr : "Can`t Write To File";
}

}  // namespace

LoadResult LoadCardFile(const std::string& Name, std::vector<Card>& Cards, int& BadLines) {
  for (;;) {
    platform::DosFile File;
    const int Opened = platform::DosOpen(File, Name);
    if (Opened == platform::IoFileNotFound || Opened == platform::IoPathNotFound)
      return LoadResult::NoFile;
    std::string Text;
    const char* Failed = Opened != 0 ? "Can`t Read File" : ReadWholeFile(File, Text);
    if (File.Handle >= 0) platform::DosClose(File);  // all is read: a failing close changes nothing
    if (Failed == nullptr) {
      Cards = ParseCards(Text, BadLines);
      return LoadResult::Loaded;
    }
    if (!RetryAfterDiskError(Failed)) return LoadResult::GaveUp;
  }
}

std::string TemporaryNameFor(const std::string& Name) {
  const size_t NameStart =
      Name.find_last_of("\\/:") == std::string::npos ? 0 : Name.find_last_of("\\/:") + 1;
  const size_t Dot = Name.find('.', NameStart);
  const std::string Base = Dot == std::string::npos ? Name : Name.substr(0, Dot);
  const std::string Extension = Dot == std::string::npos ? "" : Name.substr(Dot + 1);
  return Base + (Extension == "$$$" ? ".$$1" : ".$$$");
}

bool SaveCardFile(const std::string& Name, const std::vector<Card>& Cards) {
  const std::string Text = FormatCards(Cards);
  const std::string Temporary = TemporaryNameFor(Name);
  for (;;) {
    const char* Failed = WriteTemporary(Temporary, Text);
    if (Failed == nullptr && platform::DosRename(Temporary, Name) != 0)
      Failed = "Can`t Rename File";
    if (Failed == nullptr) return true;
    if (!RetryAfterDiskError(Failed)) {
      platform::DosErase(Temporary);  // may not exist: the create itself failed
      return false;
    }
  }
}

}  // namespace notebook
