/*
 * Paints a chart's frame and then its cells in list order, so a later cell covers an earlier one
 * where they overlap. Normal painting finds the sheet for its cells through Sheet(), while design
 * painting hands on the sheet it was given. Saving and loading leave Cells alone and deal with the
 * current index only.
 */
#include "host/kvhostchart.h"

#include "docobject/docpaint.h"
#include "docobject/docstream.h"
#include "docobject/recordio.h"

namespace kelvra {

using namespace win32;

namespace {
KvDocElement* CellAt(const vcl::TList& cells, int i) { return static_cast<KvDocElement*>(cells.Items(i)); }
}  // namespace

KvHostChart::KvHostChart(KvDocSheet* owner, std::int32_t left, std::int32_t top, std::int32_t right,
                         std::int32_t bottom)
    : KvDocChart(left, top, right, bottom) {
  Owner = owner;
  ChartSheet = owner;
}

KvHostChart::~KvHostChart() {
  for (int i = 0; i < Cells.Count(); ++i) delete CellAt(Cells, i);
}

int KvHostChart::AddCell(KvDocElement* cell) {
  cell->Owner = this;
  return Cells.Add(cell);
}

// ChartSheet wins when set; otherwise the owner is tried, and the result is null when that is no
// sheet either.
KvDocSheet* KvHostChart::Sheet() const {
  return ChartSheet != nullptr ? ChartSheet : dynamic_cast<KvDocSheet*>(Owner);
}

void KvHostChart::Paint(HDC dc, const TViewStatus& view, int fixedDashes) {
  PaintBackgroundAndFrame(*this, dc, fixedDashes != 0, ZoomOf(view), ControlRect(&view));
  for (int i = 0; i < Cells.Count(); ++i) {
    KvDocElement* cell = CellAt(Cells, i);
    cell->Paint(dc, view, fixedDashes);
    cell->PaintValue(Sheet(), dc, view, false, false, 0, 0);
  }
}

void KvHostChart::DesignPaint(KvDocSheet* sheet, HDC dc, const TViewStatus& view, bool suppress, bool selected,
                              int viewMode, bool showNames) {
  // While a handle is being dragged only the track is drawn, without frame, background or cells.
  if (Handle != TrackHandle::None) {
    TViewStatus copy = view;
    DrawTrack(dc, copy);
    return;
  }
  const vcl::TRect r = ControlRect(&view);
  if (selected) {
    PaintDesignFrameWithHandles(dc, r);
  } else {
    PaintDesignFrame(dc, r);
  }
  PaintBackgroundAndFrame(*this, dc, false, ZoomOf(view), r);
  for (int i = 0; i < Cells.Count(); ++i) {
    // The chart's own selection is not passed down: cells get false for it even when the chart
    // shows handles.
    CellAt(Cells, i)->DesignPaint(sheet, dc, view, suppress, false, viewMode, showNames);
  }
}

bool KvHostChart::LoadFromFile(HANDLE file, std::int32_t version) {
  ReadVersion = version;
  return StreamReader(file).Int32(CellIndex);
}

bool KvHostChart::SaveToFile(HANDLE file) { return StreamWriter(file).Int32(CellIndex); }

std::uint8_t* KvHostChart::SaveToBuffer(std::uint8_t* buffer) {
  MemoryWriter out(buffer);
  out.Int32(CellIndex);
  return out.pos();
}

const std::uint8_t* KvHostChart::LoadFromBuffer(const std::uint8_t* buffer) {
  MemoryReader in(buffer);
  CellIndex = in.Int32();
  return in.pos();
}

}  // namespace kelvra
