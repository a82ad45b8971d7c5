#include "pngfile.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kelvra::tool {

namespace {

// libpng reports errors by longjmp; this keeps its message for the caller.
struct PngErrors {
  std::string message;
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* errors = static_cast<PngErrors*>(png_get_error_ptr(png));
  errors->message = message;
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// The process's file-creation mask, read once. Reading it means setting it; the moment it
// is 0 only widens files created with explicit modes, and mkstemp's 0600 is one such.
mode_t CreationMask() {
  static const mode_t mask = [] {
    const mode_t m = umask(0);
    umask(m);
    return m;
  }();
  return mask;
}

// Encodes into an open stream. Kept free of C++ objects with destructors between
// setjmp and the longjmp that may come back to it.
bool Encode(std::FILE* out, int width, int height, const BgrxRow& source, std::vector<png_byte>& row,
            PngErrors& errors) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, OnPngError, OnPngWarning);
  if (png == nullptr) {
    errors.message = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out);
  // Level 3 keeps big pictures quick to write at a size close to the default level's.
  png_set_compression_level(png, 3);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* src = source(y);
    for (int x = 0; x < width; ++x) {
      row[3 * x + 0] = src[4 * x + 2];
      row[3 * x + 1] = src[4 * x + 1];
      row[3 * x + 2] = src[4 * x + 0];
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const BgrxRow& source, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "the picture is empty";
    return false;
  }
  // A temporary beside the target, so that the final rename stays on one file system.
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  std::FILE* out = fdopen(fd, "wb");
  if (out == nullptr) {
    error = std::strerror(errno);
    close(fd);
    unlink(temp.c_str());
    return false;
  }
  std::vector<png_byte> row(std::size_t(width) * 3);
  PngErrors errors;
  bool ok = Encode(out, width, height, source, row, errors);
  if (!ok) error = errors.message;
  if (std::fflush(out) != 0 && ok) {
    error = std::strerror(errno);
    ok = false;
  }
  // mkstemp makes the file private; a picture is an ordinary file for its owner's umask.
  if (ok && fchmod(fileno(out), 0666 & ~CreationMask()) != 0) {
    error = std::strerror(errno);
    ok = false;
  }
  if (std::fclose(out) != 0 && ok) {
    error = std::strerror(errno);
    ok = false;
  }
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    error = std::strerror(errno);
    ok = false;
  }
  if (!ok) unlink(temp.c_str());
  return ok;
}

}  // namespace kelvra::tool
