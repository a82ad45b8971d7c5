#pragma once
// TViewStatus: the view record every element paint and tracking operation receives, and
// the mapping between document units and control pixels it stands for:
//
//   control x' = (x - PosX) * ZoomNum div ZoomDen      (likewise y with PosY)
//   document x = x' * ZoomDen div ZoomNum + PosX
//
// with integer division truncating towards zero. The products are formed in 64 bits, so
// large coordinates at a large zoom do not wrap; the result is taken back to 32 bits. A
// zero divisor (which callers must not pass) maps every point onto the origin instead of
// trapping.
#include <cstdint>

namespace kelvra {

struct TViewStatus {
  std::int32_t PosX = 0;     // document x shown at the control's left edge
  std::int32_t PosY = 0;     // document y shown at the control's top edge
  std::int32_t ZoomNum = 1;  // control pixels per ZoomDen document units
  std::int32_t ZoomDen = 1;
};

namespace viewmap {
constexpr std::int32_t Scale(std::int64_t value, std::int32_t num, std::int32_t den) {
  if (den == 0) return 0;
  if (num == den) return static_cast<std::int32_t>(value);  // 1/1: no division
  return static_cast<std::int32_t>(value * num / den);
}
}  // namespace viewmap

constexpr std::int32_t DocToControlX(const TViewStatus& v, std::int32_t x) {
  return viewmap::Scale(std::int64_t{x} - v.PosX, v.ZoomNum, v.ZoomDen);
}
constexpr std::int32_t DocToControlY(const TViewStatus& v, std::int32_t y) {
  return viewmap::Scale(std::int64_t{y} - v.PosY, v.ZoomNum, v.ZoomDen);
}
constexpr std::int32_t ControlToDocX(const TViewStatus& v, std::int32_t x) {
  return static_cast<std::int32_t>(viewmap::Scale(x, v.ZoomDen, v.ZoomNum) + std::int64_t{v.PosX});
}
constexpr std::int32_t ControlToDocY(const TViewStatus& v, std::int32_t y) {
  return static_cast<std::int32_t>(viewmap::Scale(y, v.ZoomDen, v.ZoomNum) + std::int64_t{v.PosY});
}
// The zoom as a real, for line widths, dash lengths and font sizes.
constexpr double ZoomOf(const TViewStatus& v) {
  return v.ZoomDen == 0 ? 0.0 : static_cast<double>(v.ZoomNum) / v.ZoomDen;
}

}  // namespace kelvra
