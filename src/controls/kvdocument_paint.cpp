// KvDocument painting: the full repaint (Paint), the partial one (RectPaint) and the
// layers both draw into an off-screen bitmap before one BitBlt to the canvas.
//
// Layers, bottom to top:
//   design mode: white, the dot grid, every element's design look, OnPaintGuideLine;
//   run mode:    white, every element's content and value (arrows' content only),
//                OnPaintVector, the arrows again (content twice, then value),
//                OnPaintGuideLine.
#include <algorithm>
#include <cstdint>

#include "controls/kvdocument.h"
#include "controls/kvdocument_detail.h"
#include "docobject/formulapaintpass.h"
#include "docobject/gdiobjectpass.h"
#include "platform/win32/user.h"

namespace kelvra {

using namespace win32;

// What one repaint covers and how it tells which elements take part.
struct KvDocument::PaintPass {
  TViewStatus view;     // the view the elements are painted with
  int width = 0;        // size of the off-screen bitmap
  int height = 0;
  POINT dest{0, 0};     // where the bitmap goes on the canvas
  // A partial repaint names the document area it covers: elements take part when their
  // own rectangle meets it. A full repaint tests control rectangles against the bitmap.
  const RECT* docArea = nullptr;
  std::int32_t gridFirstRow = 0;
  bool designGuideEvent = true;  // whether design mode fires OnPaintGuideLine
  RECT vectorRect{};             // the rectangles the two host layers receive
  RECT guideRect{};
};

namespace kvdocument_detail {

std::int32_t FirstGridRow(std::int32_t top, std::int32_t zoomNum, std::int32_t zoomDen) {
  std::int32_t phase = static_cast<std::int32_t>((4 - std::int64_t{top} % 4) % 4);
  return viewmap::Scale(phase, zoomNum, zoomDen);
}

void DrawGridDots(HDC dc, int width, int height, int firstRow, std::int32_t step) {
  if (step <= 4) return;
  for (std::int64_t y = firstRow; y < height; y += step) {
    for (std::int64_t x = 0; x < width; x += step) SetPixelV(dc, static_cast<int>(x), static_cast<int>(y), 0);
  }
}

}  // namespace kvdocument_detail

using kvdocument_detail::ElementAt;
using kvdocument_detail::IsArrow;

namespace {

// The off-screen bitmap of one repaint with its memory device context. On every path,
// a raising element paint included, the device context is deleted first, then the bitmap.
class Offscreen {
 public:
  Offscreen(HDC reference, int width, int height)
      : bitmap_(CreateCompatibleBitmap(reference, width, height)), dc_(CreateCompatibleDC(reference)) {
    if (bitmap_ && dc_) previous_ = SelectObject(dc_, bitmap_);
    if (previous_) {
      RECT all{0, 0, width, height};
      FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
  }
  ~Offscreen() {
    if (dc_) {
      if (previous_) SelectObject(dc_, previous_);
      DeleteDC(dc_);
    }
    if (bitmap_) DeleteObject(bitmap_);
  }
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  bool ready() const { return previous_ != nullptr; }
  HDC dc() const { return dc_; }

 private:
  HBITMAP bitmap_;
  HDC dc_;
  HGDIOBJ previous_ = nullptr;
};

// A document coordinate formed in 64 bits, held to the 32-bit range.
std::int32_t Clamped(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

bool RectsMeet(const RECT& a, const RECT& b) {
  RECT common;
  return IntersectRect(&common, &a, &b) != FALSE;
}

RECT OwnRect(const KvDocElement& e) { return RECT{e.Left, e.Top, e.Right, e.Bottom}; }

}  // namespace

bool KvDocument::TakesPart(const PaintPass& pass, KvDocElement& e) const {
  if (pass.docArea) return RectsMeet(OwnRect(e), *pass.docArea);
  RECT visible{0, 0, pass.width, pass.height};
  vcl::TRect r = e.ControlRect(&pass.view);
  return RectsMeet(RECT{r.left, r.top, r.right, r.bottom}, visible);
}

bool KvDocument::SelectedFlagFor(KvDocElement& e, bool arrowPass) const {
  if (e.Kind == ElementKind::SheafImage) return kvdocument_detail::IsSelectedSheafImage(&e);
  if (arrowPass && IsArrow(&e)) return kvdocument_detail::IsSelectedArrow(&e);
  return &e == selected_;
}

void KvDocument::Paint() {
  if (ComponentState().Contains(vcl::csDesigning)) {
    PaintDesignOutline();
    return;
  }
  if (Width() <= 0 || Height() <= 0) return;
  PaintPass pass;
  pass.view = view_;
  pass.width = Width();
  pass.height = Height();
  pass.gridFirstRow = kvdocument_detail::FirstGridRow(view_.PosY, view_.ZoomNum, view_.ZoomDen);
  PaintLayers(pass);
}

void KvDocument::RectPaint(RECT r) {
  if (ComponentState().Contains(vcl::csDesigning)) {
    PaintDesignOutline();
    return;
  }
  if (Width() <= 0 || Height() <= 0) return;
  // Widen r outwards onto the 4-unit lattice anchored at the view position; a right or
  // bottom edge already on it still moves out by 4.
  auto rem4 = [](std::int32_t v, std::int32_t origin) { return (std::int64_t{v} - origin) % 4; };
  RECT wide{Clamped(r.left - rem4(r.left, view_.PosX)), Clamped(r.top - rem4(r.top, view_.PosY)),
            Clamped(r.right + 4 - rem4(r.right, view_.PosX)), Clamped(r.bottom + 4 - rem4(r.bottom, view_.PosY))};
  PaintPass pass;
  pass.view = TViewStatus{wide.left, wide.top, view_.ZoomNum, view_.ZoomDen};
  pass.width = viewmap::Scale(std::int64_t{wide.right} - wide.left, view_.ZoomNum, view_.ZoomDen);
  pass.height = viewmap::Scale(std::int64_t{wide.bottom} - wide.top, view_.ZoomNum, view_.ZoomDen);
  pass.dest = ChangePoint(POINT{wide.left, wide.top});
  pass.docArea = &wide;
  pass.gridFirstRow = kvdocument_detail::FirstGridRow(wide.top, view_.ZoomNum, view_.ZoomDen);
  pass.designGuideEvent = false;
  pass.vectorRect = RECT{pass.dest.x, pass.dest.y, wide.right, wide.bottom};
  pass.guideRect = wide;
  PaintLayers(pass);
}

void KvDocument::PaintDesignOutline() {
  vcl::TCanvas* canvas = Canvas();
  canvas->Pen()->SetStyle(vcl::psDash);
  canvas->Brush()->SetStyle(vcl::bsClear);
  canvas->Rectangle(0, 0, Width(), Height());
}

void KvDocument::PaintLayers(const PaintPass& pass) {
  if (pass.width <= 0 || pass.height <= 0) return;
  HDC target = Canvas()->Handle();
  Offscreen off(target, pass.width, pass.height);
  if (!off.ready()) return;
  if (design_) {
    PaintDesignLayers(pass, off.dc());
  } else {
    PaintRunLayers(pass, off.dc());
  }
  BitBlt(target, pass.dest.x, pass.dest.y, pass.width, pass.height, off.dc(), 0, 0, SRCCOPY);
}

void KvDocument::PaintDesignLayers(const PaintPass& pass, HDC dc) {
  if (sheet_) {
    std::int32_t step = viewmap::Scale(dGridSpace_, pass.view.ZoomNum, pass.view.ZoomDen);
    kvdocument_detail::DrawGridDots(dc, pass.width, pass.height, pass.gridFirstRow, step);
    const vcl::TList& elements = sheet_->Elements;
    FormulaPaintPass formulas;  // references resolve through one index per sheet
    GdiObjectPass objects;      // the pens and brushes of each look are made once
    for (int i = 0; i < elements.Count(); ++i) {
      KvDocElement* e = ElementAt(elements, i);
      if (!TakesPart(pass, *e)) continue;
      e->DesignPaint(sheet_, dc, pass.view, false, SelectedFlagFor(*e, false), ViewMode, ShowNames);
    }
  }
  if (pass.designGuideEvent && OnPaintGuideLine) OnPaintGuideLine(dc, pass.guideRect);
}

void KvDocument::PaintRunLayers(const PaintPass& pass, HDC dc) {
  // Each element loop resolves formula references through one index per sheet and makes
  // the pens and brushes of each look once; the host's layer events between them may
  // change the sheet, so neither outlives a loop.
  if (sheet_) {
    const vcl::TList& elements = sheet_->Elements;
    FormulaPaintPass formulas;
    GdiObjectPass objects;
    for (int i = 0; i < elements.Count(); ++i) {
      KvDocElement* e = ElementAt(elements, i);
      if (!TakesPart(pass, *e)) continue;
      if (pass.docArea && e->Kind == ElementKind::Chart) {
        PaintChartCells(pass, dc, *e);
        continue;
      }
      e->Paint(dc, pass.view, 0);
      if (!IsArrow(e)) e->PaintValue(sheet_, dc, pass.view, false, SelectedFlagFor(*e, false), ViewMode, 0);
    }
  }
  if (OnPaintVector) OnPaintVector(dc, pass.vectorRect);
  if (sheet_) {
    const vcl::TList& elements = sheet_->Elements;
    FormulaPaintPass formulas;
    GdiObjectPass objects;
    for (int i = 0; i < elements.Count(); ++i) {
      KvDocElement* e = ElementAt(elements, i);
      if (!IsArrow(e) || !TakesPart(pass, *e)) continue;
      e->Paint(dc, pass.view, 0);
      e->Paint(dc, pass.view, 0);
      e->PaintValue(sheet_, dc, pass.view, false, SelectedFlagFor(*e, true), ViewMode, 0);
    }
  }
  if (OnPaintGuideLine) OnPaintGuideLine(dc, pass.guideRect);
}

// A partial repaint does not paint a chart itself, only those of its cells that meet the
// area; they are told whether their chart is the selection.
void KvDocument::PaintChartCells(const PaintPass& pass, HDC dc, KvDocElement& chartElement) {
  auto* chart = dynamic_cast<KvDocChart*>(&chartElement);
  if (!chart) return;
  bool chartSelected = chart == selected_;
  for (int i = 0; i < chart->Cells.Count(); ++i) {
    KvDocElement* cell = ElementAt(chart->Cells, i);
    RECT placed{Clamped(std::int64_t{cell->Left} + chart->Left), Clamped(std::int64_t{cell->Top} + chart->Top),
                Clamped(std::int64_t{cell->Right} + chart->Left), Clamped(std::int64_t{cell->Bottom} + chart->Top)};
    if (!RectsMeet(placed, *pass.docArea)) continue;
    cell->Paint(dc, pass.view, 0);
    cell->PaintValue(sheet_, dc, pass.view, false, chartSelected, ViewMode, 0);
  }
}

}  // namespace kelvra
