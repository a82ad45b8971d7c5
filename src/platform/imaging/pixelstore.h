#pragma once
// Internal to the imaging toolkit: where a record's pixels live, and the friend through
// which the toolkit's operations reach a record's private parts.
//
// The pixels are a top-down device-independent bitmap section of the GDI stand-in, with
// the record's depth, pitch and palette, so a device context with it selected draws
// straight into them and rows are read and written in place.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/imaging/bitmap.h"
#include "platform/win32/gdi.h"

namespace imaging::detail {

// A BITMAPINFO with room for a full 256-entry colour table.
struct BitmapInfo256 {
  win32::BITMAPINFOHEADER bmiHeader;
  win32::RGBQUAD bmiColors[256];

  const win32::BITMAPINFO* Get() const { return reinterpret_cast<const win32::BITMAPINFO*>(this); }
};

class PixelStore {
 public:
  // Zero-filled pixels in a new bitmap section, with the given palette (PaletteSize
  // entries) or the depth's default one when palette is null. Nothing (no exception)
  // when the memory or the section cannot be had. The caller has checked the sizes:
  // bytesPerLine × height ≤ kMaxPixelBytes.
  static std::unique_ptr<PixelStore> Create(int width, int height, int bitsPerPixel, int bytesPerLine,
                                            const win32::RGBQUAD* palette = nullptr);
  ~PixelStore();  // deletes the section and the display companion
  PixelStore(const PixelStore&) = delete;
  PixelStore& operator=(const PixelStore&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitsPerPixel() const { return bitsPerPixel_; }
  int BytesPerLine() const { return bytesPerLine_; }

  std::uint8_t* Row(int y) { return bits_ + std::ptrdiff_t(y) * bytesPerLine_; }
  const std::uint8_t* Row(int y) const { return bits_ + std::ptrdiff_t(y) * bytesPerLine_; }

  // 2^depth entries for depths up to 8, none above. The section was made with them;
  // changing them means making a new store (the stand-in's sections have fixed colours).
  int PaletteSize() const { return paletteSize_; }
  const win32::RGBQUAD* Palette() const { return palette_.data(); }

  // The header and colour table describing these pixels, top-down.
  BitmapInfo256 Info() const;
  win32::HBITMAP Section() const { return section_; }

  // Row-access locks; counted even on a record that is only read.
  std::atomic<int>& Locks() const { return locks_; }
  int LockCount() const { return locks_.load(); }
  // Rows locked: the pixels must stay where they are.
  bool IsBusy() const { return LockCount() > 0; }

  // The display companion (see display.h), owned by the store; null when there is none.
  win32::HBITMAP Companion() const { return companion_; }
  void SetCompanion(win32::HBITMAP companion);  // deletes the previous one

 private:
  PixelStore(int width, int height, int bitsPerPixel, int bytesPerLine);

  int width_;
  int height_;
  int bitsPerPixel_;
  int bytesPerLine_;
  int paletteSize_;
  std::uint8_t* bits_ = nullptr;
  win32::HBITMAP section_ = nullptr;
  win32::HBITMAP companion_ = nullptr;
  std::array<win32::RGBQUAD, 256> palette_{};
  mutable std::atomic<int> locks_{0};
};

// The toolkit's way into a record. Only toolkit sources include this header.
struct RecordAccess {
  static PixelStore* Store(BitmapRecord& r) { return r.store_.get(); }
  static const PixelStore* Store(const BitmapRecord& r) { return r.store_.get(); }

  // Puts new pixels (or none) into the record, whose size facts follow them, and hands
  // back the old ones. A device context out on the record is moved onto the new pixels,
  // or, when there are none, given back its own first bitmap and forgotten.
  static std::unique_ptr<PixelStore> Replace(BitmapRecord& r, std::unique_ptr<PixelStore> store);

  // The device context out on the record and the bitmap it held before ours.
  static win32::HDC& Dc(BitmapRecord& r) { return r.dc_; }
  static win32::HGDIOBJ& DcPrevious(BitmapRecord& r) { return r.dcPrevious_; }
};

}  // namespace imaging::detail
