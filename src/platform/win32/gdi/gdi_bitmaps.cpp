// Bitmap objects: CreateDIBSection, CreateCompatibleBitmap and what GetObject reports.
#include <algorithm>
#include <cstring>
#include <cwchar>

#include "platform/win32/gdi/gdi_dib.h"
#include "platform/win32/gdi/gdi_stock.h"

namespace win32::gdi {

int BitmapObject::DescribeW(int size, void* out) const {
  BITMAP bm{};
  bm.bmType = 0;
  bm.bmWidth = surface.width;
  bm.bmHeight = surface.height;
  bm.bmWidthBytes = static_cast<LONG>(surface.stride < 0 ? -surface.stride : surface.stride);
  bm.bmPlanes = 1;
  bm.bmBitsPixel = header.biBitCount;
  // Compatible bitmaps do not show their bits, DIB sections do (at the first row in memory).
  if (dibSection) bm.bmBits = header.biHeight < 0 ? surface.top : surface.Row(surface.height - 1);
  if (dibSection && (size >= static_cast<int>(sizeof(DIBSECTION)) || !out)) {
    if (!out) return sizeof(DIBSECTION);
    DIBSECTION ds{};
    ds.dsBm = bm;
    ds.dsBmih = header;
    ds.dsBmih.biClrUsed = static_cast<DWORD>(palette.size());
    std::memcpy(ds.dsBitfields, bitfields, sizeof ds.dsBitfields);
    std::memcpy(out, &ds, sizeof ds);
    return sizeof ds;
  }
  if (!out) return sizeof bm;
  if (size < static_cast<int>(sizeof bm)) return 0;
  std::memcpy(out, &bm, sizeof bm);
  return sizeof bm;
}

bool BitmapObject::FillPending(const RECT& device, const std::vector<RECT>& clip, std::uint32_t pixel) {
  if (!pending_ || clip.size() != 1) return false;
  const RECT& c = clip.front();  // the clip is cut to the bitmap: all of it, or less
  const bool whole = c.left == 0 && c.top == 0 && c.right == surface.width && c.bottom == surface.height;
  if (!whole || device.left > 0 || device.top > 0 || device.right < surface.width || device.bottom < surface.height)
    return false;
  pendingPixel_ = pixel;
  return true;
}

void BitmapObject::WritePending() {
  pending_ = false;
  const auto value = static_cast<wchar_t>(pendingPixel_);
  auto* p = reinterpret_cast<std::uint32_t*>(surface.top);
  const std::size_t n = static_cast<std::size_t>(surface.width) * static_cast<std::size_t>(surface.height);
  // Where wchar_t is 32 bits the C library's wmemset is the fastest 32-bit fill.
  if constexpr (sizeof(wchar_t) == sizeof(std::uint32_t)) {
    std::wmemset(reinterpret_cast<wchar_t*>(p), value, n);
  } else {
    std::fill_n(p, n, pendingPixel_);
  }
}

}  // namespace win32::gdi

namespace win32 {

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection, DWORD offset) {
  if (ppvBits) *ppvBits = nullptr;
  if (hdc && !gdi::FindDC(hdc)) return nullptr;
  if (hSection || offset) return nullptr;  // file mappings are not supported
  gdi::DibLayout layout;
  if (!gdi::ReadDibLayout(pbmi, usage, layout)) return nullptr;
  std::shared_ptr<gdi::BitmapObject> bm = gdi::MakeBitmap(layout, true);
  if (!bm) return nullptr;
  auto handle = static_cast<HBITMAP>(gdi::RegisterObject(bm));
  if (handle && ppvBits) *ppvBits = layout.topDown ? bm->surface.top : bm->surface.Row(bm->surface.height - 1);
  return handle;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
  if (hdc && !gdi::FindDC(hdc)) return nullptr;
  if (cx < 0 || cy < 0) return nullptr;
  // As in Win32, an empty size gives the stock 1x1 monochrome bitmap.
  if (cx == 0 || cy == 0) return static_cast<HBITMAP>(gdi::StockBitmap().handle);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = cx;
  bi.bmiHeader.biHeight = -cy;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  gdi::DibLayout layout;
  if (!gdi::ReadDibLayout(&bi, DIB_RGB_COLORS, layout)) return nullptr;
  std::shared_ptr<gdi::BitmapObject> bm = gdi::MakeBitmap(layout, false, false);
  if (!bm) return nullptr;
  bm->MakePending();
  return static_cast<HBITMAP>(gdi::RegisterObject(bm));
}

}  // namespace win32
