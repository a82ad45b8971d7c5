#pragma once
// Internal to imagefile/.
// The image-store file: a scratch file of image records in the file form with the pixel
// block in mode 0 (raw), each at the offset its writer was given; no header, no index.
// Undo records park pictures there and remember the offset.
//
// Both calls open the file by its path for reading and writing with no sharing (creating
// it when it does not exist), move to the offset, do their work and close the file before
// returning. A second call on the same path while one is running fails at the open.
#include <cstdint>
#include <memory>

#include "imagefile/kvmemory.h"
#include "platform/win32/windef.h"

namespace kelvra {

// Writes the record of `image` at `offset`: the 2-byte depth 0 for none (or an image
// without pixels), otherwise depth, size, the palette of 8-bit images and the raw rows.
// Takes ImageMemorySize(image) bytes.
bool WriteStoredImage(const win32::WCHAR* path, std::uint32_t offset, TKelvraBitmap* image);

// Reads the record at `offset` into `image`, which is replaced: a stored depth of 0 frees
// it and gives true with no image; a failure frees it and gives false with no image.
bool ReadStoredImage(const win32::WCHAR* path, std::uint32_t offset, std::unique_ptr<TKelvraBitmap>& image);

// Where the record after one written at `offset` goes: offset + ImageMemorySize(image),
// or 0 when that would pass 2^31 (the store then starts again at its beginning).
std::uint32_t NextStoredImageOffset(std::uint32_t offset, const TKelvraBitmap* image);

}  // namespace kelvra
