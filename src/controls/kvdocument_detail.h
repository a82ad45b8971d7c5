#pragma once
// Internal to the document view: snapping to a grid step, the design-time dot grid, and
// walking a sheet's element list.
#include <cstdint>

#include "docobject/kvdocarrow.h"
#include "docobject/kvdocelement.h"
#include "docobject/kvdocsheafimage.h"
#include "platform/vcl/classes.h"
#include "platform/win32/gdi.h"

namespace kelvra::kvdocument_detail {

// v - (v rem g) with the remainder of truncating division, so a negative value moves
// towards 0. g must not be 0. Formed in 64 bits, so no step (-1 included) overflows.
constexpr std::int32_t SnapTowardZero(std::int32_t v, std::int32_t g) {
  return static_cast<std::int32_t>(std::int64_t{v} - std::int64_t{v} % g);
}

// The first grid row, in pixels: the rows lie on the 4-unit lattice of the document
// position `top`, scaled by the zoom.
std::int32_t FirstGridRow(std::int32_t top, std::int32_t zoomNum, std::int32_t zoomDen);

// One black pixel every `step` pixels in each row from x = 0, rows from `firstRow` every
// `step` pixels, over width x height. Steps of 4 pixels or less draw nothing, so the grid
// never swamps the sheet (and no step can loop forever).
void DrawGridDots(win32::HDC dc, int width, int height, int firstRow, std::int32_t step);

inline KvDocElement* ElementAt(const vcl::TList& list, int i) { return static_cast<KvDocElement*>(list.Items(i)); }

inline bool IsArrow(const KvDocElement* e) { return e && e->Kind == ElementKind::Arrow; }

// An arrow whose own selection flag is set.
inline bool IsSelectedArrow(KvDocElement* e) {
  if (!IsArrow(e)) return false;
  auto* arrow = dynamic_cast<KvDocArrow*>(e);
  return arrow && arrow->ArrowSelected;
}

// A sheaf image whose own selection flag is set.
inline bool IsSelectedSheafImage(KvDocElement* e) {
  if (!e || e->Kind != ElementKind::SheafImage) return false;
  auto* sheaf = dynamic_cast<KvDocSheafImage*>(e);
  return sheaf && sheaf->SheafSelected;
}

}  // namespace kelvra::kvdocument_detail
