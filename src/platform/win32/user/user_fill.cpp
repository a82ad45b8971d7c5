// FillRect, FrameRect and InvertRect: brush fills that ignore the pen and the ROP2 mode.
#include <utility>

#include "platform/win32/gdi/gdi_internal.h"
#include "platform/win32/raster/raster_spans.h"
#include "platform/win32/user.h"

namespace win32 {

namespace {

// Fills device rectangles with the brush's colour (PATCOPY).
bool FillWithBrush(HDC hdc, HBRUSH brush, const RECT* logical, int count) {
  gdi::DeviceContext* dc = gdi::FindDC(hdc);
  auto b = gdi::FindObjectAs<gdi::BrushObject>(brush, gdi::ObjectKind::Brush);
  if (!dc || !b) return false;
  if (b->IsNull()) return true;
  const std::uint32_t pixel = raster::ColorToPixel(dc->state.bitmap->surface, b->color);
  POINT o = dc->Offset();
  if (count == 1) {
    const RECT& r = logical[0];
    const RECT device{r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y};
    if (dc->state.bitmap->FillPending(device, dc->DeviceClip(), pixel)) return true;
  }
  raster::SpanSink sink(dc->Surface(), dc->DeviceClip(), raster::CopyMasks(pixel));
  for (int i = 0; i < count; ++i) {
    const RECT& r = logical[i];
    if (r.left >= r.right || r.top >= r.bottom) continue;
    sink.Fill(RECT{r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y});
  }
  return true;
}

}  // namespace

int FillRect(HDC hdc, const RECT* rc, HBRUSH brush) {
  if (!rc) return 0;
  // A mirrored axis fills from one past its lower end up to its upper end inclusive:
  // (right, left] rather than [right, left).
  RECT r = *rc;
  if (r.right < r.left) std::swap(r.left, r.right), ++r.left, ++r.right;
  if (r.bottom < r.top) std::swap(r.top, r.bottom), ++r.top, ++r.bottom;
  return FillWithBrush(hdc, brush, &r, 1) ? 1 : 0;
}

int FrameRect(HDC hdc, const RECT* rc, HBRUSH brush) {
  if (!rc) return 0;
  // An empty or mirrored box has no frame.
  if (rc->left >= rc->right || rc->top >= rc->bottom) return FillWithBrush(hdc, brush, rc, 0) ? 1 : 0;
  const RECT& r = *rc;
  RECT sides[4] = {{r.left, r.top, r.right, r.top + 1},
                   {r.left, r.bottom - 1, r.right, r.bottom},
                   {r.left, r.top + 1, r.left + 1, r.bottom - 1},
                   {r.right - 1, r.top + 1, r.right, r.bottom - 1}};
  return FillWithBrush(hdc, brush, sides, 4) ? 1 : 0;
}

BOOL InvertRect(HDC hdc, const RECT* rc) {
  if (!rc) return FALSE;
  if (rc->left >= rc->right || rc->top >= rc->bottom) return gdi::FindDC(hdc) ? TRUE : FALSE;
  return PatBlt(hdc, rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, DSTINVERT);
}

}  // namespace win32
