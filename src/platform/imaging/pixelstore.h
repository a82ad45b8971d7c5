#pragma once
// Internal to the imaging toolkit: where a record's pixels and palette live, and the
// friend through which the toolkit's operations reach a record's private parts.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/imaging/bitmap.h"
#include "platform/win32/windef.h"

namespace imaging::detail {

// The pixels of one record: BytesPerLine × Height bytes, top row first, zero-filled when
// made, plus the palette of depths up to 8 bits and the row-access lock count.
class PixelStore {
 public:
  // Nothing (no exception) when the memory cannot be had. The sizes are checked by the
  // caller: pitch × height ≤ kMaxPixelBytes.
  static std::unique_ptr<PixelStore> Create(int width, int height, int bitsPerPixel, int bytesPerLine);
  ~PixelStore();
  PixelStore(const PixelStore&) = delete;
  PixelStore& operator=(const PixelStore&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitsPerPixel() const { return bitsPerPixel_; }
  int BytesPerLine() const { return bytesPerLine_; }

  std::uint8_t* Row(int y) { return bits_ + std::ptrdiff_t(y) * bytesPerLine_; }
  const std::uint8_t* Row(int y) const { return bits_ + std::ptrdiff_t(y) * bytesPerLine_; }

  // 2^depth entries for depths up to 8, none above.
  int PaletteSize() const { return paletteSize_; }
  const win32::RGBQUAD* Palette() const { return palette_.data(); }
  void SetPalette(int first, int count, const win32::RGBQUAD* colors);

  // Row-access locks; counted even on a record that is only read.
  std::atomic<int>& Locks() const { return locks_; }
  int LockCount() const { return locks_.load(); }

  // Rows locked: the pixels must stay where they are.
  bool IsBusy() const { return LockCount() > 0; }

 private:
  PixelStore(int width, int height, int bitsPerPixel, int bytesPerLine);

  int width_;
  int height_;
  int bitsPerPixel_;
  int bytesPerLine_;
  int paletteSize_;
  std::uint8_t* bits_ = nullptr;
  std::unique_ptr<std::uint8_t[]> memory_;
  std::array<win32::RGBQUAD, 256> palette_{};
  mutable std::atomic<int> locks_{0};
};

// The toolkit's way into a record. Only toolkit sources include this header.
struct RecordAccess {
  static PixelStore* Store(BitmapRecord& r) { return r.store_.get(); }
  static const PixelStore* Store(const BitmapRecord& r) { return r.store_.get(); }
  // Puts new pixels into the record (its size facts follow them) and hands back the old.
  static std::unique_ptr<PixelStore> Replace(BitmapRecord& r, std::unique_ptr<PixelStore> store);
};

}  // namespace imaging::detail
