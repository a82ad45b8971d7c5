/*
 * Allocates, frees, moves and recolours the pixels of a bitmap record. The pixels live in a
 * PixelStore, which the record owns, beside its own copy of the store's size, depth and pitch.
 * Allocating and changing the palette build a complete new store before touching the record, so a
 * failure leaves the old picture in place. RecordAccess::Replace then swaps the store in and
 * refreshes the copied fields, and freeing is the same swap with no store.
 */
#include "platform/imaging/bitmap.h"

#include <cstring>
#include <utility>

#include "platform/imaging/pixelstore.h"
#include "platform/imaging/results.h"

namespace imaging {

using detail::PixelStore;
using detail::RecordAccess;

bool IsSupportedDepth(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1: case 4: case 8: case 16: case 24: case 32:
      return true;
    default:
      return false;
  }
}

int PaletteSize(int bitsPerPixel) {
  return IsSupportedDepth(bitsPerPixel) && bitsPerPixel <= 8 ? 1 << bitsPerPixel : 0;
}

std::int64_t DibBytesPerLine(std::int64_t width, int bitsPerPixel) {
  // width is at most 2^63 / 32 here before multiplying, so the product cannot wrap.
  if (width < 1 || width > INT64_MAX / 64 || !IsSupportedDepth(bitsPerPixel)) return 0;
  // Adding 31 before dividing rounds the bits up to whole 32-bit words: 5 pixels at 24 bits make
  // 120 bits, (120 + 31) / 32 = 4 words, so 16 bytes.
  return (width * bitsPerPixel + 31) / 32 * 4;
}

BitmapRecord::BitmapRecord() = default;
BitmapRecord::~BitmapRecord() { FreeBitmap(this); }
BitmapRecord::BitmapRecord(BitmapRecord&& other) noexcept { *this = std::move(other); }

// The pixels move with any device context out on them.
BitmapRecord& BitmapRecord::operator=(BitmapRecord&& other) noexcept {
  if (this != &other) {
    // This must come first: it puts this record's context back on its own bitmap, using the two
    // handles that are overwritten below.
    FreeBitmap(this);
    // The source ends up as an empty record, so its destructor finds no pixels or context to
    // release.
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    bitsPerPixel_ = std::exchange(other.bitsPerPixel_, 0);
    bytesPerLine_ = std::exchange(other.bytesPerLine_, 0);
    store_ = std::move(other.store_);
    dc_ = std::exchange(other.dc_, nullptr);
    dcPrevious_ = std::exchange(other.dcPrevious_, nullptr);
  }
  return *this;
}

int AllocateBitmap(BitmapRecord* record, std::size_t recordSize, int width, int height, int bitsPerPixel) {
  if (record == nullptr || recordSize != sizeof(BitmapRecord)) return kErrorBadRecord;
  if (!IsSupportedDepth(bitsPerPixel)) return kErrorBadDepth;
  if (width < 1 || height < 1) return kErrorBadSize;
  const std::int64_t pitch = DibBytesPerLine(width, bitsPerPixel);
  // Height is at least 1 here, so the division is defined, and it avoids a product that could
  // overflow even 64 bits. Passing also proves that the pitch fits the int cast below.
  if (pitch > kMaxPixelBytes / height) return kErrorBadSize;

  std::unique_ptr<PixelStore> store = PixelStore::Create(width, height, bitsPerPixel, int(pitch));
  if (!store) return kErrorNoMemory;
  FreeBitmap(record);
  RecordAccess::Replace(*record, std::move(store));
  return kSuccess;
}

int FreeBitmap(BitmapRecord* record) {
  if (record == nullptr) return kErrorBadArgument;
  // The old store comes back as the return value and is destroyed here, after any context on it
  // has been given its own bitmap back.
  RecordAccess::Replace(*record, nullptr);
  return kSuccess;
}

namespace {

// Comparing count with what remains after first avoids the sum first + count, which could
// overflow. With 256 entries, first = 250 admits at most 6.
bool PaletteRangeOk(const PixelStore& store, int first, int count, const void* colors) {
  return colors != nullptr && first >= 0 && count >= 0 && count <= store.PaletteSize() - first;
}

}  // namespace

int SetBitmapPalette(BitmapRecord* record, int first, int count, const win32::RGBQUAD* colors) {
  const PixelStore* from = record ? RecordAccess::Store(*record) : nullptr;
  if (from == nullptr) return kErrorNotAllocated;
  if (!PaletteRangeOk(*from, first, count, colors)) return kErrorBadArgument;
  if (count == 0) return kSuccess;
  // Locked rows point into the present section, which is about to be replaced.
  if (from->IsBusy()) return kErrorBusy;
  // A section's colours are fixed when it is made: make one with the new colours.
  win32::RGBQUAD palette[256];
  std::memcpy(palette, from->Palette(), sizeof(win32::RGBQUAD) * std::size_t(from->PaletteSize()));
  // Overlaid on the full old palette, so entries outside the range keep their colours.
  std::memcpy(palette + first, colors, sizeof(win32::RGBQUAD) * std::size_t(count));
  std::unique_ptr<PixelStore> to =
      PixelStore::Create(from->Width(), from->Height(), from->BitsPerPixel(), from->BytesPerLine(), palette);
  if (!to) return kErrorNoMemory;
  // Both stores have the same pitch and height, so the whole block can be copied in one go,
  // padding included.
  std::memcpy(to->Row(0), from->Row(0), std::size_t(from->BytesPerLine()) * std::size_t(from->Height()));
  RecordAccess::Replace(*record, std::move(to));
  return kSuccess;
}

int GetBitmapPalette(const BitmapRecord& record, int first, int count, win32::RGBQUAD* colors) {
  const PixelStore* store = RecordAccess::Store(record);
  if (store == nullptr) return kErrorNotAllocated;
  if (!PaletteRangeOk(*store, first, count, colors)) return kErrorBadArgument;
  for (int i = 0; i < count; ++i) colors[i] = store->Palette()[first + i];
  return kSuccess;
}

}  // namespace imaging
