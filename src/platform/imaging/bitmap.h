#pragma once
// The imaging toolkit's bitmap record and its life cycle: allocate, free, palette.
//
// A record describes one picture: width, height, bits per pixel (1, 4, 8, 16, 24 or 32)
// and the pixels, always in the top-left view (row 0 is the top row) and in the layout of
// a device-independent bitmap: blue-green-red byte order, 16-bit pixels as 5-5-5, rows
// padded to a multiple of 4 bytes. Stored files carry rows in exactly that pitch.
//
// Depths up to 8 bits carry a palette of 2^depth entries; a fresh record gets a default
// one (black and white; the sixteen classic colours; a grey ramp), which callers replace
// with SetBitmapPalette.
//
// Threads: the toolkit keeps no state of its own. Different records may be used on
// different threads at once; one record may be read (rows, palette, size) from several
// threads at once, but anything that changes it needs the caller's exclusive use.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "kelvraexport.h"
#include "platform/win32/gdi.h"

namespace imaging {

namespace detail {
class PixelStore;
struct RecordAccess;
}  // namespace detail

// The largest pixel block (BytesPerLine × Height) the toolkit allocates. The stored image
// forms count it in 32 bits and the library sizes buffers with int, so anything larger
// is refused instead of wrapping.
inline constexpr std::int64_t kMaxPixelBytes = INT32_MAX;

// True for the depths a record can have: 1, 4, 8, 16, 24, 32.
KELVRA_API bool IsSupportedDepth(int bitsPerPixel);

// Palette entries of a depth: 2^depth up to 8 bits, 0 above.
KELVRA_API int PaletteSize(int bitsPerPixel);

// The device-independent row pitch: width × depth bits rounded up to whole 32-bit words,
// in bytes. Computed in 64 bits so that untrusted sizes cannot wrap; 0 for a width below
// 1 or an unsupported depth.
KELVRA_API std::int64_t DibBytesPerLine(std::int64_t width, int bitsPerPixel);

class KELVRA_API BitmapRecord {
 public:
  BitmapRecord();
  ~BitmapRecord();  // frees the pixels
  BitmapRecord(BitmapRecord&& other) noexcept;
  BitmapRecord& operator=(BitmapRecord&& other) noexcept;
  BitmapRecord(const BitmapRecord&) = delete;
  BitmapRecord& operator=(const BitmapRecord&) = delete;

  // All 0 while no pixels are allocated.
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  std::int32_t BitsPerPixel() const { return bitsPerPixel_; }
  std::int32_t BytesPerLine() const { return bytesPerLine_; }
  bool IsAllocated() const { return store_ != nullptr; }

 private:
  friend struct detail::RecordAccess;

  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::int32_t bitsPerPixel_ = 0;
  std::int32_t bytesPerLine_ = 0;
  std::unique_ptr<detail::PixelStore> store_;
  win32::HDC dc_ = nullptr;              // the device context out on the pixels, if any
  win32::HGDIOBJ dcPrevious_ = nullptr;  // the bitmap that DC held before
};

// Allocates zero-filled pixels of the given size and depth (top-left view, blue-green-red
// order, default palette). recordSize must be sizeof(BitmapRecord): it guards against a
// caller built with another layout. Pixels the record already held are freed, but only
// once the new ones exist; a device context out on the record moves onto the new pixels.
// Returns kSuccess, or kErrorBadRecord, kErrorBadSize (width or
// height below 1, or a pixel block above kMaxPixelBytes), kErrorBadDepth, kErrorNoMemory;
// on failure the record is unchanged.
KELVRA_API int AllocateBitmap(BitmapRecord* record, std::size_t recordSize, int width, int height, int bitsPerPixel);

// Frees the pixels (and the display companion) and zeroes the record. A device context
// still out on the record stays valid but no longer draws into any pixels of it; delete
// it with DeleteBitmapDC as usual. Freeing an empty record is a success.
KELVRA_API int FreeBitmap(BitmapRecord* record);

// Palette entries first .. first+count-1, as blue-green-red-reserved. Setting also changes
// the colours a device context on the record draws with, and drops the display companion
// (it showed the old colours). kErrorNotAllocated without pixels; kErrorBadArgument for a
// null array or a range outside the depth's palette; kErrorBusy while rows are locked;
// kErrorNoMemory.
KELVRA_API int SetBitmapPalette(BitmapRecord* record, int first, int count, const win32::RGBQUAD* colors);
KELVRA_API int GetBitmapPalette(const BitmapRecord& record, int first, int count, win32::RGBQUAD* colors);

}  // namespace imaging
