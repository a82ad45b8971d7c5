/*
 * Keeps the pixels in one GDI DIB section, reached both as raw rows and through a device context
 * made when needed. Changes of size or depth go through Rebuild, which makes a new section,
 * carries the old pixels over and then deletes the old one. GDI allows a bitmap in one device
 * context at a time, so the canvas's context is freed before the section is selected elsewhere or
 * deleted.
 */
#include "platform/vcl/bitmap.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/win32/user.h"

namespace vcl {

// The bitmap's canvas: a memory device context made on first use, holding the image.
class TBitmap::BitmapCanvas : public TCanvas {
 public:
  explicit BitmapCanvas(TBitmap& owner) : owner_(owner) {}
  ~BitmapCanvas() override { FreeContext(); }

  // Puts back the context's first bitmap before deleting the context, and clears the handle so
  // that the next Handle() call runs CreateHandle again. The canvas's current position goes with
  // the context.
  void FreeContext() {
    if (!HandleAllocated()) return;
    win32::HDC dc = Handle();
    if (oldBitmap_) win32::SelectObject(dc, oldBitmap_);
    oldBitmap_ = nullptr;
    SetHandle(nullptr);
    win32::DeleteDC(dc);
  }

 protected:
  void CreateHandle() override {
    win32::HDC dc = win32::CreateCompatibleDC(nullptr);
    if (!dc) return;
    if (owner_.dib_) oldBitmap_ = win32::SelectObject(dc, owner_.dib_);
    SetHandle(dc);
  }

 private:
  TBitmap& owner_;
  win32::HGDIOBJ oldBitmap_ = nullptr;
};

namespace {

int BitsPerPixel(TPixelFormat f) {
  switch (f) {
    case pf1bit:
      return 1;
    case pf4bit:
      return 4;
    case pf8bit:
      return 8;
    case pf15bit:
    case pf16bit:
      return 16;
    case pf24bit:
      return 24;
    case pfDevice:
    case pf32bit:
      return 32;
  }
  return 32;
}

// The colour table of an indexed depth: black and white; the sixteen standard colours;
// or a 6 × 6 × 6 colour cube followed by a grey ramp.
std::vector<win32::RGBQUAD> DefaultPalette(int bpp) {
  auto q = [](int r, int g, int b) {
    return win32::RGBQUAD{static_cast<win32::BYTE>(b), static_cast<win32::BYTE>(g), static_cast<win32::BYTE>(r), 0};
  };
  std::vector<win32::RGBQUAD> pal;
  if (bpp == 1) {
    pal = {q(0, 0, 0), q(255, 255, 255)};
  } else if (bpp == 4) {
    pal = {q(0, 0, 0),     q(128, 0, 0),   q(0, 128, 0),   q(128, 128, 0), q(0, 0, 128),   q(128, 0, 128),
           q(0, 128, 128), q(192, 192, 192), q(128, 128, 128), q(255, 0, 0), q(0, 255, 0), q(255, 255, 0),
           q(0, 0, 255),   q(255, 0, 255), q(0, 255, 255), q(255, 255, 255)};
  } else if (bpp == 8) {
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b) pal.push_back(q(r * 51, g * 51, b * 51));
    // The cube fills entries 0 to 215 (36r + 6g + b) and the ramp the last 40, from 6 (1 * 255 /
    // 41) to 248 (40 * 255 / 41); black and white are already in the cube.
    for (int i = 0; static_cast<int>(pal.size()) < 256; ++i) {
      int v = (i + 1) * 255 / 41;
      pal.push_back(q(v, v, v));
    }
  }
  return pal;
}

}  // namespace

TBitmap::TBitmap() : canvas_(std::make_unique<BitmapCanvas>(*this)) {}

TBitmap::~TBitmap() {
  // The canvas goes first: its destructor deselects dib_, and GDI does not delete a bitmap that is
  // still selected.
  canvas_.reset();
  if (dib_) win32::DeleteObject(dib_);
}

TCanvas* TBitmap::Canvas() const { return canvas_.get(); }

// Rounds the row's bits up to whole 32-bit words: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32
// = 3 words, 12 bytes.
int TBitmap::RowPitch() const { return ((width_ * BitsPerPixel(format_) + 31) / 32) * 4; }

