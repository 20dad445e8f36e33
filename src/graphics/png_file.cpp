// Palette PNG files through libpng. libpng reports errors by longjmp; every
// libpng call sits in a function whose locals need no destructors past the
// setjmp, and the C++ objects live in the callers.
#include "dravo/graphics/png_file.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

#include "dravo/graphics/graph.h"

namespace dravo::platform {

namespace {
// Lets a unique_ptr close a stdio file on every return path; the null check keeps a failed fopen
// or fdopen away from fclose.
struct FileCloser {
  void operator()(std::FILE* F) const {
    if (F) std::fclose(F);
  }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// libpng error messages end up here instead of on stderr.
struct PngErrorSink {
  // Filled by OnPngError or by the failure paths below; snprintf cuts a longer message to fit the
  // 256 bytes.
  char Message[256] = "";
};

// Registered as libpng's error callback. It copies the text into the sink given at creation, then
// jumps back to the setjmp in WriteRows or ReadPng, which frees the libpng structures and returns
// false.
void OnPngError(png_structp Png, png_const_charp Message) {
  auto* Sink = static_cast<PngErrorSink*>(png_get_error_ptr(Png));
  if (Sink) std::snprintf(Sink->Message, sizeof Sink->Message, "%s", Message);
  png_longjmp(Png, 1);
}

// Warnings are discarded so nothing reaches stderr; they do not stop the read or write.
void OnPngWarning(png_structp, png_const_charp) {}

// Returns true on success; Rows point at Width bytes each (already masked).
bool WriteRows(std::FILE* File, int Width, int Height, png_bytepp Rows,
               const uint32_t (&Palette)[16], PngErrorSink& Sink) {
  // The sink is passed as the error pointer so OnPngError can find it.
  png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &Sink, OnPngError, OnPngWarning);
  if (!Png) {
    std::snprintf(Sink.Message, sizeof Sink.Message, "out of memory");
    return false;
  }
  png_infop Info = png_create_info_struct(Png);
  if (!Info) {
    png_destroy_write_struct(&Png, nullptr);
    std::snprintf(Sink.Message, sizeof Sink.Message, "out of memory");
    return false;
  }
  // setjmp returns nonzero when OnPngError jumps back. The locals set after it (Colours) have
  // trivial destructors, so the jump skips nothing that must run.
  if (setjmp(png_jmpbuf(Png))) {
    png_destroy_write_struct(&Png, &Info);
    return false;
  }
  png_init_io(Png, File);
  // Eight bits a pixel, palette type, no interlace. Each row is Width bytes of palette indices,
  // which is why the callers mask every byte to 0..15.
  png_set_IHDR(Png, Info, static_cast<png_uint_32>(Width), static_cast<png_uint_32>(Height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Palette entries are 0xRRGGBB, and all 16 are written. For example, 0x00A05010 gives red 0xA0,
  // green 0x50 and blue 0x10, and the top byte is ignored.
  png_color Colours[16];
  for (int I = 0; I < 16; ++I) {
    Colours[I].red = static_cast<png_byte>((Palette[I] >> 16) & 0xFF);
    Colours[I].green = static_cast<png_byte>((Palette[I] >> 8) & 0xFF);
    Colours[I].blue = static_cast<png_byte>(Palette[I] & 0xFF);
  }
  png_set_PLTE(Png, Info, Colours, 16);
  png_write_info(Png, Info);
  png_write_image(Png, Rows);
  png_write_end(Png, Info);
  png_destroy_write_struct(&Png, &Info);
  return true;
}

// Header fields are copied out so callers can still use them after the libpng structures are
// destroyed.
struct ReadResult {
  png_uint_32 Width = 0, Height = 0;
  int BitDepth = 0, ColourType = 0;
  png_colorp Palette = nullptr;
  int PaletteSize = 0;
};

// Reads the header and, when Rows is given, the pixels unpacked to one byte each.
bool ReadPng(std::FILE* File, std::vector<uint8_t>* Pixels, std::vector<uint32_t>* Palette,
             ReadResult& Result, PngErrorSink& Sink) {
  png_structp Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &Sink, OnPngError, OnPngWarning);
  if (!Png) {
    std::snprintf(Sink.Message, sizeof Sink.Message, "out of memory");
    return false;
  }
  png_infop Info = png_create_info_struct(Png);
  if (!Info) {
    png_destroy_read_struct(&Png, nullptr, nullptr);
    std::snprintf(Sink.Message, sizeof Sink.Message, "out of memory");
    return false;
  }
  if (setjmp(png_jmpbuf(Png))) {
    png_destroy_read_struct(&Png, &Info, nullptr);
    return false;
  }
  png_init_io(Png, File);
  png_read_info(Png, Info);
  Result.Width = png_get_image_width(Png, Info);
  Result.Height = png_get_image_height(Png, Info);
  Result.BitDepth = png_get_bit_depth(Png, Info);
  Result.ColourType = png_get_color_type(Png, Info);
  // Only non-interlaced palette images up to 65535 a side pass. That limit keeps Width * Height
  // within size_t and the later casts to int in range. Any bit depth passes; the packing below
  // widens it.
  if (Result.ColourType != PNG_COLOR_TYPE_PALETTE ||
      png_get_interlace_type(Png, Info) != PNG_INTERLACE_NONE || Result.Width > 65535 ||
      Result.Height > 65535) {
    std::snprintf(Sink.Message, sizeof Sink.Message, "not a plain palette image");
    png_destroy_read_struct(&Png, &Info, nullptr);
    return false;
  }
  png_colorp Colours = nullptr;
  int Count = 0;
  // The palette is copied only when the file has one and the caller asked for it, in the same
  // 0xRRGGBB layout WritePalettePng takes.
  if (png_get_PLTE(Png, Info, &Colours, &Count) == PNG_INFO_PLTE && Palette) {
    Palette->clear();
    for (int I = 0; I < Count; ++I)
      Palette->push_back((uint32_t{Colours[I].red} << 16) | (uint32_t{Colours[I].green} << 8) |
                         Colours[I].blue);
  }
  if (Pixels) {
    // png_read_update_info must follow the transform so rows come out one byte a pixel: at depth
    // 4, row byte 0x3A becomes pixels 3 and 10.
    png_set_packing(Png);  // 1, 2, 4 bits a pixel -> one byte each
    png_read_update_info(Png, Info);
    // After packing a row is exactly Width bytes, so row Y is read straight into the zero-filled
    // buffer at offset Y * Width.
    Pixels->assign(static_cast<size_t>(Result.Width) * Result.Height, 0);
    for (png_uint_32 Y = 0; Y < Result.Height; ++Y)
      png_read_row(Png, Pixels->data() + static_cast<size_t>(Y) * Result.Width, nullptr);
    png_read_end(Png, nullptr);
  }
  png_destroy_read_struct(&Png, &Info, nullptr);
  return true;
}

// Example: "cannot read", "a.png" and "No such file or directory" give "cannot read a.png: No such
// file or directory".
std::string Reason(const char* What, const std::string& Path, const char* Detail) {
  return std::string(What) + " " + Path + ": " + Detail;
}

// A new file in Path's directory under a name no other file has, made with
// O_EXCL and without following a link; Temp receives its name. The mode is
// the usual one for a new file (0666 less the umask). -1 with errno set when
// none can be made.
int CreateBeside(const std::string& Path, std::string& Temp) {
  // Seeded once per process from random_device mixed with the process id; being static, later
  // calls continue the same sequence.
  static std::mt19937_64 Random{std::random_device{}() ^ static_cast<uint64_t>(getpid())};
  const size_t Slash = Path.find_last_of('/');
  // Dir keeps its trailing slash so no separator is needed. Example: "out/shot.png" gives
  // "out/.shot.png." followed by 16 hex digits. A path without a slash puts the file in the
  // current directory.
  const std::string Dir = Slash == std::string::npos ? "" : Path.substr(0, Slash + 1);
  const std::string Base = Slash == std::string::npos ? Path : Path.substr(Slash + 1);
  // Only a name clash (EEXIST) retries, up to 100 times; any other open error returns at once with
  // open's errno.
  for (int Try = 0; Try < 100; ++Try) {
    char Suffix[24];
    std::snprintf(Suffix, sizeof Suffix, ".%016llx", static_cast<unsigned long long>(Random()));
    Temp = Dir + "." + Base + Suffix;
    const int Fd = open(Temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (Fd >= 0 || errno != EEXIST) return Fd;
  }
  errno = EEXIST;
  return -1;
}
}  // namespace

bool WritePalettePng(const std::string& Path, int Width, int Height, const uint8_t* Pixels,
                     const uint32_t (&Palette)[16], std::string& Error) {
  if (Width <= 0 || Height <= 0 || Pixels == nullptr) {
    Error = Reason("cannot write", Path, "there is no image to write");
    return false;
  }
  std::string Temp;
  const int Fd = CreateBeside(Path, Temp);
  // fdopen takes over Fd only on success. On failure the branch below closes Fd and removes the
  // file itself; when CreateBeside failed, errno still holds its error.
  FilePtr File(Fd < 0 ? nullptr : fdopen(Fd, "wb"));
  if (!File) {
    Error = Reason("cannot write", Path, std::strerror(errno));
    if (Fd >= 0) {
      close(Fd);
      unlink(Temp.c_str());
    }
    return false;
  }
  // The masked copy leaves the caller's pixels untouched and keeps every index inside the 16-entry
  // palette; Rows point into it, Width bytes apart.
  std::vector<uint8_t> Masked(static_cast<size_t>(Width) * Height);
  for (size_t I = 0; I < Masked.size(); ++I) Masked[I] = Pixels[I] & 0x0F;
  std::vector<png_bytep> Rows(static_cast<size_t>(Height));
  for (int Y = 0; Y < Height; ++Y) Rows[Y] = Masked.data() + static_cast<size_t>(Y) * Width;
  PngErrorSink Sink;
  bool Ok = WriteRows(File.get(), Width, Height, Rows.data(), Palette, Sink);
  // Write errors can wait in the stdio buffer until flush or close, so both are checked before the
  // rename. Because each check requires Ok, only the first failure's message is kept.
  if (Ok && std::fflush(File.get()) != 0) {
    std::snprintf(Sink.Message, sizeof Sink.Message, "%s", std::strerror(errno));
    Ok = false;
  }
  // release passes the FILE straight to fclose, which also closes Fd, so the FilePtr does not
  // close it a second time.
  if (std::fclose(File.release()) != 0 && Ok) {
    std::snprintf(Sink.Message, sizeof Sink.Message, "%s", std::strerror(errno));
    Ok = false;
  }
  // rename replaces whatever stands at Path, a link included, and never
  // what a link points to.
  if (Ok && rename(Temp.c_str(), Path.c_str()) != 0) {
    std::snprintf(Sink.Message, sizeof Sink.Message, "%s", std::strerror(errno));
    Ok = false;
  }
  // Any failure removes the temporary file; with rename's POSIX atomicity, Path holds either its
  // previous contents or the complete new image.
  if (!Ok) {
    unlink(Temp.c_str());
    Error = Reason("cannot write", Path, Sink.Message);
  }
  return Ok;
}

bool ReadPalettePng(const std::string& Path, int& Width, int& Height, std::vector<uint8_t>& Indices,
                    std::string& Error) {
  FilePtr File(std::fopen(Path.c_str(), "rb"));
  if (!File) {
    Error = Reason("cannot read", Path, std::strerror(errno));
    return false;
  }
  PngErrorSink Sink;
  ReadResult Result;
  std::vector<uint8_t> Pixels;
  // A null palette pointer makes ReadPng skip the palette copy; FilePtr closes the file on every
  // return.
  if (!ReadPng(File.get(), &Pixels, nullptr, Result, Sink)) {
    Error = Reason("cannot read", Path, Sink.Message);
    return false;
  }
  // These casts stay in range because of ReadPng's 65535 limit. Indices are stored as read, so an
  // 8-bit file can hold values above 15.
  Width = static_cast<int>(Result.Width);
  Height = static_cast<int>(Result.Height);
  Indices = std::move(Pixels);
  return true;
}

bool ReadPngPalette(const std::string& Path, std::vector<uint32_t>& Colours, std::string& Error) {
  FilePtr File(std::fopen(Path.c_str(), "rb"));
  if (!File) {
    Error = Reason("cannot read", Path, std::strerror(errno));
    return false;
  }
  PngErrorSink Sink;
  ReadResult Result;
  // A null pixel pointer makes ReadPng stop after the header and palette, without reading any
  // image data.
  if (!ReadPng(File.get(), nullptr, &Colours, Result, Sink)) {
    Error = Reason("cannot read", Path, Sink.Message);
    return false;
  }
  return true;
}

bool WriteScreenPng(const std::string& Path, std::string& Error) {
  // A null Pixels means graphics are not open. Otherwise the frame is written with the current
  // Palette.
  const Framebuffer Frame = Screen();
  if (Frame.Pixels == nullptr) {
    Error = "there is no screen to take (graphics are not open)";
    return false;
  }
  return WritePalettePng(Path, Frame.Width, Frame.Height, Frame.Pixels, Palette, Error);
}

}  // namespace dravo::platform
