/*
 * Copies a form's surface row by row through libpng into a file, reordering each 32-bit pixel into
 * three bytes; each failure it detects ends in false.
 */
#include "png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

bool WriteSurfacePng(const vcl::TForm& Form, const std::string& Path) {
  int w = Form.Width();
  int h = Form.Height();
  // Tested before the file is opened, so a form with nothing to write leaves an existing file at
  // Path untouched.
  if (w <= 0 || h <= 0 || !Form.ScanLine(0)) return false;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(Path.c_str(), "wb"), &std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Declared before setjmp, so a libpng error that jumps back there still finds the row buffer
  // alive, and the return frees it.
  std::vector<png_byte> row(static_cast<std::size_t>(w) * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* src = Form.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      std::uint32_t bgrx = src[x];
      // 0x00FF8000 becomes the bytes FF 80 00.
      row[3 * x] = static_cast<png_byte>(bgrx >> 16);
      row[3 * x + 1] = static_cast<png_byte>(bgrx >> 8);
      row[3 * x + 2] = static_cast<png_byte>(bgrx);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
