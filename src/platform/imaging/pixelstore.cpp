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
      paletteSize_(imaging::PaletteSize(bitsPerPixel)) {
  FillDefaultPalette(bitsPerPixel, palette_.data());
}

PixelStore::~PixelStore() = default;

std::unique_ptr<PixelStore> PixelStore::Create(int width, int height, int bitsPerPixel, int bytesPerLine) {
  std::unique_ptr<PixelStore> store(new (std::nothrow) PixelStore(width, height, bitsPerPixel, bytesPerLine));
  if (!store) return nullptr;
  const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(height);
  store->memory_.reset(new (std::nothrow) std::uint8_t[bytes]);
  if (!store->memory_) return nullptr;
  std::memset(store->memory_.get(), 0, bytes);
  store->bits_ = store->memory_.get();
  return store;
}

void PixelStore::SetPalette(int first, int count, const win32::RGBQUAD* colors) {
  for (int i = 0; i < count; ++i) palette_[std::size_t(first + i)] = colors[i];
}

std::unique_ptr<PixelStore> RecordAccess::Replace(BitmapRecord& r, std::unique_ptr<PixelStore> store) {
  r.width_ = store ? store->Width() : 0;
  r.height_ = store ? store->Height() : 0;
  r.bitsPerPixel_ = store ? store->BitsPerPixel() : 0;
  r.bytesPerLine_ = store ? store->BytesPerLine() : 0;
  std::swap(r.store_, store);
  return store;
}

}  // namespace imaging::detail
