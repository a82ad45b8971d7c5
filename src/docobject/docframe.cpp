// Background and styled frame of an element.
#include <algorithm>
#include <initializer_list>

#include "docobject/docpaint.h"
#include "docobject/gdiobjectpass.h"
#include "docobject/gdiscope.h"
#include "docobject/kvdocelement.h"
#include "platform/win32/user.h"

namespace kelvra {

using namespace win32;
using gdiscope::GdiObject;
using gdiscope::ScopedSelect;

namespace {

// The pens a frame may need, one per line look of the side codes.
enum class FramePen {
  Solid,        // width z
  Thick,        // width 3z
  Dash,         // system styles, width z
  Dot,
  DashDot,
  UserDash,     // 4u, 4u; width 2z
  LongDash,     // 18u, 5u; width 2z
  LongDashWide, // 18u, 5u; width 4z
  UserDashDot,  // 18u, 6u, 6u, 6u; width 2z
  UserDashDotDot,
  DashDotWide,  // as UserDashDot, width 4z
  DashDotDotWide,
  Wide,         // width 4z
  ExtraWide,    // width 6z, round ends
  Count
};

int Trunc(double v) { return static_cast<int>(v); }

// The frame pens of one frame, made (or taken from the paint pass) when a side first
// needs them. Only the pens the four sides use are asked for; the pixels are those of a
// full set made up front.
class FramePens {
 public:
  FramePens(COLORREF color, double zoom, bool fixedDashes)
      : color_(color), zoom_(zoom), unit_(fixedDashes ? 4.0 : 1.25 * zoom) {}

  HGDIOBJ Get(FramePen which) {
    const int i = static_cast<int>(which);
    if (!asked_[i]) {
      asked_[i] = true;
      pens_[i] = GdiObjectPass::Pen(Look(which), owned_[i]);
    }
    return pens_[i];
  }

 private:
  PenLook Look(FramePen which) const {
    switch (which) {
      case FramePen::Solid: return Geometric(PS_SOLID, 1);
      case FramePen::Thick: return Geometric(PS_SOLID, 3);
      case FramePen::Dash: return Geometric(PS_DASH, 1);
      case FramePen::Dot: return Geometric(PS_DOT, 1);
      case FramePen::DashDot: return Geometric(PS_DASHDOT, 1);
      case FramePen::UserDash: return User(2, {4, 4});
      case FramePen::LongDash: return User(2, {18, 5});
      case FramePen::LongDashWide: return User(4, {18, 5});
      case FramePen::UserDashDot: return User(2, {18, 6, 6, 6});
      case FramePen::UserDashDotDot: return User(2, {18, 6, 6, 6, 6, 6});
      case FramePen::DashDotWide: return User(4, {18, 6, 6, 6});
      case FramePen::DashDotDotWide: return User(4, {18, 6, 6, 6, 6, 6});
      case FramePen::Wide: return Geometric(PS_SOLID, 4);
      case FramePen::ExtraWide: return Geometric(PS_SOLID, 6, PS_ENDCAP_ROUND);
      case FramePen::Count: break;
    }
    return PenLook{};
  }

  PenLook Geometric(DWORD style, int widthInZooms, DWORD endCap = PS_ENDCAP_FLAT) const {
    PenLook look;
    look.extended = true;
    look.style = PS_GEOMETRIC | style | endCap;
    look.width = Width(widthInZooms);
    look.color = color_;
    return look;
  }

  // Dash and gap lengths in dash units, truncated; a length that truncates to 0 is drawn
  // one pixel long, so that small zooms still give a dashed line (and a pen).
  PenLook User(int widthInZooms, std::initializer_list<int> unitsList) const {
    PenLook look = Geometric(PS_USERSTYLE, widthInZooms);
    for (int units : unitsList) look.dashes[look.dashCount++] = static_cast<DWORD>(std::max(1, Trunc(units * unit_)));
    return look;
  }

  DWORD Width(int widthInZooms) const { return static_cast<DWORD>(std::max(0, Trunc(widthInZooms * zoom_))); }

