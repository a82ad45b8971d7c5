// KvHLS: construction, the properties, the mapping from points to values and the mouse.
#include "controls/kvhls.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "controls/kvhls_cache.h"
#include "controls/kvhls_images.h"
#include "platform/vcl/registry.h"
#include "utils/tclrutil.h"

namespace kelvra {

namespace {

// The point of a mouse message, each word read as an unsigned number.
vcl::TPoint MessagePoint(const vcl::TMessage& m) { return vcl::Point(m.LParamLo(), m.LParamHi()); }

// The hue of the offset (dx, dy) from a centre, rows growing downward: counter-clockwise
// from 3 o'clock, 180 up to 360 in the lower half.
int HueOf(int dx, int dy) {
  // Both branches hand Deg a first argument that is not negative: the upper half goes in as it is,
  // while the lower half and the centre row are mirrored through the centre and get 180 added for
  // the half turn.
  return dy < 0 ? static_cast<int>(hls::Deg(-dy, dx)) : static_cast<int>(hls::Deg(dy, -dx) + 180);
}

// The distance of a point from the wheel's centre (the wheel sits 2 pixels in).
double WheelDistance(const vcl::TPoint& p, int R) {
  // The 2 repeats the offset of hsRect_ in the Union layout, so the two have to change together.
  const long long dx = p.x - R - 2;
  const long long dy = p.y - R - 2;
  return std::sqrt(static_cast<double>(dx * dx + dy * dy));
}

const vcl::TTypeInfo& TypeInfoKindHLS() {
  static const vcl::TTypeInfo t{"TKindHLS",
                                vcl::TTypeKind::tkEnumeration,
                                {{static_cast<std::int64_t>(TKindHLS::HSeparation), "HSeparation"},
                                 {static_cast<std::int64_t>(TKindHLS::VSeparation), "VSeparation"},
                                 {static_cast<std::int64_t>(TKindHLS::Union), "Union"}}};
  return t;
}

}  // namespace

KvHLS::KvHLS(vcl::TComponent* AOwner)
    : TGraphicControl(AOwner),
      hsBitmap_(std::make_unique<vcl::TBitmap>()),
      lBitmap_(std::make_unique<vcl::TBitmap>()),
      cache_(std::make_unique<hls::ImageCache>()) {
  SetControlStyle(ControlStyle() + vcl::TControlStyle{vcl::csOpaque});
  SetParentColor(false);
  SetBounds(Left(), Top(), 300, 200);
}

// Defined here because deleting the ImageCache through its unique_ptr needs the complete type.
KvHLS::~KvHLS() = default;

// color_ keeps exactly the value given: Hue, Lig and Sat are derived from it as truncated whole
// numbers, and ChangeColor, which would rebuild it from them, is not called. The four events and
// the repaint follow even when the value is unchanged.
void KvHLS::SetColor(vcl::TColor Value) {
  if (Value != color_) {
    color_ = Value;
    // TColor holds red in its lowest byte, RGBQUAD starts with blue: 0x00FF8000 gives blue 255,
    // green 128, red 0.
    const auto bits = static_cast<std::uint32_t>(Value);
    rgbQuad_ = {static_cast<win32::BYTE>(bits >> 16), static_cast<win32::BYTE>(bits >> 8),
                static_cast<win32::BYTE>(bits), 0};
    double H, L, S;
    RGBQUAD2HLS(rgbQuad_, H, L, S);
    if (L != 0 && S != 0) {
      hue_ = static_cast<int>(H);
      lig_ = static_cast<int>(L * 100);
      sat_ = static_cast<int>(S * 100);
    } else if (S == 0) {
      // A grey has no hue: Hue keeps its value.
      sat_ = 0;
      lig_ = static_cast<int>(L * 100);
    }
    // Covers L of 0 with S not 0, which neither branch above takes; Hue and Sat then stay as they
    // were.
    if (L == 0) lig_ = 0;
  }
  Fire(OnColorChange);
  Fire(OnHueChange);
  Fire(OnLigChange);
  Fire(OnSatChange);
  Refresh();
}

void KvHLS::SetHue(int Value) {
  if (Value == hue_) return;
  // 360 itself is kept, but anything above it becomes 359: 400 gives 359, -5 gives 0.
  hue_ = Value < 0 ? 0 : Value > 360 ? 359 : Value;
  Refresh();
  Fire(OnHueChange);
  ChangeColor();
}

void KvHLS::SetLig(int Value) {
  // The test sees the value before clamping, so 150 with Lig already at 100 still repaints and
  // fires both events.
  if (Value == lig_) return;
  lig_ = std::clamp(Value, 0, 100);
  Refresh();
  Fire(OnLigChange);
  ChangeColor();
}

void KvHLS::SetSat(int Value) {
  if (Value == sat_) return;
  sat_ = std::clamp(Value, 0, 100);
  Refresh();
  Fire(OnSatChange);
  ChangeColor();
}

void KvHLS::SetHLSKind(TKindHLS Value) {
  if (Value == kind_) return;
  kind_ = Value;
  // Each kind lays its pictures out in different rectangles, so what the previous kind drew is
  // painted over first.
  Canvas()->Brush()->SetColor(vcl::clBtnFace);
  Canvas()->FillRect(vcl::Rect(0, 0, Width(), Height()));
  Refresh();
}

// Rebuilds both colour forms from hue_, lig_ and sat_. The setters and the mouse handler fire
// their own events before calling it, so color_ still holds the previous colour at that point.
void KvHLS::ChangeColor() {
  rgbQuad_ = HLS2RGBQUAD(hue_, lig_ * 0.01, sat_ * 0.01);
  color_ = HLS2TColor(hue_, lig_ * 0.01, sat_ * 0.01);
  Fire(OnColorChange);
}

// Updates rgbQuad_ alone: color_ stays and no event fires.
void KvHLS::CRunHLS() { rgbQuad_ = HLS2RGBQUAD(hue_, lig_ * 0.01, sat_ * 0.01); }

void KvHLS::CalculatePosition() {
  if (Separated()) {
    // The side is cut into sevenths: three for the hue and saturation picture, one as a gap, three
    // for the lightness strip. A width of 300 in HSeparation gives a = 42, S = 126, the strip from
    // 168 to 294 and a radius of 62.
    const int a = (kind_ == TKindHLS::HSeparation ? Width() : Height()) / 7;
    const int S = 3 * a;
    hsRect_ = vcl::Rect(0, 0, S, S);
    lRect_ = kind_ == TKindHLS::HSeparation ? vcl::Rect(4 * a, 0, 7 * a, S) : vcl::Rect(0, 4 * a, S, 7 * a);
    imageWidth_ = imageHeight_ = S;
    radius_ = S % 2 != 0 ? (S - 1) / 2 : (S - 2) / 2;
    return;
  }
  // S comes out even for either parity of m. At 300 by 200, S = 196, R = 98 and r = 78. The
  // triangle is equilateral, inscribed in the inner circle with its tip at the right: half height
  // 67, left side at column 59. These lengths are relative to the picture, not the control.
  const int m = Height() < Width() ? Height() : Width();
  const int S = m % 2 != 0 ? m - 5 : m - 4;
  imageWidth_ = imageHeight_ = S;
  const int R = S / 2;
  const int r = static_cast<int>(R * 0.8);
  radius_ = R;
  innerRadius_ = r;
  ringHalfWidth_ = (R - r) / 2;
  ringMidRadius_ = r + ringHalfWidth_;
  triHalfHeight_ = static_cast<int>(std::sqrt(static_cast<double>(r * r - (r / 2) * (r / 2))) - 0.5);
  triLeft_ = (R - r) + r / 2;
  // Below an inner radius of 2 the triangle has no height and its sides no slope.
  const int run = R + r - triLeft_;
  triSlope_ = triHalfHeight_ > 0 && run > 0 ? static_cast<double>(triHalfHeight_) / run : 0.0;
  // This reduces to triLeft_ * triSlope_ + triHalfHeight_, the half height the triangle would
  // reach at column 0. At column x the half height is therefore about triIntercept_ - x *
  // triSlope_.
  triIntercept_ = static_cast<int>(triLeft_ * triSlope_ - (R - triHalfHeight_) + R);
  hsRect_ = vcl::Rect(2, 2, S + 2, S + 2);
}

void KvHLS::CMoveHS(int x, int y) {
  const int dx = x - radius_;
  const int dy = y - radius_;
  hue_ = HueOf(dx, dy);  // 180 at the centre itself
  const double distance = std::sqrt(static_cast<double>(static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy));
  // Corners of the square lie beyond the circle, hence the cap. With a radius of 62, a distance of
  // 31 gives 50.
  sat_ = std::min(static_cast<int>(distance * 100 / radius_), 100);
}

void KvHLS::CMoveL(int y) { lig_ = std::clamp(static_cast<int>(100 - (y * 100) / (2.0 * radius_)), 0, 100); }

// Sets the hue only; saturation belongs to the triangle in this layout.
void KvHLS::Change_HS(int x, int y) { hue_ = HueOf(x - radius_, y - radius_); }

// Lightness follows the row, saturation the position along that row. The guard must precede the
// divisions by the triangle's height and slope. With radius_ 98, half height 67 and left side 59,
// the point (88, 65) gives lightness 74, a row width of 59 and saturation 49.
void KvHLS::Change_LS(int x, int y) {
  if (!HasTriangle()) return;
  const int h = triHalfHeight_;
  lig_ = std::clamp(((radius_ + h - y) * 100) / (2 * h), 0, 100);
  const int wrow = static_cast<int>((h - std::abs(y - radius_)) / triSlope_);
  sat_ = wrow == 0 ? 0 : std::clamp(((x - triLeft_) * 100) / wrow, 0, 100);
}

void KvHLS::Dispatch(vcl::TMessage& Message) {
  switch (Message.Msg) {
    case vcl::WM_MOUSEMOVE:
      WMMOUSEMOVE(Message);
      break;
    case vcl::WM_LBUTTONDOWN:
      WMLBUTTONDOWN(Message);
      break;
    default:
      TGraphicControl::Dispatch(Message);
  }
}

// A press only records which part it began in; the colour changes with the moves that follow, and
// a drag begun in the ring cannot alter the triangle's values.
void KvHLS::WMLBUTTONDOWN(vcl::TMessage& Message) {
  const vcl::TPoint p = MessagePoint(Message);
  if (kind_ != TKindHLS::Union || !hsRect_.Contains(p)) return;
  const double d = WheelDistance(p, radius_);
  if (innerRadius_ <= d && d <= radius_) {
    ringDrag_ = true;
    triangleDrag_ = false;
  } else if (d < innerRadius_) {
    ringDrag_ = false;
    triangleDrag_ = true;
  }
}

void KvHLS::WMMOUSEMOVE(vcl::TMessage& Message) {
  const vcl::TPoint p = MessagePoint(Message);
  // The left button alone: with Shift, Ctrl or another button held nothing changes.
  if (Message.WParamLo() == vcl::MK_LBUTTON) {
    if (Separated()) {
      if (hsRect_.Contains(p)) {
        CMoveHS(p.x - hsRect_.left, p.y - hsRect_.top);
        Fire(OnHueChange);
        Fire(OnSatChange);
      } else if (lRect_.Contains(p)) {
        CMoveL(p.y - lRect_.top);
        Fire(OnLigChange);
      }
    } else if (hsRect_.Contains(p)) {
      const double d = WheelDistance(p, radius_);
      if (innerRadius_ <= d && d <= radius_) {
        if (ringDrag_) Change_HS(p.x - 2, p.y - 2);
        Fire(OnHueChange);
      } else if (d < innerRadius_) {
        if (triangleDrag_) Change_LS(p.x - 2, p.y - 2);
        Fire(OnLigChange);
        Fire(OnSatChange);
      }
    }
    // Runs for every move with the left button alone, even outside the pictures, so OnColorChange
    // fires then too.
    ChangeColor();
  }
  Refresh();
}

const vcl::TMetaClass& KvHLS::MetaClass() {
  using vcl::MakeProp;
  static const vcl::TMetaClass meta(
      "KvHLS", &vcl::TGraphicControl::MetaClass(),
      [](vcl::TComponent* owner) -> vcl::TComponent* { return new KvHLS(owner); },
      {vcl::TControl::InheritedProperty("Align"),
       MakeProp("Color", vcl::TypeInfoColor(), &KvHLS::Color, &KvHLS::SetColor, std::nullopt),
       MakeProp("Hue", vcl::TypeInfoInteger(), &KvHLS::Hue, &KvHLS::SetHue, std::nullopt),
       MakeProp("Lig", vcl::TypeInfoInteger(), &KvHLS::Lig, &KvHLS::SetLig, std::nullopt),
       MakeProp("Sat", vcl::TypeInfoInteger(), &KvHLS::Sat, &KvHLS::SetSat, std::nullopt),
       MakeProp("Kind", TypeInfoKindHLS(), &KvHLS::Kind, &KvHLS::SetHLSKind, std::nullopt),
       vcl::MakeEventProp("OnHueChange", vcl::TypeInfoNotifyEvent(), &KvHLS::OnHueChange),
       vcl::MakeEventProp("OnLigChange", vcl::TypeInfoNotifyEvent(), &KvHLS::OnLigChange),
       vcl::MakeEventProp("OnSatChange", vcl::TypeInfoNotifyEvent(), &KvHLS::OnSatChange),
       vcl::MakeEventProp("OnColorChange", vcl::TypeInfoNotifyEvent(), &KvHLS::OnColorChange)});
  return meta;
}

namespace kvhls {
void Register() { vcl::RegisterComponents("Kelvra", {&KvHLS::MetaClass()}); }
}  // namespace kvhls

namespace {
// Initialising this constant is what makes the registration call at program start.
const bool registered = vcl::AddRegisterProc(&kvhls::Register);
}  // namespace

}  // namespace kelvra
