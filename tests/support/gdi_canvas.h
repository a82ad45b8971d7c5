#pragma once
// Test helper: a memory DC with a DIB section of a chosen depth, and ways to read its
// pixels back as colours or as a small ASCII picture.
#include <string>
#include <vector>

#include "platform/win32/gdi.h"

namespace kelvra::test {

class GdiCanvas {
 public:
  // bits: 1, 4, 8, 16, 24 or 32; indexed depths get `palette` (or black/white and greys).
  GdiCanvas(int width, int height, int bits = 32, bool topDown = true, std::vector<win32::RGBQUAD> palette = {});
  ~GdiCanvas();
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;

  win32::HDC dc() const { return dc_; }
  win32::HBITMAP bitmap() const { return bitmap_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void* bits() const { return bits_; }

  void Fill(win32::COLORREF c);
  win32::COLORREF At(int x, int y) const;  // through GetPixel
  // One character per pixel: '.' for `background`, '#' for black, otherwise the
  // character `key` maps the colour to ('?' when missing). Rows end with '\n'.
  std::string Picture(win32::COLORREF background = RGB_WHITE, const std::string& key = "") const;
  // Colours of all pixels, row by row.
  std::vector<win32::COLORREF> Colors() const;

  static constexpr win32::COLORREF RGB_WHITE = 0xFFFFFF;

 private:
  int width_, height_;
  win32::HDC dc_ = nullptr;
  win32::HBITMAP bitmap_ = nullptr;
  win32::HGDIOBJ oldBitmap_ = nullptr;
  void* bits_ = nullptr;
};

}  // namespace kelvra::test
