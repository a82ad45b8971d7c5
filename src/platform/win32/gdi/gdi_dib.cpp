// BITMAPINFO headers: validation, layouts, default colour tables.
#include "platform/win32/gdi/gdi_dib.h"
#include "platform/win32/gdi/gdi_pixel_memory.h"

#include <atomic>
#include <cstring>

namespace win32::gdi {

using raster::PixelFormat;

// Validates the header into a local layout and moves it to out only at the end, so a false return
// leaves out as the caller had it. A null bmi fails here, which lets SetDIBits and the two drawing
// calls pass theirs on unchecked.
bool ReadDibLayout(const BITMAPINFO* bmi, UINT usage, DibLayout& out) {
  if (!bmi || usage != DIB_RGB_COLORS) return false;
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1) return false;
  // INT32_MIN has to go because negating it below would overflow an int.
  if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN) return false;
  DibLayout l;
  l.width = h.biWidth;
  l.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  l.topDown = h.biHeight < 0;
  const auto* tableStart = reinterpret_cast<const std::uint8_t*>(bmi) + h.biSize;
  switch (h.biBitCount) {
    case 1: l.format = PixelFormat::Index1; break;
    case 4: l.format = PixelFormat::Index4; break;
    case 8: l.format = PixelFormat::Index8; break;
    case 16: l.format = PixelFormat::Rgb555; break;
    case 24: l.format = PixelFormat::Bgr24; break;
    case 32: l.format = PixelFormat::Bgrx32; break;
    default: return false;
  }
  // Masks pick among supported formats and must match exactly: 16-bit pixels may be 555 or 565,
  // while 32-bit ones have a single accepted order.
  if (h.biCompression == BI_BITFIELDS) {
    if (h.biBitCount != 16 && h.biBitCount != 32) return false;
    std::memcpy(l.masks, tableStart, sizeof l.masks);
    if (h.biBitCount == 16 && l.masks[0] == 0x7C00 && l.masks[1] == 0x03E0 && l.masks[2] == 0x001F) {
      l.format = PixelFormat::Rgb555;
    } else if (h.biBitCount == 16 && l.masks[0] == 0xF800 && l.masks[1] == 0x07E0 && l.masks[2] == 0x001F) {
      l.format = PixelFormat::Rgb565;
    } else if (h.biBitCount == 32 && l.masks[0] == 0xFF0000 && l.masks[1] == 0xFF00 && l.masks[2] == 0xFF) {
      l.format = PixelFormat::Bgrx32;
    } else {
      return false;
    }
  } else if (h.biCompression != BI_RGB) {
    return false;
  } else if (h.biBitCount == 16) {
    // Plain BI_RGB carries no masks, so the implied ones are filled in; MakeBitmap copies them
    // into the object's bitfields.
    l.masks[0] = 0x7C00, l.masks[1] = 0x03E0, l.masks[2] = 0x001F;
  } else if (h.biBitCount >= 24) {
    l.masks[0] = 0xFF0000, l.masks[1] = 0xFF00, l.masks[2] = 0xFF;
  }
  if (raster::IsIndexed(l.format)) {
    std::uint32_t full = 1u << h.biBitCount;
    // Zero means a full table, and a larger count is cut to full so the copy cannot overrun the
    // palette. With 8 bits and biClrUsed 16, 16 entries are read and the other 240 stay black.
    std::uint32_t used = h.biClrUsed == 0 || h.biClrUsed > full ? full : h.biClrUsed;
    l.palette.assign(full, RGBQUAD{0, 0, 0, 0});
    std::memcpy(l.palette.data(), tableStart, used * sizeof(RGBQUAD));
    for (RGBQUAD& q : l.palette) q.rgbReserved = 0;
  }
  std::uint64_t rowBits = static_cast<std::uint64_t>(l.width) * h.biBitCount;
  // Rows round up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
  // units, so 16 bytes.
  std::uint64_t rowBytes = ((rowBits + 31) / 32) * 4;
  // The product cannot wrap: a row stays below 2^33 bytes and the height below 2^31.
  if (rowBytes * static_cast<std::uint64_t>(l.height) > kMaxBitmapBytes) return false;
  l.rowBytes = static_cast<std::size_t>(rowBytes);
  out = std::move(l);
  return true;
}

// The surface borrows both the bits and the layout's palette, so the layout must outlive it and
// its palette must not be reallocated meanwhile.
raster::Surface SurfaceOver(const DibLayout& layout, const void* bits) {
  raster::Surface s;
  auto* base = static_cast<std::uint8_t*>(const_cast<void*>(bits));
  auto stride = static_cast<std::ptrdiff_t>(layout.rowBytes);
  if (layout.topDown) {
    s.top = base;
    s.stride = stride;
  } else {
    // A bottom-up image stores its top row last, so the surface starts there and steps backwards.
    // With 3 rows of 8 bytes, top is base + 16 and the stride is -8.
    s.top = base + stride * (layout.height - 1);
    s.stride = -stride;
  }
  s.width = layout.width;
  s.height = layout.height;
  s.format = layout.format;
  s.palette = layout.palette.empty() ? nullptr : layout.palette.data();
  s.paletteSize = static_cast<int>(layout.palette.size());
  return s;
}

