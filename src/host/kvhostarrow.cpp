/*
 * Keeps an arrow as a start, a bend and an end point, from which the painted path and the
 * element's rectangle are derived. During a drag MoveHandle works on a second set of points, which
 * DrawTrack shows and EndTrack takes over, so the stored points stay put until then. Code that
 * changes the stored points has to call FitRectangle afterwards. PathOf decides for painting, hit
 * testing and fitting alike whether the bend takes part.
 */
#include "host/kvhostarrow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "docobject/docpaint.h"
#include "docobject/docstream.h"
#include "docobject/multiselect.h"
#include "docobject/recordio.h"
#include "host/arrowpath.h"
#include "host/hostpen.h"

namespace kelvra {

using namespace win32;

namespace {

// Accepts five values: for a centre of 10 these are 8 to 12, the same span DrawHandleSquare paints
// in pixels.
bool Near(std::int32_t centre, std::int32_t value) { return centre - 2 <= value && value < centre + 3; }
bool NearPoint(POINT p, std::int32_t x, std::int32_t y) { return Near(p.x, x) && Near(p.y, y); }

// Two strokes back from the tip, 30 degrees to either side of the line towards `from`.
void DrawHead(HDC dc, POINT from, POINT tip, double length) {
  const double dx = from.x - tip.x, dy = from.y - tip.y;
  const double d = std::hypot(dx, dy);
  // When both points coincide there is no direction to draw along, and the division by d below
  // would have a zero divisor.
  if (d == 0 || length < 1) return;
  const double ux = dx / d, uy = dy / d;
  const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
  for (double side : {1.0, -1.0}) {
    // Turns the unit vector by 30 degrees each way. With `from` straight to the left of the tip
    // (ux = -1, uy = 0) and a length of 10, the strokes end 9 pixels to the left, one 5 above the
    // tip and one 5 below.
    const double hx = (ux * c - side * uy * s) * length, hy = (side * ux * s + uy * c) * length;
    MoveToEx(dc, tip.x, tip.y, nullptr);
    LineTo(dc, tip.x + static_cast<int>(std::lround(hx)), tip.y + static_cast<int>(std::lround(hy)));
  }
}

// Rectangle leaves out its right and bottom edge, so -2 and +3 give a five-pixel square centred on
// the point.
void DrawHandleSquare(HDC dc, POINT p) { Rectangle(dc, p.x - 2, p.y - 2, p.x + 3, p.y + 3); }

}  // namespace

// The bend starts out on the start point. The base class gets an empty rectangle, which
// FitRectangle replaces once the points are set.
KvHostArrow::KvHostArrow(KvDocObject* owner, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
    : KvDocArrow(owner, TextAlign::CenterMiddle, 0, 0, 0, 0), Start{x1, y1}, BendPoint{x1, y1}, End{x2, y2} {
  FrameSides = {0, 0, 0, 0};
  FitRectangle();
  TrackStart = Start;
  TrackBend = BendPoint;
  TrackEnd = End;
}

// `out` needs room for three points; the result is 2 or 3. A bend that the style does not use is
// left out here but is still stored and moved along.
int KvHostArrow::PathOf(POINT start, POINT bend, POINT end, POINT* out) const {
  int n = 0;
  out[n++] = start;
  if (ArrowStyle == Bent) out[n++] = bend;
  out[n++] = end;
  return n;
}

void KvHostArrow::FitRectangle() {
  POINT path[3];
  const int n = PathOf(Start, BendPoint, End, path);
  // Begins with the first point and grows from there: a start of (30, 5) and an end of (10, 20)
  // give Left 10, Top 5, Right 30 and Bottom 20.
  Left = Right = path[0].x;
  Top = Bottom = path[0].y;
  for (int i = 1; i < n; ++i) {
    Left = std::min(Left, path[i].x);
    Right = std::max(Right, path[i].x);
    Top = std::min(Top, path[i].y);
    Bottom = std::max(Bottom, path[i].y);
  }
}

// The clamp comes before the halving, so a negative width still leaves a tolerance of 2. A width
// of 5 gives 2 + 2 = 4.
std::int32_t KvHostArrow::Tolerance() const { return 2 + std::clamp<std::int32_t>(LineWidth, 0, 1 << 16) / 2; }

// Points are relative to the owner: with an owner at Left 100, a point at x 20 is converted as
// 120. Without an owner no offset is added.
POINT KvHostArrow::ToControl(const TViewStatus& view, POINT p) const {
  const std::int32_t ox = Owner != nullptr ? Owner->Left : 0;
  const std::int32_t oy = Owner != nullptr ? Owner->Top : 0;
  return POINT{DocToControlX(view, p.x + ox), DocToControlY(view, p.y + oy)};
}

// ---- Tracking ---------------------------------------------------------------------------

bool KvHostArrow::HitTest(std::int32_t x, std::int32_t y) {
  POINT path[3];
  const int n = PathOf(Start, BendPoint, End, path);
  const bool hit = NearPath({path, static_cast<std::size_t>(n)}, x, y, Tolerance());
  // Without multi-selection a hit selects and a miss deselects. With it a hit toggles and a miss
  // changes nothing, so the result is the selection state, not whether the line was hit.
  if (!GetMultiSelect()) return ArrowSelected = hit;
  if (hit) ArrowSelected = !ArrowSelected;
  return ArrowSelected;
}

std::uint8_t KvHostArrow::HandleAt(std::int32_t x, std::int32_t y) {
  // The handles lie on the line, so they are tested before it; otherwise Move would win. Where
  // handles overlap on a short arrow, the start is taken first.
  if (NearPoint(Start, x, y)) return StartHandle;
  if (ArrowStyle == Bent && NearPoint(BendPoint, x, y)) return BendHandle;
  if (NearPoint(End, x, y)) return EndHandle;
  POINT path[3];
  const int n = PathOf(Start, BendPoint, End, path);
  return NearPath({path, static_cast<std::size_t>(n)}, x, y, Tolerance()) ? TrackHandle::Move : TrackHandle::None;
}

void KvHostArrow::BeginTrack(vcl::TShiftState shift, std::int32_t x, std::int32_t y) {
  KvDocArrow::BeginTrack(shift, x, y);
  // The tracked points begin as copies, so an EndTrack with no move in between writes the same
  // points back.
  TrackStart = Start;
  TrackBend = BendPoint;
  TrackEnd = End;
}

void KvHostArrow::MoveHandle(std::int32_t x, std::int32_t y) {
  // Rebuilt from the points each time, as the rectangle is: only the last point counts.
  TrackStart = Start;
  TrackBend = BendPoint;
  TrackEnd = End;
  switch (Handle) {
    case StartHandle: TrackStart = {x, y}; break;
    case BendHandle: TrackBend = {x, y}; break;
    case EndHandle: TrackEnd = {x, y}; break;
    case TrackHandle::Move: {
      // The offset counts from the anchor, not from the previous mouse position, because the
      // points were reset above. An anchor of (50, 50) and a mouse at (60, 45) shift the points by
      // (10, -5). The bend moves even when unused, so it keeps its place relative to the ends.
      const std::int32_t dx = x - AnchorX, dy = y - AnchorY;
      for (POINT* p : {&TrackStart, &TrackBend, &TrackEnd}) p->x += dx, p->y += dy;
      break;
    }
    default: break;
  }
  // The tracking rectangle follows the tracked points.
  POINT path[3];
  const int n = PathOf(TrackStart, TrackBend, TrackEnd, path);
  TrackLeft = TrackRight = path[0].x;
  TrackTop = TrackBottom = path[0].y;
  for (int i = 1; i < n; ++i) {
    TrackLeft = std::min(TrackLeft, path[i].x);
    TrackRight = std::max(TrackRight, path[i].x);
    TrackTop = std::min(TrackTop, path[i].y);
    TrackBottom = std::max(TrackBottom, path[i].y);
  }
}

void KvHostArrow::EndTrack() {
  Start = TrackStart;
  BendPoint = TrackBend;
  End = TrackEnd;
  // Needs the new points in place, so it comes last.
  FitRectangle();
}

void KvHostArrow::DrawTrack(HDC dc, const TViewStatus& view) {
  POINT path[3];
  const int n = PathOf(TrackStart, TrackBend, TrackEnd, path);
  for (int i = 0; i < n; ++i) path[i] = ToControl(view, path[i]);
  DcScope scope(dc);
  scope.SelectOwned(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
  // R2_NOT inverts the pixels under the line whatever the pen's colour, so drawing the same path a
  // second time removes it.
  scope.SetROP2(R2_NOT);
  Polyline(dc, path, n);
}

// ---- Looks ------------------------------------------------------------------------------

void KvHostArrow::Paint(HDC dc, const TViewStatus& view, int) {
  POINT path[3];
  const int n = PathOf(Start, BendPoint, End, path);
  for (int i = 0; i < n; ++i) path[i] = ToControl(view, path[i]);
  const double zoom = ZoomOf(view);
  DcScope scope(dc);
  scope.SelectOwned(MakeLinePen(0, PixelWidth(LineWidth, zoom), FrameColor));
  Polyline(dc, path, n);
  const double head = HeadSize * zoom;
  // A path has at least two points, so n - 2 is a valid index. For a bent arrow the head follows
  // the last leg, from the bend to the end. A style byte outside the known values also gets a head
  // at the end.
  if (ArrowStyle != Plain && ArrowStyle != HeadAtStart) DrawHead(dc, path[n - 2], path[n - 1], head);
  // Neither of these styles has a bend, so path[1] is the end point.
  if (ArrowStyle == HeadAtStart || ArrowStyle == HeadsBoth) DrawHead(dc, path[1], path[0], head);
}

void KvHostArrow::PaintValue(KvDocSheet*, HDC dc, const TViewStatus& view, bool, bool selected, int viewMode, int) {
  if (viewMode >= 0 && viewMode < kCaptionCount && !Captions[viewMode].IsEmpty()) {
    PaintText(this, dc, nullptr, true, Captions[viewMode], Alignment, ZoomOf(view), ControlRect(&view));
  }
  if (!selected) return;
  // Squares sit on the path's points, so a bent arrow shows three and the other styles two, the
  // same handles HandleAt offers.
  POINT path[3];
  const int n = PathOf(Start, BendPoint, End, path);
  DcScope scope(dc);
  scope.SelectOwned(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
  // The empty brush keeps the squares hollow. It is a stock object, so it goes through Select and
  // the scope does not delete it.
  scope.Select(GetStockObject(NULL_BRUSH));
  for (int i = 0; i < n; ++i) DrawHandleSquare(dc, ToControl(view, path[i]));
}

void KvHostArrow::DesignPaint(KvDocSheet* sheet, HDC dc, const TViewStatus& view, bool, bool selected, int viewMode,
                              bool) {
  // Follows the order of PaintHostDesign but leaves out the dashed frame; a selected arrow shows
  // its handles through PaintValue.
  if (Handle != TrackHandle::None) {
    TViewStatus copy = view;
    DrawTrack(dc, copy);
    return;
  }
  Paint(dc, view, 0);
  PaintValue(sheet, dc, view, false, selected, viewMode, 0);
}

// ---- Records ----------------------------------------------------------------------------

bool KvHostArrow::LoadFromFile(HANDLE file, std::int32_t version) {
  // Goes straight to KvDocText, passing over KvDocArrow, as SaveToFile does. Both must use the
  // same base, or the fields after it would be read from the wrong place.
  if (!KvDocText::LoadFromFile(file, version)) return false;
  StreamReader in(file);
  if (!(in.Int32(Start.x) && in.Int32(Start.y) && in.Int32(BendPoint.x) && in.Int32(BendPoint.y) &&
        in.Int32(End.x) && in.Int32(End.y) && in.Byte(ArrowStyle))) {
    return false;
  }
  // Done before the captions are read, so the rectangle fits the new points even if a later read
  // fails.
  FitRectangle();
  for (vcl::WideString& caption : Captions) {
    vcl::WideString read;  // an empty stored text is an empty caption
    if (!in.Text(read)) return false;
    caption = read;
  }
  return in.Byte(HeadSize) && in.Int32(LineWidth);
}

bool KvHostArrow::SaveToFile(HANDLE file) {
  if (!KvDocText::SaveToFile(file)) return false;
  StreamWriter out(file);
  if (!(out.Int32(Start.x) && out.Int32(Start.y) && out.Int32(BendPoint.x) && out.Int32(BendPoint.y) &&
        out.Int32(End.x) && out.Int32(End.y) && out.Byte(ArrowStyle))) {
    return false;
  }
  for (const vcl::WideString& caption : Captions) {
    if (!out.Text(caption)) return false;
  }
  return out.Byte(HeadSize) && out.Int32(LineWidth);
}

int KvHostArrow::BufferSize() {
  // Six coordinates of 4 bytes, one byte each for ArrowStyle and HeadSize, and 4 for LineWidth
  // come to 30 bytes besides the base image and the texts. SaveToBuffer must write exactly this
  // much.
  int size = KvDocText::BufferSize() + TextSize(Text) + 6 * 4 + 1 + 1 + 4;
  for (const vcl::WideString& caption : Captions) size += TextSize(caption);
  return size;
}

std::uint8_t* KvHostArrow::SaveToBuffer(std::uint8_t* buffer) {
  MemoryWriter out(KvDocText::SaveToBuffer(buffer));
  out.Text(Text);
  for (std::int32_t v : {Start.x, Start.y, BendPoint.x, BendPoint.y, End.x, End.y}) out.Int32(v);
  out.Byte(ArrowStyle);
  for (const vcl::WideString& caption : Captions) out.Text(caption);
  out.Byte(HeadSize);
  out.Int32(LineWidth);
  return out.pos();
}

const std::uint8_t* KvHostArrow::LoadFromBuffer(const std::uint8_t* buffer) {
  MemoryReader in(KvDocText::LoadFromBuffer(buffer));
  // An empty stored text leaves its destination alone: start from empty ones.
  Text = vcl::WideString();
  in.Text(Text);
  // Mirrors the value list in SaveToBuffer; a different order here would swap coordinates
  // unnoticed.
  for (std::int32_t* v : {&Start.x, &Start.y, &BendPoint.x, &BendPoint.y, &End.x, &End.y}) *v = in.Int32();
  ArrowStyle = in.Byte();
  for (vcl::WideString& caption : Captions) {
    caption = vcl::WideString();
    in.Text(caption);
  }
  HeadSize = in.Byte();
  LineWidth = in.Int32();
  // The rectangle is derived again from the restored points. The tracked points are left alone, as
  // BeginTrack sets them anew.
  FitRectangle();
  return in.pos();
}

}  // namespace kelvra
