// The file form of an image record: depth, size, the palette of 8-bit images and the
// pixel rows as one block of the unit Compress.
#include <array>

#include "imagefile/compress.h"
#include "imagefile/fileio.h"
#include "imagefile/imagesize.h"
#include "imagefile/kvmemory.h"

namespace kelvra {

namespace {

constexpr int kPaletteEntries = 256;
using Palette = std::array<win32::RGBQUAD, kPaletteEntries>;
static_assert(sizeof(Palette) == 1024, "the stored palette is 256 four-byte entries");

}  // namespace

bool WriteImageRecord(win32::HANDLE file, const TKelvraBitmap* image, std::uint8_t mode) {
  if (image == nullptr || image->ToolkitBitmap() == nullptr) return fileio::WriteU16(file, 0);
  if (!fileio::WriteU16(file, image->BitsPerPixel) || !fileio::WriteI32(file, image->Width) ||
      !fileio::WriteI32(file, image->Height))
    return false;
  if (image->BitsPerPixel == 8) {
    Palette palette{};
    image->GetPalette(0, kPaletteEntries, palette.data());
    if (!fileio::WriteExact(file, palette.data(), sizeof(palette))) return false;
  }
  return image->WritePixels(file, mode);
}

bool WriteImageRecord(win32::HANDLE file, const TKelvraBitmap* image) {
  return WriteImageRecord(file, image, kBlockModeZlib);
}

ImageRecordResult ReadImageRecord(win32::HANDLE file, std::unique_ptr<TKelvraBitmap>& image, std::uint8_t mode) {
  std::uint16_t depth = 0;
  if (!fileio::ReadU16(file, depth)) return ImageRecordResult::Failed;
  if (depth == 0) return ImageRecordResult::NoImage;
  std::int32_t width = 0;
  std::int32_t height = 0;
  if (!fileio::ReadI32(file, width) || !fileio::ReadI32(file, height)) return ImageRecordResult::Failed;
  const auto size = CheckStoredImageSize(depth, width, height);
  if (!size) return ImageRecordResult::Failed;
  Palette palette{};
  if (depth == 8 && !fileio::ReadExact(file, palette.data(), sizeof(palette))) return ImageRecordResult::Failed;
  // A size the block cannot hold is refused before the pixels are allocated, so a few
  // bytes of file never commit more than deflate could make of them.
  if (!BlockCanHold(file, size->PixelBytes, mode)) return ImageRecordResult::Failed;

  auto made = std::make_unique<TKelvraBitmap>();
  if (!made->Create(width, height, depth == 8 ? palette.data() : nullptr, depth)) return ImageRecordResult::Failed;
  if (!made->ReadPixels(file, mode)) return ImageRecordResult::Failed;
  image = std::move(made);
  return ImageRecordResult::Image;
}

std::unique_ptr<TKelvraBitmap> ReadImageRecord(win32::HANDLE file) {
  std::unique_ptr<TKelvraBitmap> image;
  ReadImageRecord(file, image, kBlockModeZlib);
  return image;
}

}  // namespace kelvra