  static constexpr int kPens = static_cast<int>(FramePen::Count);
  COLORREF color_;
  double zoom_;
  double unit_;
  bool asked_[kPens] = {};
  HGDIOBJ pens_[kPens] = {};
  GdiObject owned_[kPens];  // made here, without a paint pass
};

// How a side code is drawn: a single line on the side, or two lines at -2z and +2z (the
// first the one with the smaller coordinate) with, for a triple side, a third on the side.
struct SideLook {
  bool present = false;
  bool twoLines = false;
  FramePen first = FramePen::Solid;   // the single line, or the line at -2z
  FramePen second = FramePen::Solid;  // the line at +2z
  bool middle = false;                // a triple side's line on the side itself
};

SideLook LookOf(std::uint8_t code) {
  SideLook look;
  look.present = true;
  switch (code) {
    case FrameSide::Single: look.first = FramePen::Solid; break;
    case FrameSide::Double: look.twoLines = true; break;
    case FrameSide::Thick: look.first = FramePen::Thick; break;
    case FrameSide::Dash: look.first = FramePen::Dash; break;
    case FrameSide::Dot: look.first = FramePen::Dot; break;
    case FrameSide::DashDot: look.first = FramePen::DashDot; break;
    case FrameSide::DoubleThickOuter: look.twoLines = true, look.second = FramePen::Thick; break;
    case FrameSide::DoubleThickInner: look.twoLines = true, look.first = FramePen::Thick; break;
    case FrameSide::Triple: look.twoLines = true, look.middle = true; break;
    case FrameSide::UserDash: look.first = FramePen::UserDash; break;
    case FrameSide::LongDash: look.first = FramePen::LongDash; break;
    case FrameSide::LongDashWide: look.first = FramePen::LongDashWide; break;
    case FrameSide::UserDashDot: look.first = FramePen::UserDashDot; break;
    case FrameSide::UserDashDotDot: look.first = FramePen::UserDashDotDot; break;
    case FrameSide::DashDotWide: look.first = FramePen::DashDotWide; break;
    case FrameSide::DashDotDotWide: look.first = FramePen::DashDotDotWide; break;
    case FrameSide::Wide: look.first = FramePen::Wide; break;
    case FrameSide::ExtraWide: look.first = FramePen::ExtraWide; break;
    default: look.present = false; break;  // 0, and codes no side style has
  }
  return look;
}

bool IsDouble(std::uint8_t code) { return LookOf(code).twoLines; }

enum Side { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3 };

// How far a side's lines run past the corner it shares with `neighbour`: into a double
// neighbour's outer line (2z away), a little further (3z) when that outer line is the
// thick one, and not at all otherwise.
int CornerExtension(const FrameSides& sides, Side neighbour, double zoom) {
  const std::uint8_t code = sides[neighbour];
  if (!IsDouble(code)) return 0;
  const bool leadingSide = neighbour == kLeft || neighbour == kTop;
  const bool thickOuter = leadingSide ? code == FrameSide::DoubleThickInner : code == FrameSide::DoubleThickOuter;
  return Trunc((thickOuter ? 3 : 2) * zoom);
}

// The pen the frame's lines are drawn with, selected only when it changes (most sides
// share one); the device context's own pen is selected back when the frame is done.
class SidePen {
 public:
  explicit SidePen(HDC dc) : dc_(dc) {}
  ~SidePen() {
    if (original_ != nullptr) SelectObject(dc_, original_);
  }
  SidePen(const SidePen&) = delete;
  SidePen& operator=(const SidePen&) = delete;

  HDC dc() const { return dc_; }
  void Use(HGDIOBJ pen) {
    if (pen == current_) return;
    HGDIOBJ previous = SelectObject(dc_, pen);
    if (previous == nullptr) return;
    if (original_ == nullptr) original_ = previous;
    current_ = pen;
  }

