#pragma once
// Internal to the software GDI: StretchBlt in HALFTONE mode.
#include <cstdint>

#include "platform/win32/gdi/gdi_internal.h"

namespace win32::gdi {

// Stretches source rectangle (sx, sy, sw, sh) of `src` into the device rectangle
// (x, y, w, h) of dc by linear interpolation, combining with the ternary raster
// operation `code` (0xCC copies) and `pattern`. The extents differ in at least one
// direction; negative ones mirror as in Blit. FALSE when the source rectangle is not
// wholly inside src (interpolation reads around every sample).
BOOL HalftoneStretch(DeviceContext& dc, int x, int y, int w, int h, const raster::Surface& src, int sx, int sy, int sw,
                     int sh, std::uint8_t code, std::uint32_t pattern);

}  // namespace win32::gdi
