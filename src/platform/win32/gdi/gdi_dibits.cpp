// Moving pixels between bitmaps and caller buffers in any DIB format: GetDIBits,
// SetDIBits, StretchDIBits, SetDIBitsToDevice.
//
// Scan lines are counted from the bottom of a bottom-up DIB and from the top of a top-down
// one; the buffer holds scan `start` first.
#include <algorithm>
#include <cstring>

#include "platform/win32/gdi/gdi_blit.h"
#include "platform/win32/gdi/gdi_dib.h"
#include "platform/win32/raster/raster_rows.h"

namespace win32 {

namespace {

using gdi::DibLayout;
using raster::Surface;

// One buffer row as a surface of height 1.
Surface BufferRow(const DibLayout& layout, const void* bits, std::size_t memoryRow) {
  Surface s;
  // memoryRow counts from the start of the buffer whatever the DIB's direction; callers do the
  // flipping on the bitmap side.
  s.top = static_cast<std::uint8_t*>(const_cast<void*>(bits)) + layout.rowBytes * memoryRow;
  s.stride = static_cast<std::ptrdiff_t>(layout.rowBytes);
  s.width = layout.width;
  s.height = 1;
  s.format = layout.format;
  s.palette = layout.palette.empty() ? nullptr : layout.palette.data();
  s.paletteSize = static_cast<int>(layout.palette.size());
  return s;
}

// Goes through one 32-bit value per pixel, so the two formats may differ. The width must fit both
// surfaces, which callers ensure by taking the smaller one.
void CopyRow(const Surface& from, int fromRow, const Surface& to, int toRow, int width) {
  std::vector<std::uint32_t> values(static_cast<std::size_t>(width));
  raster::PixelTranslator translate(from, to);
  raster::ReadRow(from, 0, fromRow, width, values.data());
  translate.Translate(values.data(), width);
  raster::WriteRow(to, 0, toRow, width, values.data());
}


}  // namespace

// Works in three ways: null bits with a zero bit count describes the bitmap, null bits with a
// depth fills in the colour table and image size, and real bits also receive the pixels.
int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, LPVOID bits, BITMAPINFO* pbmi, UINT usage) {
  // A null hdc is accepted, but a non-null one must name a live DC.
  if ((hdc && !gdi::FindDC(hdc)) || !pbmi || usage != DIB_RGB_COLORS) return 0;
  auto bm = gdi::FindObjectAs<gdi::BitmapObject>(hbm, gdi::ObjectKind::Bitmap);
  if (!bm) return 0;
  bm->WritePendingPixels();
  const Surface& surface = bm->surface;
  BITMAPINFOHEADER& h = pbmi->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER)) return 0;
  if (!bits && h.biBitCount == 0) {  // describe the bitmap
    h.biWidth = surface.width;
    // Only a DIB section reports a top-down layout, through a negative height; other bitmaps are
    // described as bottom-up.
    h.biHeight = bm->dibSection && bm->header.biHeight < 0 ? -surface.height : surface.height;
    h.biPlanes = 1;
    h.biBitCount = bm->header.biBitCount;
    h.biCompression = bm->header.biCompression;
    h.biSizeImage = bm->header.biSizeImage;
    h.biClrUsed = 0;
    h.biClrImportant = 0;
    // The masks land right after the header, so the caller's structure needs room for them even in
    // a describing call.
    if (h.biCompression == BI_BITFIELDS) std::memcpy(pbmi->bmiColors, bm->bitfields, sizeof bm->bitfields);
    return surface.height;
  }
  // The colour table of an indexed request: the bitmap's own when the depth agrees.
  std::vector<RGBQUAD> table;
  if (h.biBitCount <= 8 && (h.biBitCount == 1 || h.biBitCount == 4 || h.biBitCount == 8)) {
    table = raster::IsIndexed(surface.format) && raster::BitsPerPixel(surface.format) == h.biBitCount
                ? bm->palette
                : gdi::DefaultPalette(h.biBitCount);
    // The full table goes into the caller's structure before ReadDibLayout runs, since that call
    // reads it back as the palette the pixels are matched to. Clearing biClrUsed makes it read all
    // entries; at 8 bits the caller must provide 256 * 4 = 1024 bytes.
    table.resize(std::size_t{1} << h.biBitCount, RGBQUAD{0, 0, 0, 0});
    h.biClrUsed = 0;
    std::memcpy(pbmi->bmiColors, table.data(), table.size() * sizeof(RGBQUAD));
  }
  DibLayout layout;
  if (!gdi::ReadDibLayout(pbmi, usage, layout)) return 0;
  // Set before the null check so that a sizing call learns how large a buffer to allocate.
  h.biSizeImage = static_cast<DWORD>(layout.ImageBytes());
  if (!bits) return surface.height;
  // Must precede the subtraction below, which is unsigned and would wrap for a start past the last
  // row.
  if (start >= static_cast<UINT>(surface.height)) return 0;
  int count = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(surface.height) - start));
  // The header's height also limits the rows, since the buffer is described as holding no more
  // than that.
  count = std::min(count, layout.height);
  int width = std::min(layout.width, surface.width);
  for (int i = 0; i < count; ++i) {
    int scan = static_cast<int>(start) + i;
    // Scans flip against the bitmap's height, not the header's: in a 10-row bitmap, bottom-up scan
    // 2 is row 7. The buffer row is i, because the buffer begins with scan start.
    int bitmapRow = layout.topDown ? scan : surface.height - 1 - scan;
    CopyRow(surface, bitmapRow, BufferRow(layout, bits, static_cast<std::size_t>(i)), 0, width);
  }
  return count;
}

