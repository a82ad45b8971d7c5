#pragma once
// Internal to the software GDI: the coordinate range drawing accepts. Device coordinates
// beyond +-2^27 make a drawing call fail, which keeps every product in the rasterisers
// inside 64 bits.
#include "platform/win32/windef.h"

namespace win32::gdi {

inline constexpr LONG kMaxCoordinate = 1 << 27;

inline bool InDeviceRange(const POINT* pts, int n) {
  for (int i = 0; i < n; ++i)
    if (pts[i].x < -kMaxCoordinate || pts[i].x > kMaxCoordinate || pts[i].y < -kMaxCoordinate ||
        pts[i].y > kMaxCoordinate)
      return false;
  return true;
}

}  // namespace win32::gdi
