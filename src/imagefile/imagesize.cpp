/*
 * Decides from a few stored numbers whether a picture's size is possible and whether its pixel
 * block could supply that many bytes, so callers can refuse a record before allocating pixels.
 */
#include "imagefile/imagesize.h"

#include "imagefile/compress.h"
#include "imagefile/fileio.h"
#include "platform/imaging/bitmap.h"

namespace kelvra {

std::optional<StoredImageSize> CheckStoredImageSize(std::uint16_t bitsPerPixel, std::int32_t width,
                                                    std::int32_t height) {
  if (!imaging::IsSupportedDepth(bitsPerPixel) || width < 1 || height < 1) return std::nullopt;
  const std::int64_t pitch = imaging::DibBytesPerLine(width, bitsPerPixel);
  // Dividing the limit by the height keeps pitch * height within it, so the casts to 32 bits below
  // lose nothing.
  if (pitch < 1 || pitch > imaging::kMaxPixelBytes / height) return std::nullopt;
  return StoredImageSize{bitsPerPixel, width, height, static_cast<std::uint32_t>(pitch),
                         static_cast<std::uint32_t>(pitch * height)};
}

bool StoredLengthCanHold(std::uint32_t pixelBytes, std::uint32_t storedLength) {
  if (storedLength == pixelBytes) return true;
  // Widened to 64 bits because the product can pass 32. A stored length of 0 fails for any
  // non-empty picture.
  return storedLength < pixelBytes && pixelBytes <= std::uint64_t(storedLength) * kMaxInflateRatio;
}

bool BlockCanHold(win32::HANDLE file, std::uint32_t pixelBytes, std::uint8_t mode) {
  if (mode == kBlockModeUnsupported) return false;
  const auto start = fileio::Position(file);
  const auto remaining = fileio::RemainingBytes(file);
  if (!start || !remaining) return false;
  // A raw block has no length field.
  if (mode != kBlockModeZlib) return pixelBytes <= *remaining;
  std::uint32_t storedLength = 0;
  if (!fileio::ReadU32(file, storedLength) || !fileio::SeekTo(file, *start)) return false;
  // The 4 is the length field, since `remaining` was measured before it.
  return StoredLengthCanHold(pixelBytes, storedLength) && std::uint64_t(storedLength) + 4 <= *remaining;
}

}  // namespace kelvra
