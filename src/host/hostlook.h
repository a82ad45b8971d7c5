#pragma once
// Internal to host/.
// The design-time look the host's element kinds share: while the element is being
// dragged only its rubber band; otherwise the dashed design frame (with the eight handles
// when selected), then the element's run-mode look (Paint, then PaintValue with the same
// view mode).
#include "docobject/kvdocelement.h"

namespace kelvra {

void PaintHostDesign(KvDocElement& element, KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view,
                     bool selected, int viewMode);
// The run-mode decoration of kinds without a value: the highlight mark when the element's
// Highlight is set.
void PaintHostHighlight(KvDocElement& element, win32::HDC dc, const TViewStatus& view);

}  // namespace kelvra
