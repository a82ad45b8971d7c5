// The design-time marks: the dashed frame, its handles and the highlight.
#include "docobject/docpaint.h"
#include "docobject/gdiscope.h"

namespace kelvra {

using namespace win32;
using gdiscope::GdiObject;
using gdiscope::ScopedRop2;
using gdiscope::ScopedSelect;

namespace {

// The outline of r with a one-pixel black pen of `style` and the null brush.
void Outline(HDC dc, DWORD style, const vcl::TRect& r) {
  // Declared before the selections so that it is destroyed after them: a pen must not be deleted
  // while a device context has it selected.
  const GdiObject pen(CreatePen(static_cast<int>(style), 1, RGB(0, 0, 0)));
  const ScopedSelect usePen(dc, pen.get());
  const ScopedSelect useBrush(dc, GetStockObject(NULL_BRUSH));
  // Without this test Rectangle would draw with whatever pen the device context already held.
  if (!usePen.selected()) return;
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
}

}  // namespace

void PaintDesignFrame(HDC dc, const vcl::TRect& r) {
  // Rectangle leaves out its right and bottom edges, so the added 1 puts the outline on r.right
  // and r.bottom themselves.
  Outline(dc, PS_DASH, vcl::TRect(r.left, r.top, r.right + 1, r.bottom + 1));
}

void PaintDesignFrameWithHandles(HDC dc, const vcl::TRect& r) {
  PaintDesignFrame(dc, r);
  const int mx = (r.left + r.right) / 2;
  const int my = (r.top + r.bottom) / 2;
  const POINT handles[8] = {{r.left, r.top},    {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom},
                            {mx, r.top},        {mx, r.bottom},   {r.left, my},       {r.right, my}};
  const GdiObject pen(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
  const ScopedSelect usePen(dc, pen.get());
  const ScopedSelect useBrush(dc, GetStockObject(NULL_BRUSH));
  if (!usePen.selected()) return;
  // Each handle is a hollow 5 x 5 square centred on its point: for p.x = 50 it covers columns 48
  // to 52.
  for (const POINT& p : handles) Rectangle(dc, p.x - 2, p.y - 2, p.x + 3, p.y + 3);
}

void PaintHighlight(HDC dc, const vcl::TRect& r) {
  const GdiObject pen(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
  const ScopedSelect usePen(dc, pen.get());
  const ScopedSelect useBrush(dc, GetStockObject(BLACK_BRUSH));
  // R2_NOT applies to pen and brush alike, so the whole box is inverted and painting the same r
  // again restores it.
  const ScopedRop2 invert(dc, R2_NOT);
  if (!usePen.selected()) return;
  // The inset is 3 pixels on every side: for r from 10 to 100 it covers 13 to 97, as the edge at
  // 98 is left out.
  Rectangle(dc, r.left + 3, r.top + 3, r.right - 2, r.bottom - 2);
}

}  // namespace kelvra
