#include "imagefile/imagesize.h"

#include "imagefile/compress.h"
#include "platform/imaging/bitmap.h"

namespace kelvra {

std::optional<StoredImageSize> CheckStoredImageSize(std::uint16_t bitsPerPixel, std::int32_t width,
                                                    std::int32_t height) {
  if (!imaging::IsSupportedDepth(bitsPerPixel) || width < 1 || height < 1) return std::nullopt;
  const std::int64_t pitch = imaging::DibBytesPerLine(width, bitsPerPixel);
  if (pitch < 1 || pitch > imaging::kMaxPixelBytes / height) return std::nullopt;
  return StoredImageSize{bitsPerPixel, width, height, static_cast<std::uint32_t>(pitch),
                         static_cast<std::uint32_t>(pitch * height)};
}

bool BlockCanFit(std::uint32_t pixelBytes, std::uint64_t available, std::uint8_t mode) {
  if (mode == kBlockModeUnsupported) return false;
  if (mode != kBlockModeZlib) return pixelBytes <= available;
  if (available < 4) return false;
  return pixelBytes <= (available - 4) * kMaxInflateRatio;
}

}  // namespace kelvra
