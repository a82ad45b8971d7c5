#include "platform/imaging/pixelstore.h"

#include <cstring>
#include <new>

#include "platform/imaging/palettes.h"

namespace imaging::detail {

PixelStore::PixelStore(int width, int height, int bitsPerPixel, int bytesPerLine)
    : width_(width),
      height_(height),
      bitsPerPixel_(bitsPerPixel),
      bytesPerLine_(bytesPerLine),
      paletteSize_(imaging::PaletteSize(bitsPerPixel)) {}

PixelStore::~PixelStore() {
  SetCompanion(nullptr);
  if (section_ != nullptr) win32::DeleteObject(section_);
}

std::unique_ptr<PixelStore> PixelStore::Create(int width, int height, int bitsPerPixel, int bytesPerLine,
                                               const win32::RGBQUAD* palette) {
  std::unique_ptr<PixelStore> store(new (std::nothrow) PixelStore(width, height, bitsPerPixel, bytesPerLine));
  if (!store) return nullptr;
  if (palette != nullptr) {
    std::memcpy(store->palette_.data(), palette, sizeof(win32::RGBQUAD) * std::size_t(store->paletteSize_));
  } else {
    FillDefaultPalette(bitsPerPixel, store->palette_.data());
  }

  const BitmapInfo256 info = store->Info();
  void* bits = nullptr;
  store->section_ = win32::CreateDIBSection(nullptr, info.Get(), win32::DIB_RGB_COLORS, &bits, nullptr, 0);
  if (store->section_ == nullptr || bits == nullptr) return nullptr;
  // The stored forms depend on the pitch; a section laid out otherwise is of no use.
  win32::DIBSECTION ds{};
  if (win32::GetObject(store->section_, sizeof ds, &ds) != int(sizeof ds) || ds.dsBm.bmWidthBytes != bytesPerLine)
    return nullptr;
  // The section comes zero-filled; clearing it again would only touch every page early.
  store->bits_ = static_cast<std::uint8_t*>(bits);
  return store;
}

BitmapInfo256 PixelStore::Info() const {
  BitmapInfo256 info{};
  info.bmiHeader.biSize = sizeof(win32::BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width_;
  info.bmiHeader.biHeight = -height_;  // top-down: row 0 is the top row
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = win32::WORD(bitsPerPixel_);
  info.bmiHeader.biCompression = win32::BI_RGB;
  info.bmiHeader.biSizeImage = win32::DWORD(bytesPerLine_) * win32::DWORD(height_);
  info.bmiHeader.biClrUsed = win32::DWORD(paletteSize_);
  std::memcpy(info.bmiColors, palette_.data(), sizeof(win32::RGBQUAD) * std::size_t(paletteSize_));
  return info;
}

void PixelStore::SetCompanion(win32::HBITMAP companion) {
  if (companion_ != nullptr) win32::DeleteObject(companion_);
  companion_ = companion;
}

std::unique_ptr<PixelStore> RecordAccess::Replace(BitmapRecord& r, std::unique_ptr<PixelStore> store) {
  if (r.dc_ != nullptr) {
    // Follow the new pixels; should the DC refuse them, detach it rather than leave it on
    // a section that is about to be deleted.
    if (store == nullptr || win32::SelectObject(r.dc_, store->Section()) == nullptr) {
      win32::SelectObject(r.dc_, r.dcPrevious_);
      r.dc_ = nullptr;
      r.dcPrevious_ = nullptr;
    }
  }
  r.width_ = store ? store->Width() : 0;
  r.height_ = store ? store->Height() : 0;
  r.bitsPerPixel_ = store ? store->BitsPerPixel() : 0;
  r.bytesPerLine_ = store ? store->BytesPerLine() : 0;
  std::swap(r.store_, store);
  return store;
}

}  // namespace imaging::detail
