#include "platform/imaging/bitmap.h"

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
  return (width * bitsPerPixel + 31) / 32 * 4;
}

BitmapRecord::BitmapRecord() = default;
BitmapRecord::~BitmapRecord() { FreeBitmap(this); }
BitmapRecord::BitmapRecord(BitmapRecord&& other) noexcept { *this = std::move(other); }

BitmapRecord& BitmapRecord::operator=(BitmapRecord&& other) noexcept {
  if (this != &other) {
    FreeBitmap(this);
    RecordAccess::Replace(*this, RecordAccess::Replace(other, nullptr));
  }
  return *this;
}

int AllocateBitmap(BitmapRecord* record, std::size_t recordSize, int width, int height, int bitsPerPixel) {
  if (record == nullptr || recordSize != sizeof(BitmapRecord)) return kErrorBadRecord;
  if (!IsSupportedDepth(bitsPerPixel)) return kErrorBadDepth;
  if (width < 1 || height < 1) return kErrorBadSize;
  const std::int64_t pitch = DibBytesPerLine(width, bitsPerPixel);
  if (pitch > kMaxPixelBytes / height) return kErrorBadSize;

  std::unique_ptr<PixelStore> store = PixelStore::Create(width, height, bitsPerPixel, int(pitch));
  if (!store) return kErrorNoMemory;
  FreeBitmap(record);
  RecordAccess::Replace(*record, std::move(store));
  return kSuccess;
}

int FreeBitmap(BitmapRecord* record) {
  if (record == nullptr) return kErrorBadArgument;
  RecordAccess::Replace(*record, nullptr);
  return kSuccess;
}

namespace {

bool PaletteRangeOk(const PixelStore& store, int first, int count, const void* colors) {
  return colors != nullptr && first >= 0 && count >= 0 && count <= store.PaletteSize() - first;
}

}  // namespace

int SetBitmapPalette(BitmapRecord* record, int first, int count, const win32::RGBQUAD* colors) {
  PixelStore* store = record ? RecordAccess::Store(*record) : nullptr;
  if (store == nullptr) return kErrorNotAllocated;
  if (!PaletteRangeOk(*store, first, count, colors)) return kErrorBadArgument;
  store->SetPalette(first, count, colors);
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
