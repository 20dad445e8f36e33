/*
 * Maps host file names in UTF-8 to DOS names in code page 437 and back, and finds the directory
 * entry a DOS name reaches. NextCharacter decodes host names, and the UpperHalf table turns each
 * character above 127 into byte 128 plus its index; AppendUtf8 encodes the other way. HostNameIn
 * first tries the lower-case spelling from HostNameOf, then lists the directory, converting each
 * entry with DosNameOfHost, comparing in upper case and letting PreferredSpelling choose among
 * matches.
 */
#include "machine/host_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>

namespace dravo::platform {

namespace {

// Code page 437 from 128 up, as Unicode.
constexpr char16_t UpperHalf[128] = {
    u'Ç', u'ü', u'é', u'â', u'ä', u'à', u'å', u'ç',      u'ê', u'ë', u'è', u'ï', u'î', u'ì', u'Ä',
    u'Å', u'É', u'æ', u'Æ', u'ô', u'ö', u'ò', u'û',      u'ù', u'ÿ', u'Ö', u'Ü', u'¢', u'£', u'¥',
    u'₧', u'ƒ', u'á', u'í', u'ó', u'ú', u'ñ', u'Ñ',      u'ª', u'º', u'¿', u'⌐', u'¬', u'½', u'¼',
    u'¡', u'«', u'»', u'░', u'▒', u'▓', u'│', u'┤',      u'╡', u'╢', u'╖', u'╕', u'╣', u'║', u'╗',
    u'╝', u'╜', u'╛', u'┐', u'└', u'┴', u'┬', u'├',      u'─', u'┼', u'╞', u'╟', u'╚', u'╔', u'╩',
    u'╦', u'╠', u'═', u'╬', u'╧', u'╨', u'╤', u'╥',      u'╙', u'╘', u'╒', u'╓', u'╫', u'╪', u'┘',
    u'┌', u'█', u'▄', u'▌', u'▐', u'▀', u'α', u'ß',      u'Γ', u'π', u'Σ', u'σ', u'µ', u'τ', u'Φ',
    u'Θ', u'Ω', u'δ', u'∞', u'φ', u'ε', u'∩', u'≡',      u'±', u'≥', u'≤', u'⌠', u'⌡', u'÷', u'≈',
    u'°', u'∙', u'·', u'√', u'ⁿ', u'²', u'■', u'\u00A0',
};

// Decodes one UTF-8 character at I (advancing I); false for a malformed or
// overlong sequence.
bool NextCharacter(const std::string& Text, size_t& I, char32_t& C) {
  const auto Byte = [&](size_t K) { return static_cast<unsigned char>(Text[K]); };
  const unsigned char Lead = Byte(I++);
  int More = 0;
  char32_t Least = 0;
  if (Lead < 0x80) {
    C = Lead;
    return true;
  }
  // The lead byte's high bits give the number of continuation bytes and the smallest value that
  // length may encode; a lone continuation byte or a lead from 0xF8 up is malformed.
  if ((Lead & 0xE0) == 0xC0) {
    More = 1, C = Lead & 0x1F, Least = 0x80;
  } else if ((Lead & 0xF0) == 0xE0) {
    More = 2, C = Lead & 0x0F, Least = 0x800;
  } else if ((Lead & 0xF8) == 0xF0) {
    More = 3, C = Lead & 0x07, Least = 0x10000;
  } else {
    return false;
  }
  for (int K = 0; K < More; ++K) {
    // A sequence cut short by the end of Text, or a following byte not of the form 10xxxxxx, is
    // malformed.
    if (I >= Text.size() || (Byte(I) & 0xC0) != 0x80) return false;
    C = (C << 6) | (Byte(I++) & 0x3F);
  }
  // Rejects overlong forms: 0xC0 0x80 decodes to 0, below Least 0x80, so false.
  return C >= Least;
}

// Two bytes below 0x800, else three; 0xE9 gives 0xC3 then 0xA9.
void AppendUtf8(std::string& Out, char32_t C) {
  if (C < 0x800) {
    Out += static_cast<char>(0xC0 | (C >> 6));
  } else {
    Out += static_cast<char>(0xE0 | (C >> 12));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
  }
  Out += static_cast<char>(0x80 | (C & 0x3F));
}

}  // namespace

bool DosNameByte(unsigned char Byte) {
  return Byte >= 32 && Byte != 127 && Byte != '\\' && Byte != ':' && Byte != '*' && Byte != '?';
}

bool DosNameOfHost(const std::string& Host, std::string& Dos) {
  Dos.clear();
  for (size_t I = 0; I < Host.size();) {
    char32_t C = 0;
    if (!NextCharacter(Host, I, C)) return false;
    if (C < 128) {
      if (!DosNameByte(static_cast<unsigned char>(C))) return false;
      Dos += static_cast<char>(C);
      continue;
    }
    // Linear search; the index found is the code page byte minus 128.
    const char16_t* Found = std::find(std::begin(UpperHalf), std::end(UpperHalf), C);
    if (Found == std::end(UpperHalf)) return false;  // no glyph for it
    Dos += static_cast<char>(128 + (Found - std::begin(UpperHalf)));
  }
  return true;
}

std::string HostNameOf(const std::string& Name) {
  std::string Host;
  Host.reserve(Name.size());
  // Lowering first changes only ASCII letters; bytes above 127 go through UpperHalf as they are.
  for (const char Byte : LowerName(Name)) {
    const auto Code = static_cast<unsigned char>(Byte);
    if (Code < 128)
      Host += Byte;
    else
      AppendUtf8(Host, UpperHalf[Code - 128]);
  }
  return Host;
}

std::string LowerName(std::string Name) {
  for (char& C : Name)
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
  return Name;
}

std::string UpperName(std::string Name) {
  for (char& C : Name)
    if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
  return Name;
}

bool PreferredSpelling(const std::string& Candidate, const std::string& Current) {
  const bool CandidateLower = Candidate == LowerName(Candidate);
  const bool CurrentLower = Current == LowerName(Current);
  // A spelling with no upper-case ASCII letter wins; otherwise byte order decides, so readme beats
  // README, and README beats ReadMe.
  if (CandidateLower != CurrentLower) return CandidateLower;
  return Candidate < Current;
}

std::string HostNameIn(int DirFd, const std::string& Name) {
  const std::string Wanted = HostNameOf(Name);
  // The usual case costs one look-up: the lower-case spelling exists.
  struct stat St;
  // AT_SYMLINK_NOFOLLOW makes a symbolic link count as present, not its target.
  if (fstatat(DirFd, Wanted.c_str(), &St, AT_SYMLINK_NOFOLLOW) == 0) return Wanted;
  // A description of its own, so reading does not move DirFd's position.
  const int ListFd = openat(DirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Any failure to list the directory falls back to the lower-case spelling.
  if (ListFd < 0) return Wanted;
  DIR* Dir = fdopendir(ListFd);
  if (Dir == nullptr) {
    close(ListFd);
    return Wanted;
  }
  // UpperName keeps bytes above 127, so those must match exactly while ASCII letters match in any
  // case.
  const std::string Key = UpperName(Name);
  std::string Found, Dos;
  while (const dirent* Entry = readdir(Dir)) {
    const std::string Host = Entry->d_name;
    if (!DosNameOfHost(Host, Dos) || UpperName(Dos) != Key) continue;
    // Keeping the preferred spelling over all matches makes the result independent of readdir
    // order.
    if (Found.empty() || PreferredSpelling(Host, Found)) Found = Host;
  }
  closedir(Dir);
  return Found.empty() ? Wanted : Found;
}

}  // namespace dravo::platform
