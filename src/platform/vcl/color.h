#pragma once
// TColor: the framework's colour value. Red in the low byte, then green, then blue; a
// value with the high byte 0xFF names a system colour (resolved through one table).
#include <cstdint>

namespace vcl {

using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clNone = 0x1FFFFFFF;

}  // namespace vcl
