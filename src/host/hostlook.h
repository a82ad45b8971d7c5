#pragma once
// The design-time look the host's element kinds share: while the element is being
// dragged only its rubber band; otherwise the dashed design frame (with the eight handles
// when selected), the element's run-mode paint over it, and the highlight mark when set.
#include "docobject/kvdocelement.h"

namespace kelvra {

void PaintHostDesign(KvDocElement& element, win32::HDC dc, const TViewStatus& view, bool selected);
// The run-mode decoration: the highlight mark when the element's Highlight is set.
void PaintHostHighlight(KvDocElement& element, win32::HDC dc, const TViewStatus& view);

}  // namespace kelvra
