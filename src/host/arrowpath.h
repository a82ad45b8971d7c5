#pragma once
// Internal to host/.
// The path of an arrow: two or three points joined by straight segments, and the tests
// the arrow's hit test and handles make on it.
#include <cstdint>
#include <span>

#include "platform/win32/windef.h"

namespace kelvra {

// Whether (x, y) lies within `tolerance` document units of the segment a-b (a point
// when a = b), computed exactly.
bool NearSegment(win32::POINT a, win32::POINT b, std::int32_t x, std::int32_t y, std::int32_t tolerance);
// Whether (x, y) lies within `tolerance` of any segment of the path.
bool NearPath(std::span<const win32::POINT> path, std::int32_t x, std::int32_t y, std::int32_t tolerance);

}  // namespace kelvra