// The mirror of GetDIBits: the same clamps and scan mapping, with source and target swapped.
// Bitmap columns beyond the header's width keep their pixels, and stock bitmaps are refused.
int SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, const void* bits, const BITMAPINFO* pbmi, UINT usage) {
  if ((hdc && !gdi::FindDC(hdc)) || !bits) return 0;
  auto bm = gdi::FindObjectAs<gdi::BitmapObject>(hbm, gdi::ObjectKind::Bitmap);
  if (!bm || bm->IsStock()) return 0;
  DibLayout layout;
  if (!gdi::ReadDibLayout(pbmi, usage, layout)) return 0;
  // Comes before any row is written, as this call stores straight into the bitmap's surface.
  bm->WritePendingPixels();
  const Surface& surface = bm->surface;
  if (start >= static_cast<UINT>(surface.height)) return 0;
  int count = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(surface.height) - start));
  count = std::min(count, layout.height);
  int width = std::min(layout.width, surface.width);
  for (int i = 0; i < count; ++i) {
    int scan = static_cast<int>(start) + i;
    int bitmapRow = layout.topDown ? scan : surface.height - 1 - scan;
    CopyRow(BufferRow(layout, bits, static_cast<std::size_t>(i)), 0, surface, bitmapRow, width);
  }
  return count;
}

int StretchDIBits(HDC hdc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* pbmi, UINT usage, DWORD rop) {
  gdi::DeviceContext* dc = gdi::FindDC(hdc);
  if (!dc || !bits) return 0;
  DibLayout layout;
  if (!gdi::ReadDibLayout(pbmi, usage, layout)) return 0;
  // SurfaceOver already hides the row direction, so row 0 is the image's top and only the origin
  // needs converting. For a bottom-up DIB of 100 rows, ySrc 10 with srcHeight 20 gives top 70.
  Surface src = gdi::SurfaceOver(layout, bits);
  // A bottom-up DIB's source origin is its lower-left corner.
  int top = layout.topDown ? ySrc : layout.height - ySrc - srcHeight;
  POINT d = dc->ToDevice(xDest, yDest);
  if (!gdi::Blit(*dc, d.x, d.y, destWidth, destHeight, &src, xSrc, top, srcWidth, srcHeight, rop,
                 dc->state.stretchMode))
    return 0;
  // The result counts source rows, not the destination rows painted.
  return srcHeight < 0 ? -srcHeight : srcHeight;
}

int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT startScan, UINT lines,
                      const void* bits, const BITMAPINFO* pbmi, UINT usage) {
  gdi::DeviceContext* dc = gdi::FindDC(hdc);
  // Both extents are cast to int below, so values that would turn negative are refused.
  if (!dc || !bits || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return 0;
  DibLayout layout;
  if (!gdi::ReadDibLayout(pbmi, usage, layout)) return 0;
  int height = layout.height;
  if (startScan >= static_cast<UINT>(height)) return 0;
  int count = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(height) - startScan));
  // The buffer holds `count` scans; as a top-down chunk its rows are DIB rows
  // [chunkTop, chunkTop + count).
  int chunkTop = layout.topDown ? static_cast<int>(startScan) : height - static_cast<int>(startScan) - count;
  DibLayout chunk = layout;
  // Only count rows exist in the buffer. With the full height, a bottom-up surface would start
  // beyond its end.
  chunk.height = count;
  Surface src = gdi::SurfaceOver(chunk, bits);
  int srcTop = layout.topDown ? ySrc : height - ySrc - static_cast<int>(h);  // in DIB rows
  int from = std::max(srcTop, chunkTop), to = std::min(srcTop + static_cast<int>(h), chunkTop + count);
  // A chunk outside the requested rectangle still reports its scans, so a caller sending an image
  // in bands does not take it for a failure.
  if (from >= to) return count;
  POINT d = dc->ToDevice(xDest, yDest + (from - srcTop));
  // Source and destination extents are equal, so nothing is stretched; from - chunkTop turns a DIB
  // row into a row of the chunk.
  gdi::Blit(*dc, d.x, d.y, static_cast<int>(w), to - from, &src, xSrc, from - chunkTop, static_cast<int>(w), to - from,
            SRCCOPY, COLORONCOLOR);
  return count;
}

}  // namespace win32
