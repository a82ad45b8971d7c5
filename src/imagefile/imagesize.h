#pragma once
// Internal to imagefile/: the checks a depth and size read from a stored image pass
// before anything is allocated for them.
#include <cstdint>
#include <optional>

#include "platform/win32/windef.h"

namespace kelvra {

struct StoredImageSize {
  int BitsPerPixel;
  std::int32_t Width;
  std::int32_t Height;
  std::uint32_t BytesPerLine;
  std::uint32_t PixelBytes;  // BytesPerLine × Height
};

// The largest number of bytes a zlib stream can inflate to per stored byte: a 258-byte
// match coded in two bits.
inline constexpr std::uint64_t kMaxInflateRatio = 1032;

// The size facts of a stored depth and size, or none when the toolkit cannot hold such an
// image: a depth other than 1, 4, 8, 16, 24 or 32, a width or height below 1, or a pixel
// block above the toolkit's limit (31 bits). Computed in 64 bits, so nothing wraps.
std::optional<StoredImageSize> CheckStoredImageSize(std::uint16_t bitsPerPixel, std::int32_t width,
                                                    std::int32_t height);

// Whether a mode-2 block whose length field says `storedLength` can hold `pixelBytes`:
// a raw payload holds exactly its own length, a zlib stream (shorter than the pixels) at
// most kMaxInflateRatio times its length.
bool StoredLengthCanHold(std::uint32_t pixelBytes, std::uint32_t storedLength);

// Whether the block at the file's current position, in block mode `mode`, can really hold
// `pixelBytes`: a raw block needs them all in the file; a mode-2 block's length field
// must pass StoredLengthCanHold and its payload must lie within the file. Reads the length
// field and leaves the position where it was; false when it cannot.
bool BlockCanHold(win32::HANDLE file, std::uint32_t pixelBytes, std::uint8_t mode);

}  // namespace kelvra
