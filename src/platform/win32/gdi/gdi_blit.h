#pragma once
// Internal to the software GDI: the one blit behind BitBlt, StretchBlt, StretchDIBits
// and SetDIBitsToDevice.
#include "platform/win32/gdi/gdi_internal.h"

namespace win32::gdi {

// Draws source rectangle (sx, sy, sw, sh) of `src` (surface pixels, top row 0) into the
// device rectangle (x, y, w, h) of dc with a ternary raster operation. Negative extents
// mirror: the rectangle then runs from x + w + 1 to x. src may be NULL when the
// operation does not use a source. Equal extents copy; others stretch with `mode`.
BOOL Blit(DeviceContext& dc, int x, int y, int w, int h, const raster::Surface* src, int sx, int sy, int sw, int sh,
          DWORD rop, int mode);

}  // namespace win32::gdi
