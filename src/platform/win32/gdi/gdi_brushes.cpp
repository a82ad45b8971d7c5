// Brush objects: solid and null brushes.
#include <algorithm>
#include <cstring>

#include "platform/win32/gdi/gdi_internal.h"

namespace win32::gdi {

int BrushObject::DescribeW(int size, void* out) const {
  LOGBRUSH lb{style, color, hatch};
  if (!out) return sizeof lb;
  int n = std::min<int>(size, sizeof lb);
  if (n <= 0) return 0;
  std::memcpy(out, &lb, static_cast<std::size_t>(n));
  return n;
}

}  // namespace win32::gdi

namespace win32 {

HBRUSH CreateSolidBrush(COLORREF color) {
  auto brush = std::make_shared<gdi::BrushObject>();
  brush->color = color & 0xFFFFFF;
  return static_cast<HBRUSH>(gdi::RegisterObject(brush));
}

// Hatched and pattern brushes are not drawn by this GDI, so they are refused rather than
// silently painted solid.
HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush) {
  if (!plbrush) return nullptr;
  if (plbrush->lbStyle != BS_SOLID && plbrush->lbStyle != BS_NULL) return nullptr;
  auto brush = std::make_shared<gdi::BrushObject>();
  brush->style = plbrush->lbStyle;
  brush->color = plbrush->lbStyle == BS_SOLID ? (plbrush->lbColor & 0xFFFFFF) : 0;
  return static_cast<HBRUSH>(gdi::RegisterObject(brush));
}

}  // namespace win32
