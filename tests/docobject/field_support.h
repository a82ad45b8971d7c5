#pragma once
// Helpers for the field element tests: pictures of canvases, test pictures for image
// buffers, an owner with a font, leak counts, and running an element's record reader on
// every cut of a record.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "docobject/kvdocobject.h"
#include "imagefile/kvmemory.h"
#include "platform/vcl/font.h"
#include "platform/win32/gdi.h"
#include "platform/win32/kernel.h"
#include "support/gdi_canvas.h"
#include "support/record_file.h"

namespace kelvra::fieldtest {

using win32::RGB;

using Picture = std::vector<std::string>;

// Colours of the test pictures: r, g, b, '#' black, '.' white.
inline constexpr const char* kKey = "FF0000=r 00FF00=g 0000FF=b";

inline Picture Rows(const test::GdiCanvas& canvas, const char* key = kKey) {
  Picture rows;
  std::istringstream in(canvas.Picture(test::GdiCanvas::RGB_WHITE, key));
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
}

inline win32::COLORREF ColourOf(char c) {
  switch (c) {
    case 'r': return RGB(255, 0, 0);
    case 'g': return RGB(0, 255, 0);
    case 'b': return RGB(0, 0, 255);
    case '#': return RGB(0, 0, 0);
    default: return RGB(255, 255, 255);
  }
}

// A 24-bit image painted from a picture.
inline std::unique_ptr<TKelvraBitmap> MakeImage(const Picture& picture) {
  auto image = std::make_unique<TKelvraBitmap>();
  EXPECT_TRUE(image->Create(static_cast<int>(picture[0].size()), static_cast<int>(picture.size()), nullptr, 24));
  const win32::HDC dc = image->GetDC();
  EXPECT_NE(dc, nullptr);
  for (std::size_t y = 0; y < picture.size(); ++y)
    for (std::size_t x = 0; x < picture[y].size(); ++x)
      win32::SetPixel(dc, static_cast<int>(x), static_cast<int>(y), ColourOf(picture[y][x]));
  image->ReleaseDC(dc);
  return image;
}

// An image of one colour.
inline std::unique_ptr<TKelvraBitmap> SolidImage(int width, int height, char colour) {
  return MakeImage(Picture(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), colour)));
}

// The image's pixels as a picture.
inline Picture PictureOf(TKelvraBitmap& image) {
  test::GdiCanvas canvas(image.Width, image.Height);
  const win32::HDC source = image.GetDC();
  win32::BitBlt(canvas.dc(), 0, 0, image.Width, image.Height, source, 0, 0, win32::SRCCOPY);
  image.ReleaseDC(source);
  return Rows(canvas);
}

// The smallest rectangle holding every pixel of `colour`; empty when there is none.
inline vcl::TRect BoxOf(const test::GdiCanvas& canvas, win32::COLORREF colour) {
  vcl::TRect box(canvas.width(), canvas.height(), 0, 0);
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.At(x, y) == colour)
        box = vcl::TRect(std::min<int>(box.left, x), std::min<int>(box.top, y), std::max<int>(box.right, x + 1),
                         std::max<int>(box.bottom, y + 1));
  return box.IsEmpty() ? vcl::TRect() : box;
}

inline std::string Describe(const vcl::TRect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + ")";
}

// The height a font measures at its current size.
inline int TextHeightOf(vcl::TFont& font) {
  test::GdiCanvas canvas(1, 1);
  const win32::HGDIOBJ old = win32::SelectObject(canvas.dc(), font.Handle());
  win32::TEXTMETRICW tm{};
  win32::GetTextMetricsW(canvas.dc(), &tm);
  win32::SelectObject(canvas.dc(), old);
  return tm.tmHeight;
}

// Draws `text` plainly in `font` at (x, y) with the alignment flags, clipped to `clip`,
// as a reference for where an element must place it.
inline void DrawReferenceText(win32::HDC dc, vcl::TFont& font, int x, int y, win32::UINT align,
                              const std::u16string& text, const vcl::TRect& clip) {
  const win32::HGDIOBJ old = win32::SelectObject(dc, font.Handle());
  win32::SetBkMode(dc, win32::TRANSPARENT);
  win32::SetTextColor(dc, vcl::ColorToRGB(font.Color()));
  win32::SetTextAlign(dc, align);
  win32::ExtTextOutW(dc, x, y, win32::ETO_CLIPPED, &clip, reinterpret_cast<win32::LPCWSTR>(text.data()),
                     static_cast<win32::UINT>(text.size()), nullptr);
  win32::SelectObject(dc, old);
}

// Record pieces: one byte, and an 8-bit text with its count.
inline test::Bytes Byte(std::uint8_t b) { return {b}; }
inline test::Bytes Text(const std::string& s) {
  return test::Cat({test::LE32(static_cast<std::int32_t>(s.size())), test::Chars(s)});
}

// An owner with a font of its own, as a sheet is.
class FontOwner : public KvDocObject {
 public:
  vcl::TFont* GetFont() override { return &font; }
  vcl::TFont font;
};

// Heap blocks and GDI objects alive now, to compare before and after a piece of work.
struct Resources {
  std::size_t heap = win32::GetProcessHeapBlockCount();
  int gdi = win32::GdiLiveObjectCount();
  friend bool operator==(const Resources&, const Resources&) = default;
};

// Reads every proper prefix of `record` into a fresh element made by `make` (which must
// fail), then paints the element and destroys it; no heap block or GDI object may remain.
template <typename Element>
void ExpectEveryCutFails(const test::Bytes& record, std::int32_t version,
                         const std::function<std::unique_ptr<Element>()>& make) {
  for (std::size_t cut = 0; cut < record.size(); ++cut) {
    SCOPED_TRACE(testing::Message() << "cut at " << cut << " of " << record.size());
    const Resources before;
    {
      auto element = make();
      test::RecordFile file;
      EXPECT_FALSE(element->LoadFromFile(file.ReadFrom(test::Bytes(record.begin(), record.begin() + cut)), version));
      test::GdiCanvas canvas(8, 8);
      TViewStatus view;
      element->Paint(canvas.dc(), view, 0);
      element->DesignPaint(nullptr, canvas.dc(), view, false, true, 0, false);
      element->PaintValue(nullptr, canvas.dc(), view, false, false, 0, 0);
    }
    EXPECT_EQ(Resources(), before);
  }
  ReadVersion = 0;
}

}  // namespace kelvra::fieldtest
