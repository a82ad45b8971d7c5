/*
 * Draws three sliders for cyan, magenta and yellow and keeps a colour that is their complement.
 * Setting the colour derives the three values; setting one value or dragging a bar stores it with
 * SetValue, then derives the colour in ChangeColor. Paint computes the layout before it draws, and
 * PaintBar, MoveBar and the mouse handlers work on that stored layout, so a new size or kind
 * counts for them only after the next Paint.
 */
#include "controls/kvcmy.h"

#include <algorithm>

#include "platform/vcl/registry.h"
#include "platform/vcl/sysutils.h"

namespace kelvra {

namespace {

constexpr int kMargin = 5;  // along the sliders, at each end
// A TColor holds red in its low byte, so 0xFFFF00 is blue plus green.
constexpr vcl::TColor kBarColors[3] = {0xFFFF00, 0xFF00FF, 0x00FFFF};  // cyan, magenta, yellow

vcl::AnsiString PercentText(int value) { return vcl::IntToStr(KvCMY::GetPercentage(value)) + "%"; }

// The point of a mouse message, each word read as an unsigned number.
vcl::TPoint MessagePoint(const vcl::TMessage& m) { return vcl::Point(m.LParamLo(), m.LParamHi()); }

const vcl::TTypeInfo& TypeInfoKindCMY() {
  static const vcl::TTypeInfo t{"TKindCMY",
                                vcl::TTypeKind::tkEnumeration,
                                {{static_cast<std::int64_t>(TKindCMY::Horizontal), "Horizontal"},
                                 {static_cast<std::int64_t>(TKindCMY::Vertical), "Vertical"}}};
  return t;
}

}  // namespace

KvCMY::KvCMY(vcl::TComponent* AOwner) : TGraphicControl(AOwner), textBitmap_(std::make_unique<vcl::TBitmap>()) {
  SetParentColor(false);
  SetBounds(Left(), Top(), 300, 150);
  texts_.fill("0%");
  // Sized for the widest label in the bitmap canvas's own (default) font.
  textBitmap_->SetPixelFormat(vcl::pf24bit);
  vcl::TCanvas* c = textBitmap_->Canvas();
  const int w = c->TextWidth("100 %");
  const int h = c->TextHeight("100 %");
  textBitmap_->SetSize(w, h);
  c->Brush()->SetColor(vcl::clWhite);
  c->FillRect(vcl::Rect(0, 0, w, h));
}

KvCMY::~KvCMY() = default;

void KvCMY::SetCMYKind(TKindCMY Value) {
  if (Value == kind_) return;
  kind_ = Value;
  Refresh();
}

// Each value is 255 minus its channel: 0x0000FF, pure red, gives cyan 0, magenta 255, yellow 255.
// SetComponent would not do here, as it would recompute color_ from half-updated values. All three
// component events fire, even for a value that stayed the same.
void KvCMY::SetColor(vcl::TColor Value) {
  if (Value == color_) return;
  color_ = Value;
  const auto bits = static_cast<std::uint32_t>(Value);
  SetValue(kCyan, 255 - static_cast<int>(bits & 0xFF));
  SetValue(kMagenta, 255 - static_cast<int>((bits >> 8) & 0xFF));
  SetValue(kYellow, 255 - static_cast<int>((bits >> 16) & 0xFF));
  Refresh();
  if (OnColorChange) OnColorChange(this);
  FireComponentEvent(kCyan);
  FireComponentEvent(kMagenta);
  FireComponentEvent(kYellow);
}

// A value out of range is ignored, not clamped. OnColorChange fires before the bar is redrawn, the
// component's own event after.
void KvCMY::SetComponent(Component c, int Value) {
  if (Value == values_[c] || Value < 0 || Value > 255) return;
  SetValue(c, Value);
  ChangeColor();
  PaintBar(c);
  FireComponentEvent(c);
}

void KvCMY::SetValue(Component c, int Value) {
  values_[c] = Value;
  texts_[c] = PercentText(Value);
}

// Three bars and two gaps take 2+1+2+1+2 = 8 units, hence the division. Horizontal at 300 by 150,
// a is 18, the bars start at 0, 54 and 108, and length_ is 290.
void KvCMY::CalculatePosition() {
  const bool horizontal = kind_ == TKindCMY::Horizontal;
  const int a = (horizontal ? Height() : Width()) / 8;
  band_ = a;
  length_ = (horizontal ? Width() : Height()) - 2 * kMargin;
  for (int i = 0; i < 3; ++i) {
    const int from = 3 * i * a;  // bars at 0, 3a and 6a, each 2a across
    rects_[i] = horizontal ? vcl::Rect(kMargin, from, Width() - kMargin, from + 2 * a)
                           : vcl::Rect(from, kMargin, from + 2 * a, Height() - kMargin);
  }
}

// Gives a coordinate, not a length: with length_ 290, 0 maps to 5, 128 to 150 and 255 to 295.
int KvCMY::GetLength(int Value) const { return (Value * length_) / 255 + kMargin; }

int KvCMY::GetPercentage(int Value) {
  // The integer percent plus one half, truncated: the same as the integer percent for
  // every value the components take.
  return static_cast<int>((Value * 100) / 255 + 0.5);
}

void KvCMY::ChangeColor() {
  color_ = (255 - values_[kCyan]) + (255 - values_[kMagenta]) * 256 + (255 - values_[kYellow]) * 65536;
  if (OnColorChange) OnColorChange(this);
}

// All four edges count as inside. WMMOUSEMOVE clamps the pointer to length_ + kMargin, which is
// the bar's far edge, so an exclusive test would lose the drag at the end of the track.
bool KvCMY::PointInRect(const vcl::TRect& R, const vcl::TPoint& P) {
  return P.x >= R.left && P.x <= R.right && P.y >= R.top && P.y <= R.bottom;
}

void KvCMY::Paint() {
  CalculatePosition();
  Canvas()->Pen()->SetColor(vcl::clBlack);
  CyanPaint();
  MagentaPaint();
  YellowPaint();
}

void KvCMY::PaintBar(Component c) {
  // A track of no length (a control of 10 pixels or less along the sliders) or bars of
  // no thickness have nothing to show.
  if (length_ <= 0 || band_ <= 0) return;
  vcl::TCanvas* canvas = Canvas();
  const vcl::TRect& bar = rects_[c];
  const int p = GetLength(values_[c]);
  vcl::TCanvas* text = textBitmap_->Canvas();
  text->SetFont(Font());

  // The filled and the white part overlap by one pixel, sharing their border line.
  if (kind_ == TKindCMY::Horizontal) {
    canvas->Brush()->SetColor(kBarColors[c]);
    canvas->Rectangle(bar.left, bar.top, p, bar.bottom);
    canvas->Brush()->SetColor(vcl::clWhite);
    // Rectangle leaves out its right edge: with p 150 the colour ends at column 149, where the
    // white part starts. At value 0, p is the margin itself and stepping back would draw outside
    // the bar.
    canvas->Rectangle(p == kMargin ? p : p - 1, bar.top, length_ + kMargin, bar.bottom);
  } else {
    // Vertical bars fill from the bottom, so the coordinate is mirrored; at 255, q equals kMargin.
    const int q = Height() - p;
    canvas->Brush()->SetColor(vcl::clWhite);
    canvas->Rectangle(bar.left, bar.top, bar.right, q);
    canvas->Brush()->SetColor(kBarColors[c]);
    canvas->Rectangle(bar.left, q == kMargin ? q : q - 1, bar.right, bar.bottom);
  }

  // The label is drawn black on white in the scratch image and ANDed onto the bar, so
  // only the text's pixels darken it.
  const int bw = textBitmap_->Width();
  const int bh = textBitmap_->Height();
  const vcl::TRect source = vcl::Rect(0, 0, bw, bh);
  text->TextRect(source, 0, 0, texts_[c]);
  canvas->SetCopyMode(vcl::cmSrcAnd);
  const int tw = canvas->TextWidth(texts_[c]);
  int x, y;
  if (kind_ == TKindCMY::Horizontal) {
    x = (length_ - tw) / 2;
    y = bar.top + (2 * band_ - 10) / 2;
  } else {
    x = bar.left + (2 * band_ - tw) / 2;
    y = (length_ - 10) / 2;
  }
  canvas->CopyRect(vcl::Rect(x, y, x + bw, y + bh), text, source);
}

// Reverses GetLength, truncating again: with length_ 290, x 150 gives t 145 and 145 * 255 / 290 =
// 127. A vertical track has 0 at its bottom. The length_ test protects both the division and the
// bounds of clamp.
void KvCMY::MoveBar(Component c, const vcl::TPoint& P) {
  if (!drags_[c] || length_ <= 0) return;
  const bool horizontal = kind_ == TKindCMY::Horizontal;
  const int t = std::clamp((horizontal ? P.x : P.y) - kMargin, 0, length_);
  SetValue(c, ((horizontal ? t : length_ - t) * 255) / length_);
  ChangeColor();
  PaintBar(c);
}

void KvCMY::FireComponentEvent(Component c) {
  const vcl::TNotifyEvent& event = c == kCyan ? OnCyanChange : c == kMagenta ? OnMagentaChange : OnYellowChange;
  if (event) event(this);
}

void KvCMY::Dispatch(vcl::TMessage& Message) {
  switch (Message.Msg) {
    case vcl::WM_MOUSEMOVE:
      WMMOUSEMOVE(Message);
      break;
    case vcl::WM_LBUTTONDOWN:
      WMLBUTTONDOWN(Message);
      break;
    case vcl::WM_LBUTTONUP:
    // Leaving the control ends a drag, so a button released outside does not leave a bar following
    // the mouse.
    case vcl::CM_MOUSELEAVE:
      WMLBUTTONUP(Message);
      break;
    default:
      TGraphicControl::Dispatch(Message);
  }
}

// A press only marks the bar; its value changes with the next mouse move. Clearing the flags first
// keeps at most one bar dragged.
void KvCMY::WMLBUTTONDOWN(vcl::TMessage& Message) {
  const vcl::TPoint p = MessagePoint(Message);
  for (int i = 0; i < 3; ++i) {
    if (!PointInRect(rects_[i], p)) continue;
    drags_ = {};
    drags_[i] = true;
    return;
  }
}

void KvCMY::WMMOUSEMOVE(vcl::TMessage& Message) {
  vcl::TPoint p = MessagePoint(Message);
  int& along = kind_ == TKindCMY::Horizontal ? p.x : p.y;
  // Only the position along the slider is clamped: x 2 becomes 5 and still hits the bar, while
  // straying sideways off it pauses the drag.
  along = std::max(kMargin, std::min(along, length_ + kMargin));
  for (int i = 0; i < 3; ++i) {
    if (!PointInRect(rects_[i], p)) continue;
    const auto c = static_cast<Component>(i);
    MoveBar(c, p);
    FireComponentEvent(c);
    return;
  }
}

void KvCMY::WMLBUTTONUP(vcl::TMessage& Message) {
  (void)Message;
  drags_ = {};
}

const vcl::TMetaClass& KvCMY::MetaClass() {
  using vcl::MakeProp;
  static const vcl::TMetaClass meta(
      "KvCMY", &vcl::TGraphicControl::MetaClass(),
      [](vcl::TComponent* owner) -> vcl::TComponent* { return new KvCMY(owner); },
      {vcl::TControl::InheritedProperty("Align"),
       MakeProp("Kind", TypeInfoKindCMY(), &KvCMY::Kind, &KvCMY::SetCMYKind, std::nullopt),
       MakeProp("Color", vcl::TypeInfoColor(), &KvCMY::Color, &KvCMY::SetColor, std::nullopt),
       vcl::TControl::InheritedProperty("Font"),
       MakeProp("Cyan", vcl::TypeInfoInteger(), &KvCMY::Cyan, &KvCMY::SetCyan, std::nullopt),
       MakeProp("Magenta", vcl::TypeInfoInteger(), &KvCMY::Magenta, &KvCMY::SetMagenta, std::nullopt),
       MakeProp("Yellow", vcl::TypeInfoInteger(), &KvCMY::Yellow, &KvCMY::SetYellow, std::nullopt),
       vcl::MakeEventProp("OnCyanChange", vcl::TypeInfoNotifyEvent(), &KvCMY::OnCyanChange),
       vcl::MakeEventProp("OnMagentaChange", vcl::TypeInfoNotifyEvent(), &KvCMY::OnMagentaChange),
       vcl::MakeEventProp("OnYellowChange", vcl::TypeInfoNotifyEvent(), &KvCMY::OnYellowChange),
       vcl::MakeEventProp("OnColorChange", vcl::TypeInfoNotifyEvent(), &KvCMY::OnColorChange)});
  return meta;
}

namespace kvcmy {
void Register() { vcl::RegisterComponents("Kelvra", {&KvCMY::MetaClass()}); }
}  // namespace kvcmy

namespace {
// The constant exists for its initialiser, which hands over Register during static initialisation.
const bool registered = vcl::AddRegisterProc(&kvcmy::Register);
}  // namespace

}  // namespace kelvra
