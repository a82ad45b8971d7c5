// SetPixel and GetPixel. Both respect the clip; SetPixel ignores the ROP2 mode.
#include "platform/win32/gdi/gdi_internal.h"

namespace win32 {

namespace {

// Device rectangles are half-open: a point on the right or bottom edge is outside, and with no
// clip rectangles no point is visible.
bool Visible(const gdi::DeviceContext& dc, POINT d) {
  for (const RECT& r : dc.DeviceClip())
    if (d.x >= r.left && d.x < r.right && d.y >= r.top && d.y < r.bottom) return true;
  return false;
}

}  // namespace

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  gdi::DeviceContext* dc = gdi::FindDC(hdc);
  if (!dc) return CLR_INVALID;
  POINT d = dc->ToDevice(x, y);
  if (!Visible(*dc, d)) return CLR_INVALID;
  const raster::Surface& s = dc->Surface();
  // The top byte is dropped first, so only red, green and blue reach the conversion.
  std::uint32_t v = raster::ColorToPixel(s, color & 0xFFFFFF);
  raster::WritePixel(s, d.x, d.y, v);
  // Converted back from the stored value, so the caller learns the colour the surface really
  // holds, which may differ from the one requested.
  return raster::PixelToColor(s, v);
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) {
  return SetPixel(hdc, x, y, color) == CLR_INVALID ? FALSE : TRUE;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  gdi::DeviceContext* dc = gdi::FindDC(hdc);
  if (!dc) return CLR_INVALID;
  POINT d = dc->ToDevice(x, y);
  if (!Visible(*dc, d)) return CLR_INVALID;
  const raster::Surface& s = dc->Surface();
  return raster::PixelToColor(s, raster::ReadPixel(s, d.x, d.y));
}

}  // namespace win32
