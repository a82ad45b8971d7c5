#pragma once
// Internal to the software GDI: reading a BITMAPINFO into a pixel layout, and making
// bitmap objects.
#include <vector>

#include "platform/win32/gdi/gdi_internal.h"

namespace win32::gdi {

struct DibLayout {
  raster::PixelFormat format = raster::PixelFormat::Bgrx32;
  int width = 0;
  int height = 0;  // rows, always positive
  bool topDown = false;
  std::size_t rowBytes = 0;  // padded to 4 bytes
  std::vector<RGBQUAD> palette;
  DWORD masks[3] = {0, 0, 0};  // the BI_BITFIELDS masks, or the implied ones

  std::size_t ImageBytes() const { return rowBytes * static_cast<std::size_t>(height); }
};

// Largest pixel buffer a bitmap may have; bigger requests fail cleanly.
inline constexpr std::size_t kMaxBitmapBytes = std::size_t{1} << 30;

// Checks and reads a header (and its colour table for indexed formats). false for
// anything this GDI cannot hold: compressed or odd formats, unknown masks, zero or
// oversized extents, DIB_PAL_COLORS.
bool ReadDibLayout(const BITMAPINFO* bmi, UINT usage, DibLayout& out);

// A surface over caller-owned bits laid out as described.
raster::Surface SurfaceOver(const DibLayout& layout, const void* bits);

// A new bitmap object (not registered), zero-filled unless `cleared` is false (then its
// pixels must be written before they are read); NULL when memory runs out.
std::shared_ptr<BitmapObject> MakeBitmap(const DibLayout& layout, bool dibSection, bool cleared = true);

// The colour table GetDIBits hands out for an indexed depth when the bitmap has none of
// that depth: black/white, the 16 VGA colours, or a 256-entry table of the 20 system
// colours around a 6x6x6 colour cube and greys.
std::vector<RGBQUAD> DefaultPalette(int bitsPerPixel);

}  // namespace win32::gdi
