// PatBlt: raster operations of the brush against the destination. Without a source, a
// ternary operation is a binary one, so it runs as and/xor span fills.
#include "platform/win32/gdi/gdi_internal.h"
#include "platform/win32/raster/raster_rop3.h"
#include "platform/win32/raster/raster_spans.h"

namespace win32 {

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  gdi::DeviceContext* dc = gdi::FindDC(hdc);
  if (!dc || raster::Rop3UsesSource(rop)) return FALSE;
  if (w < 0) x += w, w = -w;
  if (h < 0) y += h, h = -h;
  const raster::Surface& surface = dc->Surface();
  std::uint32_t pattern = 0;
  if (raster::Rop3UsesPattern(rop)) {
    if (dc->state.brush->IsNull()) return TRUE;
    pattern = raster::ColorToPixel(surface, dc->state.brush->color);
  }
  raster::RopMasks masks = raster::Rop2Masks(raster::Rop3ToRop2(rop), pattern, raster::PixelMask(surface.format));
  if (masks.IsNop(raster::PixelMask(surface.format))) return TRUE;
  POINT d = dc->ToDevice(x, y);
  raster::SpanSink sink(surface, dc->DeviceClip(), masks);
  sink.Fill(RECT{d.x, d.y, d.x + w, d.y + h});
  return TRUE;
}

}  // namespace win32
