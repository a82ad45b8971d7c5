/*
 * Draws an element in the designer by handing the work back to its own Paint and PaintValue, so
 * neither of those may call PaintHostDesign, or the calls would never end.
 */
#include "host/hostlook.h"

#include "docobject/docpaint.h"

namespace kelvra {

void PaintHostDesign(KvDocElement& element, KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view,
                     bool selected, int viewMode) {
  if (element.Handle != TrackHandle::None) {
    TViewStatus copy = view;
    element.DrawTrack(dc, copy);
    return;
  }
  const vcl::TRect r = element.ControlRect(&view);
  if (selected) {
    PaintDesignFrameWithHandles(dc, r);
  } else {
    PaintDesignFrame(dc, r);
  }
  // Painted after the frame, so an element's own fill can cover parts of it.
  element.Paint(dc, view, 0);
  element.PaintValue(sheet, dc, view, false, selected, viewMode, 0);
}

void PaintHostHighlight(KvDocElement& element, win32::HDC dc, const TViewStatus& view) {
  if (element.Highlight) PaintHighlight(dc, element.ControlRect(&view));
}

}  // namespace kelvra
