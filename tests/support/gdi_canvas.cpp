/*
 * Gives tests a device context over its own uncompressed pixel buffer, to draw on with ordinary
 * GDI calls and then read back. The constructor selects the bitmap and whitens it, and the
 * destructor undoes that selection before deleting the bitmap and the context. Reading back goes
 * through one pixel lookup that cancels the origins set by the drawing code, so coordinates count
 * canvas pixels from the top-left corner.
 */
#include "support/gdi_canvas.h"

#include <cstring>
#include <vector>

#include "platform/win32/user.h"

namespace kelvra::test {

using namespace win32;

GdiCanvas::GdiCanvas(int width, int height, int bits, bool topDown, std::vector<RGBQUAD> palette)
    : width_(width), height_(height) {
  std::vector<std::uint8_t> buffer(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
  auto* bi = reinterpret_cast<BITMAPINFO*>(buffer.data());
  bi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi->bmiHeader.biWidth = width;
  bi->bmiHeader.biHeight = topDown ? -height : height;
  bi->bmiHeader.biPlanes = 1;
  bi->bmiHeader.biBitCount = static_cast<WORD>(bits);
  bi->bmiHeader.biCompression = BI_RGB;
  if (bits <= 8) {
    int n = 1 << bits;
    if (palette.empty()) {
      for (int i = 0; i < n; ++i) {
        // Spreads the greys evenly from black to white: at 4 bits the step is 255 / 15 = 17, at 1
        // bit the entries are 0 and 255.
        auto v = static_cast<BYTE>(i * 255 / (n - 1));
        palette.push_back(RGBQUAD{v, v, v, 0});
      }
    }
    bi->bmiHeader.biClrUsed = static_cast<DWORD>(palette.size());
    std::memcpy(bi->bmiColors, palette.data(), palette.size() * sizeof(RGBQUAD));
  }
  dc_ = CreateCompatibleDC(nullptr);
  bitmap_ = CreateDIBSection(dc_, bi, DIB_RGB_COLORS, &bits_, nullptr, 0);
  oldBitmap_ = SelectObject(dc_, bitmap_);
  Fill(RGB_WHITE);
}

GdiCanvas::~GdiCanvas() {
  SelectObject(dc_, oldBitmap_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

void GdiCanvas::Fill(COLORREF c) {
  // Clipping and origins left by a test would shift or cut the fill, so they are reset for it and
  // restored afterwards.
  SaveDC(dc_);
  SelectClipRgn(dc_, nullptr);
  SetViewportOrgEx(dc_, 0, 0, nullptr);
  SetWindowOrgEx(dc_, 0, 0, nullptr);
  HBRUSH brush = CreateSolidBrush(c);
  RECT all{0, 0, width_, height_};
  FillRect(dc_, &all, brush);
  DeleteObject(brush);
  RestoreDC(dc_, -1);
}

COLORREF GdiCanvas::At(int x, int y) const {
  POINT o{0, 0}, w{0, 0};
  GetViewportOrgEx(dc_, &o);
  GetWindowOrgEx(dc_, &w);
  // GetPixel takes logical coordinates: with the viewport origin at x = 10, canvas column 3 is
  // logical -7. Only origins are undone, not scaling.
  return GetPixel(dc_, x - o.x + w.x, y - o.y + w.y);
}

std::vector<COLORREF> GdiCanvas::Colors() const {
  std::vector<COLORREF> out;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) out.push_back(At(x, y));
  return out;
}

std::string GdiCanvas::Picture(COLORREF background, const std::string& key) const {
  // key: groups of "RRGGBB=c" separated by blanks, e.g. "FF0000=r 00FF00=g".
  std::vector<std::pair<COLORREF, char>> map;
  // Each group is 8 characters plus a blank, hence the step of 9; the last one needs no blank.
  for (std::size_t i = 0; i + 8 <= key.size(); i += 9) {
    unsigned long v = std::stoul(key.substr(i, 6), nullptr, 16);
    map.push_back({RGB(static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v)), key[i + 7]});
  }
  std::string s;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      COLORREF c = At(x, y);
      char ch = '?';
      if (c == background) ch = '.';
      else if (c == 0) ch = '#';
      // Runs last, so a key entry overrides '.' and '#', and the later of two entries for one
      // colour wins.
      for (auto& [colour, k] : map)
        if (colour == c) ch = k;
      s += ch;
    }
    s += '\n';
  }
  return s;
}

}  // namespace kelvra::test