 private:
  HDC dc_;
  HGDIOBJ original_ = nullptr;
  HGDIOBJ current_ = nullptr;
};

// One line of a side: across the side at `at`, along it from `from` to `to`, both ends
// included. A flat-ended line leaves out its end point, so it goes one further; a
// round-ended one ends on the corner, so that both its caps lie alike around the corners.
void SideLine(SidePen& sidePen, HGDIOBJ pen, bool roundEnds, bool vertical, int at, int from, int to) {
  if (pen == nullptr) return;
  sidePen.Use(pen);
  const HDC dc = sidePen.dc();
  const int end = roundEnds ? to : to + 1;
  if (vertical) {
    MoveToEx(dc, at, from, nullptr);
    LineTo(dc, at, end);
  } else {
    MoveToEx(dc, from, at, nullptr);
    LineTo(dc, end, at);
  }
}

}  // namespace

void PaintBackground(HDC dc, vcl::TColor c, double zoom, const vcl::TRect& r) {
  const COLORREF rgb = vcl::ColorToRGB(c);
  GdiObject ownBrush, ownPen;
  const HBRUSH brush = GdiObjectPass::SolidBrush(rgb, ownBrush);
  const int penWidth = std::max(0, Trunc(zoom));
  // A box of at least 2 x 2 whose 1-pixel outline has the brush's colour is that colour
  // all over: under R2_COPYPEN, the fill of the box, with no pen or brush to select.
  // (Kept to coordinates well inside the range drawing calls accept.)
  constexpr LONG kNear = 1 << 26;
  if (brush != nullptr && penWidth <= 1 && r.right > r.left && r.bottom > r.top && r.left > -kNear &&
      r.top > -kNear && r.right < kNear && r.bottom < kNear && GetROP2(dc) == R2_COPYPEN) {
    const RECT box{r.left, r.top, r.right + 1, r.bottom + 1};
    FillRect(dc, &box, brush);
    return;
  }
  PenLook look;
  look.style = PS_SOLID;
  look.width = static_cast<DWORD>(penWidth);
  look.color = rgb;
  const HPEN pen = GdiObjectPass::Pen(look, ownPen);
  const ScopedSelect useBrush(dc, brush);
  const ScopedSelect usePen(dc, pen);
  if (!useBrush.selected() || !usePen.selected()) return;
  Rectangle(dc, r.left, r.top, r.right + 1, r.bottom + 1);
}

void PaintFrame(HDC dc, const FrameSides& sides, bool fixedDashes, double zoom, vcl::TColor frameColor,
                const vcl::TRect& r) {
  FramePens pens(vcl::ColorToRGB(frameColor), zoom, fixedDashes);
  SidePen sidePen(dc);  // after the pens: their owners outlast the selection
  const int offset = Trunc(2 * zoom);
  struct Geometry {
    Side side;
    bool vertical;
    int at, from, to;
    Side startNeighbour, endNeighbour;
  };
  const Geometry geometry[4] = {
      {kLeft, true, r.left, r.top, r.bottom, kTop, kBottom},
      {kTop, false, r.top, r.left, r.right, kLeft, kRight},
      {kRight, true, r.right, r.top, r.bottom, kTop, kBottom},
      {kBottom, false, r.bottom, r.left, r.right, kLeft, kRight},
  };
  for (const Geometry& g : geometry) {
    const SideLook look = LookOf(sides[g.side]);
    if (!look.present) continue;
    const int from = g.from - CornerExtension(sides, g.startNeighbour, zoom);
    const int to = g.to + CornerExtension(sides, g.endNeighbour, zoom);
    if (!look.twoLines) {
      SideLine(sidePen, pens.Get(look.first), look.first == FramePen::ExtraWide, g.vertical, g.at, from, to);
      continue;
    }
    SideLine(sidePen, pens.Get(look.first), false, g.vertical, g.at - offset, from, to);
    SideLine(sidePen, pens.Get(look.second), false, g.vertical, g.at + offset, from, to);
    if (look.middle) SideLine(sidePen, pens.Get(FramePen::Solid), false, g.vertical, g.at, from, to);
  }
}

void PaintBackgroundAndFrame(const KvDocElement& element, HDC dc, bool fixedDashes, double zoom,
                             const vcl::TRect& r) {
  switch (element.Kind) {
    case ElementKind::Signature:
    case ElementKind::Number:
    case ElementKind::Formula:
    case ElementKind::Label:
    case ElementKind::Edit:
    case ElementKind::Memo:
    case ElementKind::Image:
    case ElementKind::TextImage:
      if (element.Back.Used) PaintBackground(dc, ColorRecordToTColor(element.Back), zoom, r);
      break;
    default: break;
  }
  PaintFrame(dc, element.FrameSides, fixedDashes, zoom, element.FrameColor, r);
}

}  // namespace kelvra