void* TBitmap::ScanLine(int Row) {
  if (!bits_ || Row < 0 || Row >= height_) throw std::out_of_range("Scan line index out of range");
  return static_cast<win32::BYTE*>(bits_) + static_cast<std::size_t>(Row) * static_cast<std::size_t>(RowPitch());
}

win32::HBITMAP TBitmap::Handle() {
  canvas_->FreeContext();
  return dib_;
}

void TBitmap::SetSize(int AWidth, int AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (AWidth == width_ && AHeight == height_) return;
  // One side may be set while the other is 0: on a new bitmap SetWidth(100) records 100 x 0
  // without an image, and SetHeight(50) then builds it.
  Rebuild(AWidth, AHeight, format_);
}

void TBitmap::SetPixelFormat(TPixelFormat Value) {
  if (Value == format_) return;
  Rebuild(width_, height_, Value);
}

void TBitmap::Rebuild(int width, int height, TPixelFormat format) {
  canvas_->FreeContext();
  win32::HBITMAP dib = nullptr;
  void* bits = nullptr;
  if (width > 0 && height > 0) {
    int bpp = BitsPerPixel(format);
    std::vector<win32::RGBQUAD> pal = DefaultPalette(bpp);
    // BITMAPINFO itself contains one colour entry, so room for one is kept even when the depth has
    // no palette.
    std::vector<win32::BYTE> info(sizeof(win32::BITMAPINFOHEADER) + std::max<std::size_t>(pal.size(), 1) * sizeof(win32::RGBQUAD));
    auto* bmi = reinterpret_cast<win32::BITMAPINFO*>(info.data());
    // The negative height makes the top row the first in memory, which ScanLine's arithmetic
    // relies on.
    bmi->bmiHeader = {sizeof(win32::BITMAPINFOHEADER), width, -height, 1, static_cast<win32::WORD>(bpp),
                      win32::BI_RGB, 0, 0, 0, static_cast<win32::DWORD>(pal.size()), 0};
    std::copy(pal.begin(), pal.end(), bmi->bmiColors);
    dib = win32::CreateDIBSection(nullptr, bmi, win32::DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib) {
      // No image could be made (too large): the bitmap becomes empty rather than keep a
      // size it has no pixels for.
      width = height = 0;
      bits = nullptr;
    }
  }
  if (dib) {
    win32::HDC dst = win32::CreateCompatibleDC(nullptr);
    win32::HGDIOBJ oldDst = win32::SelectObject(dst, dib);
    win32::RECT all{0, 0, width, height};
    win32::FillRect(dst, &all, canvas_->Brush()->Handle());
    if (dib_) {
      win32::HDC src = win32::CreateCompatibleDC(nullptr);
      win32::HGDIOBJ oldSrc = win32::SelectObject(src, dib_);
      // width_ and height_ still hold the old size here: going from 10 x 4 to 6 x 8 copies 6 x 4
      // and leaves the brush's fill below.
      win32::BitBlt(dst, 0, 0, std::min(width, width_), std::min(height, height_), src, 0, 0, win32::SRCCOPY);
      win32::SelectObject(src, oldSrc);
      win32::DeleteDC(src);
    }
    win32::SelectObject(dst, oldDst);
    win32::DeleteDC(dst);
  }
  if (dib_) win32::DeleteObject(dib_);
  dib_ = dib;
  bits_ = bits;
  width_ = width;
  height_ = height;
  format_ = format;
}

void TBitmap::Assign(const TPersistent* Source) {
  const auto* b = dynamic_cast<const TBitmap*>(Source);
  if (!b) {
    TPersistent::Assign(Source);
    return;
  }
  if (b == this) return;
  // Dropping the old image first keeps Rebuild from copying pixels that are about to be
  // overwritten.
  if (dib_) {
    canvas_->FreeContext();
    win32::DeleteObject(dib_);
    dib_ = nullptr;
    bits_ = nullptr;
    width_ = height_ = 0;
  }
  format_ = b->format_;
  Rebuild(b->width_, b->height_, b->format_);
  // Raw bytes can be copied because both images were built with the same size, depth and default
  // palette. When Rebuild fails, bits_ is null and the copy is skipped.
  if (bits_ && b->bits_) {
    std::copy_n(static_cast<const win32::BYTE*>(b->bits_), static_cast<std::size_t>(RowPitch()) * height_,
                static_cast<win32::BYTE*>(bits_));
  }
}

}  // namespace vcl
