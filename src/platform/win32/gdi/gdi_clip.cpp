// Clipping and rectangular regions. A clip is a list of disjoint device rectangles:
// IntersectClipRect cuts each one, ExcludeClipRect splits each into at most four, and a
// region selected as the clip is copied.
#include <algorithm>

#include "platform/win32/gdi/gdi_internal.h"

namespace win32 {

using gdi::DeviceContext;

namespace {

// Stands for "no clip" when a rectangle is excluded before any clip was set.
constexpr LONG kHuge = 1 << 27;

// Puts the corners in order, so a rectangle may be given either way round: (30, 5, 10, 20) becomes
// (10, 5, 30, 20).
RECT Normalized(int l, int t, int r, int b) {
  return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

// Right and bottom are exclusive, so equal edges already count as empty. Empty rectangles stay out
// of the lists built here, which lets RegionType judge by count alone.
bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

int RegionType(const std::vector<RECT>& rects) {
  if (rects.empty()) return NULLREGION;
  return rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Only the DC's offset is added; there is no scaling.
RECT LogicalToDevice(const DeviceContext& dc, int l, int t, int r, int b) {
  POINT o = dc.Offset();
  RECT n = Normalized(l, t, r, b);
  return {n.left + o.x, n.top + o.y, n.right + o.x, n.bottom + o.y};
}

// Top to bottom, then left to right. Disjoint non-empty rectangles cannot share both top and left,
// so the order is unambiguous.
void SortRects(std::vector<RECT>& rects) {
  std::sort(rects.begin(), rects.end(),
            [](const RECT& a, const RECT& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
}

}  // namespace

// The type returned here describes the stored clip, before RefreshClip cuts it to the bitmap.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = gdi::FindDC(hdc);
  if (!dc) return ERROR;
  RECT cut = LogicalToDevice(*dc, left, top, right, bottom);
  gdi::DcState& s = dc->state;
  // hasClip with an empty list means nothing can be drawn, while hasClip = false means the whole
  // bitmap can. An empty cut must therefore still set the flag.
  if (!s.hasClip) {
    s.hasClip = true;
    s.clip.clear();
    if (!IsEmpty(cut)) s.clip.push_back(cut);
  } else {
    // Parts of disjoint rectangles stay disjoint and keep their order, so no sort is needed.
    std::vector<RECT> next;
    for (const RECT& r : s.clip) {
      RECT c{std::max(r.left, cut.left), std::max(r.top, cut.top), std::min(r.right, cut.right),
             std::min(r.bottom, cut.bottom)};
      if (!IsEmpty(c)) next.push_back(c);
    }
    s.clip = std::move(next);
  }
  dc->RefreshClip();
  return RegionType(s.clip);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = gdi::FindDC(hdc);
  if (!dc) return ERROR;
  RECT cut = LogicalToDevice(*dc, left, top, right, bottom);
  gdi::DcState& s = dc->state;
  // Splitting needs a rectangle to start from; RefreshClip later trims this one to the bitmap.
  if (!s.hasClip) {
    s.hasClip = true;
    s.clip = {RECT{-kHuge, -kHuge, kHuge, kHuge}};
  }
  // Taking (3, 4, 6, 8) out of (0, 0, 10, 10) leaves (0, 0, 10, 4) above, (0, 4, 3, 8) left, (6,
  // 4, 10, 8) right and (0, 8, 10, 10) below. The pieces are built from the overlap c, not from
  // cut, so they never reach outside r.
  std::vector<RECT> next;
  for (const RECT& r : s.clip) {
    RECT c{std::max(r.left, cut.left), std::max(r.top, cut.top), std::min(r.right, cut.right),
           std::min(r.bottom, cut.bottom)};
    if (IsEmpty(c)) {
      next.push_back(r);
      continue;
    }
    // Above, left of, right of and below the cut-out part.
    RECT pieces[4] = {{r.left, r.top, r.right, c.top},
                      {r.left, c.top, c.left, c.bottom},
                      {c.right, c.top, r.right, c.bottom},
                      {r.left, c.bottom, r.right, r.bottom}};
    // A side where the cut reaches the edge of r gives an empty piece, dropped here.
    for (const RECT& p : pieces)
      if (!IsEmpty(p)) next.push_back(p);
  }
  SortRects(next);
  s.clip = std::move(next);
  dc->RefreshClip();
  return RegionType(s.clip);
}

// Region rectangles are taken as device coordinates, without the DC's offset. A bad region handle
// leaves the current clip as it was.
int SelectClipRgn(HDC hdc, HRGN hrgn) {
  DeviceContext* dc = gdi::FindDC(hdc);
  if (!dc) return ERROR;
  gdi::DcState& s = dc->state;
  if (!hrgn) {
    s.hasClip = false;
    s.clip.clear();
    dc->RefreshClip();
    return SIMPLEREGION;
  }
  auto region = gdi::FindObjectAs<gdi::RegionObject>(hrgn, gdi::ObjectKind::Region);
  if (!region) return ERROR;
  s.hasClip = true;
  // Being a copy, the clip does not follow a later SetRectRgn on the region.
  s.clip = region->rects;
  dc->RefreshClip();
  return RegionType(s.clip);
}

// Measures the clip already cut to the bitmap and converts the box back to logical coordinates by
// subtracting the offset.
int GetClipBox(HDC hdc, LPRECT rect) {
  DeviceContext* dc = gdi::FindDC(hdc);
  if (!dc || !rect) return ERROR;
  const std::vector<RECT>& clip = dc->DeviceClip();
  if (clip.empty()) {
    *rect = {0, 0, 0, 0};
    return NULLREGION;
  }
  RECT box = clip.front();
  for (const RECT& r : clip) {
    box.left = std::min(box.left, r.left);
    box.top = std::min(box.top, r.top);
    box.right = std::max(box.right, r.right);
    box.bottom = std::max(box.bottom, r.bottom);
  }
  POINT o = dc->Offset();
  *rect = {box.left - o.x, box.top - o.y, box.right - o.x, box.bottom - o.y};
  return RegionType(clip);
}

// An empty rectangle still yields a valid handle, to a region without rectangles.
HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto region = std::make_shared<gdi::RegionObject>();
  RECT r = Normalized(left, top, right, bottom);
  if (!IsEmpty(r)) region->rects.push_back(r);
  return static_cast<HRGN>(gdi::RegisterObject(region));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (!rect) return nullptr;
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom) {
  auto region = gdi::FindObjectAs<gdi::RegionObject>(hrgn, gdi::ObjectKind::Region);
  if (!region) return FALSE;
  RECT r = Normalized(left, top, right, bottom);
  region->rects.clear();
  if (!IsEmpty(r)) region->rects.push_back(r);
  return TRUE;
}

// Regions belong to no DC, so the box is returned without any offset.
int GetRgnBox(HRGN hrgn, LPRECT rect) {
  auto region = gdi::FindObjectAs<gdi::RegionObject>(hrgn, gdi::ObjectKind::Region);
  if (!region || !rect) return ERROR;
  if (region->rects.empty()) {
    *rect = {0, 0, 0, 0};
    return NULLREGION;
  }
  RECT box = region->rects.front();
  for (const RECT& r : region->rects) {
    box.left = std::min(box.left, r.left);
    box.top = std::min(box.top, r.top);
    box.right = std::max(box.right, r.right);
    box.bottom = std::max(box.bottom, r.bottom);
  }
  *rect = box;
  return RegionType(region->rects);
}

}  // namespace win32