void BitmapObject::FreeDeleter::operator()(std::uint8_t* p) const { FreePixelMemory(p, bytes); }

std::shared_ptr<BitmapObject> MakeBitmap(const DibLayout& layout, bool dibSection, bool cleared) {
  // Large allocations all start at the same offset within a page, and copying rows
  // between two buffers whose addresses agree modulo 4096 runs several times slower on
  // current x86 cores. Each bitmap's pixels therefore start at a different multiple of
  // 64 bytes within the first page.
  static std::atomic<unsigned> counter{0};
  // Offsets run from 64 to 64 * 63 = 4032, then repeat; the 4096 spare bytes allocated below cover
  // the largest.
  std::size_t offset = 64 * (1 + counter.fetch_add(1, std::memory_order_relaxed) % 63);
  auto bm = std::make_shared<BitmapObject>();
  const std::size_t bytes = layout.ImageBytes() + 4096;
  // The pointer owns the unshifted allocation, with its size kept in the deleter; only the surface
  // sees the offset.
  bm->pixels = std::unique_ptr<std::uint8_t, BitmapObject::FreeDeleter>(AllocatePixelMemory(bytes, cleared), BitmapObject::FreeDeleter(bytes));
  if (!bm->pixels) return nullptr;
  bm->palette = layout.palette;
  // The palette is dropped from this temporary copy so the surface cannot point into it; the
  // surface gets the object's own table instead, which lives as long as the pixels.
  DibLayout own = layout;
  own.palette.clear();
  bm->surface = SurfaceOver(own, bm->pixels.get() + offset);
  bm->surface.palette = bm->palette.empty() ? nullptr : bm->palette.data();
  bm->surface.paletteSize = static_cast<int>(bm->palette.size());
  BITMAPINFOHEADER& h = bm->header;
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = layout.width;
  h.biHeight = layout.topDown ? -layout.height : layout.height;
  h.biPlanes = 1;
  h.biBitCount = static_cast<WORD>(raster::BitsPerPixel(layout.format));
  // 565 needs BI_BITFIELDS because 16-bit BI_RGB means 555.
  h.biCompression = layout.format == raster::PixelFormat::Rgb565 ? BI_BITFIELDS : BI_RGB;
  h.biSizeImage = static_cast<DWORD>(layout.ImageBytes());
  h.biClrUsed = static_cast<DWORD>(layout.palette.size());
  std::memcpy(bm->bitfields, layout.masks, sizeof bm->bitfields);
  bm->dibSection = dibSection;
  return bm;
}

// Depths other than 1 and 4 get the 256-entry table: 8 + 2 + 216 cube + 20 grey + 2 + 8 entries.
std::vector<RGBQUAD> DefaultPalette(int bitsPerPixel) {
  auto q = [](BYTE r, BYTE g, BYTE b) { return RGBQUAD{b, g, r, 0}; };
  if (bitsPerPixel == 1) return {q(0, 0, 0), q(255, 255, 255)};
  static const RGBQUAD vga[16] = {q(0, 0, 0),       q(128, 0, 0),   q(0, 128, 0),   q(128, 128, 0),
                                  q(0, 0, 128),     q(128, 0, 128), q(0, 128, 128), q(192, 192, 192),
                                  q(128, 128, 128), q(255, 0, 0),   q(0, 255, 0),   q(255, 255, 0),
                                  q(0, 0, 255),     q(255, 0, 255), q(0, 255, 255), q(255, 255, 255)};
  if (bitsPerPixel == 4) return {vga, vga + 16};
  std::vector<RGBQUAD> p;
  p.reserve(256);
  p.insert(p.end(), vga, vga + 8);
  p.push_back(q(192, 220, 192));
  p.push_back(q(166, 202, 240));
  // Blue varies fastest, so a cube colour sits at 10 + 36r + 6g + b; the step 51 takes level 5 to
  // 255.
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        p.push_back(q(static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51), static_cast<BYTE>(b * 51)));
  // The cube ends at 226 entries, so i runs from 1 to 20 and the greys from 8 to 164.
  for (int i = 1; static_cast<int>(p.size()) < 246; ++i) {
    auto v = static_cast<BYTE>(i * 255 / 31);
    p.push_back(q(v, v, v));
  }
  p.push_back(q(255, 251, 240));
  p.push_back(q(160, 160, 164));
  p.insert(p.end(), vga + 8, vga + 16);
  return p;
}

}  // namespace win32::gdi
