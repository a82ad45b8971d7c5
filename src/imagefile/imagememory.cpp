// The memory form of an image record (element memory images) and image duplication.
#include <cstring>

#include "imagefile/imagesize.h"
#include "imagefile/kvmemory.h"

namespace kelvra {

namespace {

// 256 RGBQUAD entries of four bytes each; the copies to and from the palette arrays below rely on
// that equality.
constexpr int kPaletteBytes = 1024;

// Shifting makes the byte order independent of the host: 0x0118 in 2 bytes becomes 18 01. Returns
// the position after the last byte, so calls can be chained.
std::uint8_t* PutLE(std::uint8_t* p, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) *p++ = static_cast<std::uint8_t>(value >> (8 * i));
  return p;
}

std::uint32_t GetLE(const std::uint8_t* p, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= std::uint32_t(p[i]) << (8 * i);
  return value;
}

bool HasPixels(const TKelvraBitmap* image) { return image != nullptr && image->ToolkitBitmap() != nullptr; }

}  // namespace

// Must equal what PutImage writes, since callers size and place records by it. The 10 is depth
// (2), width (4) and height (4): an 8-bit image of 3 rows at 12 bytes per line takes 10 + 36 +
// 1024 = 1070.
int ImageMemorySize(const TKelvraBitmap* image) {
  if (!HasPixels(image)) return 2;
  return 10 + image->BytesPerLine() * image->Height + (image->BitsPerPixel == 8 ? kPaletteBytes : 0);
}

// The buffer must have room for ImageMemorySize(image) bytes, as no length is passed. Here the
// palette precedes width and height, whereas the file form puts it after them, so the two layouts
// are not interchangeable.
std::uint8_t* PutImage(std::uint8_t* position, const TKelvraBitmap* image) {
  if (!HasPixels(image)) return PutLE(position, 0, 2);
  position = PutLE(position, image->BitsPerPixel, 2);
  if (image->BitsPerPixel == 8) {
    win32::RGBQUAD palette[256];
    image->GetPalette(0, 256, palette);
    std::memcpy(position, palette, kPaletteBytes);
    position += kPaletteBytes;
  }
  position = PutLE(position, static_cast<std::uint32_t>(image->Width), 4);
  position = PutLE(position, static_cast<std::uint32_t>(image->Height), 4);
  image->GetRows(position, image->BytesPerLine(), false);
  return position + std::ptrdiff_t(image->BytesPerLine()) * image->Height;
}

// The caller must hand over a whole record. Depth 0 returns the position after its two bytes and
// leaves `image` as it was; a refused size or a failed Create returns null, also with `image`
// untouched.
const std::uint8_t* GetImage(const std::uint8_t* position, std::unique_ptr<TKelvraBitmap>& image) {
  const auto depth = static_cast<std::uint16_t>(GetLE(position, 2));
  position += 2;
  if (depth == 0) return position;
  win32::RGBQUAD palette[256];
  if (depth == 8) {
    std::memcpy(palette, position, kPaletteBytes);
    position += kPaletteBytes;
  }
  const auto width = static_cast<std::int32_t>(GetLE(position, 4));
  const auto height = static_cast<std::int32_t>(GetLE(position + 4, 4));
  position += 8;
  const auto size = CheckStoredImageSize(depth, width, height);
  if (!size) return nullptr;
  auto made = std::make_unique<TKelvraBitmap>();
  if (!made->Create(width, height, depth == 8 ? palette : nullptr, depth)) return nullptr;
  made->PutRows(position, static_cast<int>(size->BytesPerLine), false);
  image = std::move(made);
  return position + size->PixelBytes;
}

// `copy` is emptied first, so it must not own `image`; a false result therefore leaves it empty.
bool DuplicateImage(TKelvraBitmap* image, std::unique_ptr<TKelvraBitmap>& copy) {
  copy.reset();
  if (image == nullptr) return true;
  auto made = std::make_unique<TKelvraBitmap>();
  // An image without pixels has nothing to copy: its duplicate is another empty image.
  if (HasPixels(image) && !made->CopyFrom(*image, win32::SRCCOPY)) return false;
  copy = std::move(made);
  return true;
}

}  // namespace kelvra
