#include "docobject/kvdocelement.h"

#include <algorithm>
#include <cstdint>

#include "docobject/kvdochost.h"

namespace kelvra {

using namespace win32;

namespace {

// A coordinate is near an edge (or a handle's centre line) when it lies on the 5-unit
// handle square drawn around it: edge - 2 .. edge + 2 (in 64 bits, so an edge at the end
// of the int range has its square too).
bool Near(std::int64_t edge, std::int64_t value) { return edge - 2 <= value && value < edge + 3; }

// Coordinates come from stored records and can sit anywhere in the int range; sums of two
// of them are formed in 64 bits and held to the range rather than wrapping around.
std::int32_t Saturated(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}
std::int32_t SaturatedSum(std::int32_t a, std::int64_t b) { return Saturated(a + b); }

}  // namespace

KvDocElement::KvDocElement(std::uint8_t kind, std::uint8_t frameSides, vcl::TColor frameColor, std::int32_t left,
                           std::int32_t top, std::int32_t right, std::int32_t bottom)
    : Kind(kind), FrameSides{frameSides, frameSides, frameSides, frameSides}, FrameColor(frameColor) {
  Left = left;
  Top = top;
  Right = right;
  Bottom = bottom;
}

void KvDocElement::DrawTrack(HDC dc, const TViewStatus& view) {
  const HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  const HGDIOBJ oldPen = SelectObject(dc, pen);
  const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  const int oldRop = SetROP2(dc, R2_NOT);
  // The tracking rectangle with the view alone: it is already in the owner's frame.
  Rectangle(dc, DocToControlX(view, TrackLeft), DocToControlY(view, TrackTop), DocToControlX(view, TrackRight + 1),
            DocToControlY(view, TrackBottom + 1));
  if (oldRop != 0) SetROP2(dc, oldRop);
  if (oldBrush != nullptr) SelectObject(dc, oldBrush);
  if (oldPen != nullptr) SelectObject(dc, oldPen);
  DeleteObject(pen);
}

void KvDocElement::Paint(HDC, const TViewStatus&, int) {}

void KvDocElement::PaintValue(KvDocSheet*, HDC, const TViewStatus&, bool, bool, int, int) {}

bool KvDocElement::HitTest(std::int32_t x, std::int32_t y) {
  return Left - 2 <= x && x <= Right + 2 && Top - 2 <= y && y <= Bottom + 2;
}

// Top and bottom rows first (corners before the middle, left before right), then the
// middle of the left and right edges; elsewhere on the frame is a move, inside is nothing.
std::uint8_t KvDocElement::HandleAt(std::int32_t x, std::int32_t y) {
  const std::int64_t mx = (std::int64_t{Left} + Right) / 2;
  const std::int64_t my = (std::int64_t{Top} + Bottom) / 2;
  const auto insideX = [&] { return Left < x && x < Right ? TrackHandle::Move : TrackHandle::None; };
  if (Near(Top, y)) {
    if (Near(Left, x)) return TrackHandle::TopLeft;
    if (Near(Right, x)) return TrackHandle::TopRight;
    if (Near(mx, x)) return TrackHandle::Top;
    return insideX();
  }
  if (Near(Bottom, y)) {
    if (Near(Left, x)) return TrackHandle::BottomLeft;
    if (Near(Right, x)) return TrackHandle::BottomRight;
    if (Near(mx, x)) return TrackHandle::Bottom;
    return insideX();
  }
  std::uint8_t side;
  if (Near(Left, x)) {
    side = TrackHandle::Left;
  } else if (Near(Right, x)) {
    side = TrackHandle::Right;
  } else {
    return TrackHandle::None;
  }
  if (Near(my, y)) return side;
  return Top < y && y < Bottom ? TrackHandle::Move : TrackHandle::None;
}

void KvDocElement::MoveHandle(std::int32_t x, std::int32_t y) {
  // Rebuilt from the rectangle each time: the result depends only on the latest point.
  TrackLeft = Left;
  TrackTop = Top;
  TrackRight = Right;
  TrackBottom = Bottom;
  switch (Handle) {
    case TrackHandle::TopLeft: TrackLeft = x, TrackTop = y; break;
    case TrackHandle::Top: TrackTop = y; break;
    case TrackHandle::TopRight: TrackTop = y, TrackRight = x; break;
    case TrackHandle::Left: TrackLeft = x; break;
    case TrackHandle::Right: TrackRight = x; break;
    case TrackHandle::BottomLeft: TrackLeft = x, TrackBottom = y; break;
    case TrackHandle::Bottom: TrackBottom = y; break;
    case TrackHandle::BottomRight: TrackRight = x, TrackBottom = y; break;
    case TrackHandle::Move: {
      const std::int64_t dx = std::int64_t{x} - AnchorX;
      const std::int64_t dy = std::int64_t{y} - AnchorY;
      TrackLeft = SaturatedSum(TrackLeft, dx);
      TrackRight = SaturatedSum(TrackRight, dx);
      TrackTop = SaturatedSum(TrackTop, dy);
      TrackBottom = SaturatedSum(TrackBottom, dy);
      break;
    }
    default: break;
  }
}

void KvDocElement::BeginTrack(vcl::TShiftState, std::int32_t x, std::int32_t y) {
  AnchorX = x;
  AnchorY = y;
  TrackLeft = Left;
  TrackTop = Top;
  TrackRight = Right;
  TrackBottom = Bottom;
}

void KvDocElement::Track(HDC dc, const TViewStatus& view, std::int32_t x, std::int32_t y) {
  DrawTrack(dc, view);
  MoveHandle(x, y);
  DrawTrack(dc, view);
}

void KvDocElement::EndTrack() {
  if (Handle == TrackHandle::Move) {
    Left = TrackLeft;
    Top = TrackTop;
    Right = TrackRight;
    Bottom = TrackBottom;
    if (Kind == ElementKind::Chart) {
      if (auto* sheet = dynamic_cast<KvDocSheet*>(Owner)) UpdateChartNeighbours(*sheet);
    }
    return;
  }
  // A corner dragged across the opposite side flips the element rather than giving it a
  // negative size.
  Left = std::min(TrackLeft, TrackRight);
  Right = std::max(TrackLeft, TrackRight);
  Top = std::min(TrackTop, TrackBottom);
  Bottom = std::max(TrackTop, TrackBottom);
}

std::uint8_t* KvDocElement::SaveToBuffer(std::uint8_t*) { return nullptr; }

const std::uint8_t* KvDocElement::LoadFromBuffer(const std::uint8_t*) { return nullptr; }

vcl::TRect KvDocElement::ControlRect(const TViewStatus* view) const {
  vcl::TRect r(Left, Top, Right, Bottom);
  if (Owner != nullptr) {
    r.left = SaturatedSum(r.left, Owner->Left);
    r.right = SaturatedSum(r.right, Owner->Left);
    r.top = SaturatedSum(r.top, Owner->Top);
    r.bottom = SaturatedSum(r.bottom, Owner->Top);
  }
  if (view != nullptr) {
    r = vcl::TRect(DocToControlX(*view, r.left), DocToControlY(*view, r.top), DocToControlX(*view, r.right),
                   DocToControlY(*view, r.bottom));
  }
  return r;
}

void UpdateChartNeighbours(KvDocSheet& sheet) {
  const vcl::TList& list = sheet.Elements;
  const int count = list.Count();
  for (int i = 0; i < count; ++i) {
    auto* e = static_cast<KvDocElement*>(list.Items(i));
    e->NeighbourLeft = e->NeighbourRight = e->NeighbourUp = e->NeighbourDown = -1;
    if (e->Kind != ElementKind::Chart) continue;
    for (int j = 0; j < count; ++j) {
      const auto* c = static_cast<const KvDocElement*>(list.Items(j));
      if (c->Kind != ElementKind::Chart) continue;
      // Strict comparisons: the element itself never qualifies, and among equal
      // coordinates the first in list order stays.
      const auto at = [&](int k) { return static_cast<const KvDocElement*>(list.Items(k)); };
      if (c->Left < e->Left && (e->NeighbourLeft < 0 || c->Left > at(e->NeighbourLeft)->Left)) e->NeighbourLeft = j;
      if (c->Left > e->Left && (e->NeighbourRight < 0 || c->Left < at(e->NeighbourRight)->Left)) e->NeighbourRight = j;
      if (c->Top < e->Top && (e->NeighbourUp < 0 || c->Top > at(e->NeighbourUp)->Top)) e->NeighbourUp = j;
      if (c->Top > e->Top && (e->NeighbourDown < 0 || c->Top < at(e->NeighbourDown)->Top)) e->NeighbourDown = j;
    }
  }
}

}  // namespace kelvra
