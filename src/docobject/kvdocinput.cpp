/*
 * Implements a compound field: a caption and one inner element, side by side or one above the
 * other, separated by a line at Split. Painting, loading and saving handle the input's own part
 * and pass the rest on to the inner element, whose rectangle is relative to the input. A mouse
 * drag works on TrackSplit or the tracked rectangle, and the end of the track commits it and lays
 * the inner element out again. The inner element points back at the input and can inherit its
 * font, so font changes are forwarded to it. An input without an inner element can be painted but
 * not saved.
 */
#include "docobject/kvdocinput.h"

#include <algorithm>
#include <utility>

#include "docobject/docpaint.h"
#include "docobject/docstream.h"
#include "docobject/fielddesign.h"
#include "docobject/gdiscope.h"
#include "docobject/kvdoccolorchip.h"
#include "docobject/kvdoccombobox.h"
#include "docobject/kvdocdate.h"
#include "docobject/kvdocedit.h"
#include "docobject/kvdocformula.h"
#include "docobject/kvdocimage.h"
#include "docobject/kvdocnumber.h"
#include "docobject/recordio.h"

namespace kelvra {

using namespace win32;
using gdiscope::GdiObject;
using gdiscope::ScopedRop2;
using gdiscope::ScopedSelect;

namespace {

// What CaptionMode asks for the caption over an inner image field's picture.
constexpr std::uint8_t kCaptionOverPicture = 2;

// The caption's size in control pixels: Split at the zoom, truncated, or with no split
// the whole extent of the element across the split.
int CaptionExtent(std::int32_t split, double z, int whole) { return split != 0 ? ToPixel(split * z) : whole; }

// Reads left, top, right, bottom, the order SaveToFile writes them in. r is assigned only after
// all four reads succeed.
bool ReadRect(StreamReader& in, vcl::TRect& r) {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  if (!in.Int32(left) || !in.Int32(top) || !in.Int32(right) || !in.Int32(bottom)) return false;
  r = vcl::TRect(left, top, right, bottom);
  return true;
}

}  // namespace

// The kinds accepted here must stay the same as the cases of MakeInner; a kind SetInner took but
// MakeInner lacked could be saved and then not loaded. Input itself is not among them, so inputs
// do not nest.
bool KvDocInput::IsInnerKind(std::uint8_t kind) {
  switch (kind) {
    case ElementKind::ColorChip:
    case ElementKind::Number:
    case ElementKind::Formula:
    case ElementKind::Date:
    case ElementKind::Edit:
    case ElementKind::Image:
    case ElementKind::ComboBox: return true;
    default: return false;
  }
}

KvDocInput::KvDocInput(KvDocObject* owner, std::uint8_t alignment, const vcl::TRect& rect, std::uint8_t orientation,
                       vcl::TColor lineColor, std::uint8_t captionMode, std::int32_t split)
    : KvDocText(owner, ElementKind::Input, alignment, rect.left, rect.top, rect.right, rect.bottom),
      Orientation(orientation),
      LineColor(lineColor),
      CaptionMode(captionMode),
      Split(split) {}

// The inner element goes first: it points at this input and may point at its font.
KvDocInput::~KvDocInput() { inner_.reset(); }

bool KvDocInput::SetInner(std::unique_ptr<KvDocElement> inner) {
  // A refused element is destroyed with the parameter, and the current inner element stays. A null
  // pointer is accepted and removes the current one.
  if (inner && !IsInnerKind(inner->Kind)) return false;
  if (inner) {
    inner->Owner = this;
    // A text element that inherits a font inherits the input's from now on.
    auto* text = dynamic_cast<KvDocText*>(inner.get());
    if (text != nullptr && !text->OwnFont()) text->OwnerFontReplaced(text->Font(), Font());
  }
  inner_ = std::move(inner);
  return true;
}

void KvDocInput::FontReplaced(vcl::TFont* old, vcl::TFont* replacement) {
  // The cast of a null inner_ gives null, so an input without an inner element needs no test of
  // its own.
  if (auto* text = dynamic_cast<KvDocText*>(inner_.get())) text->OwnerFontReplaced(old, replacement);
}

std::unique_ptr<KvDocElement> KvDocInput::MakeInner(std::uint8_t kind, const vcl::TRect& r) {
  // A new text element names its owner's font "Tahoma"; the input's own font keeps the
  // face it was stored with.
  const vcl::AnsiString face = Font()->Name();
  std::unique_ptr<KvDocElement> inner;
  switch (kind) {
    case ElementKind::ColorChip:
      inner = std::make_unique<KvDocColorChip>(this, 0, vcl::clWhite, vcl::WideString(), r.left, r.top, r.right,
                                               r.bottom);
      break;
    case ElementKind::Number:
      inner = std::make_unique<KvDocNumber>(this, TextAlign::RightMiddle, r, 0, false, vcl::WideString());
      break;
    case ElementKind::Formula:
      inner = std::make_unique<KvDocFormula>(this, TextAlign::RightMiddle, r, 0, false, vcl::WideString(),
                                             vcl::WideString());
      break;
    case ElementKind::Date: inner = std::make_unique<KvDocDate>(this, TextAlign::CenterMiddle, r, vcl::WideString()); break;
    case ElementKind::Edit:
      inner = std::make_unique<KvDocEdit>(this, TextAlign::CenterMiddle, vcl::WideString(), r.left, r.top, r.right,
                                          r.bottom);
      break;
    case ElementKind::Image: inner = std::make_unique<KvDocImage>(this, TextAlign::LeftTop, r, vcl::WideString()); break;
    case ElementKind::ComboBox:
      inner = std::make_unique<KvDocComboBox>(this, TextAlign::CenterMiddle, vcl::WideString(), r.left, r.top,
                                              r.right, r.bottom);
      break;
    // The kind can come straight from a file, so an unknown one gives no element and makes
    // LoadFromFile fail.
    default: return nullptr;
  }
  if (OwnFont()) Font()->SetName(face);
  return inner;
}

// ---- Painting ---------------------------------------------------------------------------

void KvDocInput::PaintOutlineAndCaption(HDC dc, const TViewStatus& view) {
  const vcl::TRect r = ControlRect(&view);
  const double z = ZoomOf(view);
  {
    // The pen is declared before its selection, so at the end of the block it is deselected first
    // and deleted after. When it cannot be selected, the outline, the split line and the caption
    // are left out together.
    const GdiObject pen(CreatePen(PS_SOLID, ToPixel(z), vcl::ColorToRGB(LineColor)));
    const ScopedSelect usePen(dc, pen.get());
    const ScopedSelect useBrush(dc, GetStockObject(NULL_BRUSH));
    if (usePen.selected()) {
      // Rectangle leaves out its right and bottom edges; the + 1 puts the outline on r.right and
      // r.bottom themselves.
      Rectangle(dc, r.left, r.top, r.right + 1, r.bottom + 1);
      // Split 40 at zoom 1.5 gives 60, so with r.top 100 a horizontal split line lies at y 160 and
      // the caption fills 100 to 160. With Split 0 the line falls on the far edge and the caption
      // has the whole element.
      const int s = CaptionExtent(Split, z, Horizontal() ? ToPixel(static_cast<double>(r.bottom) - r.top)
                                                         : ToPixel(static_cast<double>(r.right) - r.left));
      const int y = ToPixel(static_cast<double>(r.top) + s), x = ToPixel(static_cast<double>(r.left) + s);
      if (Horizontal()) {
        MoveToEx(dc, r.left, y, nullptr);
        LineTo(dc, r.right, y);
      } else {
        MoveToEx(dc, x, r.top, nullptr);
        LineTo(dc, x, r.bottom);
      }
      if (!Caption.IsEmpty()) {
        const vcl::TRect area =
            Horizontal() ? vcl::TRect(r.left, r.top, r.right, y) : vcl::TRect(r.left, r.top, x, r.bottom);
        PaintText(this, dc, nullptr, false, Caption, Alignment, z, area);
      }
    }
  }
  PaintBackgroundAndFrame(*this, dc, false, z, r);
}

void KvDocInput::Paint(HDC dc, const TViewStatus& view, int) {
  PaintOutlineAndCaption(dc, view);
  if (inner_) inner_->Paint(dc, view, 0);
}

void KvDocInput::DesignPaint(KvDocSheet* sheet, HDC dc, const TViewStatus& view, bool suppress, bool selected,
                             int viewMode, bool showNames) {
  const vcl::TRect r = ControlRect(&view);
  if (selected) {
    PaintDesignFrameWithHandles(dc, r);
    // The ninth handle sits on the split line as drawn at this zoom.
    const int s = ToPixel(Split * ZoomOf(view));
    // The sums are made in 64 bits because two large coordinates can overflow an int before the
    // halving.
    const int mx = static_cast<int>((std::int64_t{r.left} + r.right) / 2);
    const int my = static_cast<int>((std::int64_t{r.top} + r.bottom) / 2);
    const POINT p = Horizontal() ? POINT{mx, ToPixel(static_cast<double>(r.top) + s)}
                                 : POINT{ToPixel(static_cast<double>(r.left) + s), my};
    const GdiObject pen(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    const ScopedSelect usePen(dc, pen.get());
    const ScopedSelect useBrush(dc, GetStockObject(NULL_BRUSH));
    // Covers the split point and two pixels on each side, a 5 x 5 square, as the right and bottom
    // edges are left out.
    if (usePen.selected()) Rectangle(dc, p.x - 2, p.y - 2, p.x + 3, p.y + 3);
  } else {
    PaintDesignFrame(dc, r);
  }
  if (inner_) inner_->DesignPaint(sheet, dc, view, suppress, selected, viewMode, showNames);
  PaintOutlineAndCaption(dc, view);
  if (HasValue()) PaintValue(sheet, dc, view, suppress, selected, viewMode, 0);
}

void KvDocInput::PaintValue(KvDocSheet* sheet, HDC dc, const TViewStatus& view, bool suppress, bool selected,
                            int viewMode, int hideSuppressible) {
  if (!inner_) return;
  inner_->PaintValue(sheet, dc, view, suppress, selected, viewMode, hideSuppressible);
  // An inner picture covers what Paint drew beneath it, so in this mode the caption is drawn again
  // after the picture. Other inner kinds, and an image field without a picture, need no second
  // pass.
  if (inner_->Kind != ElementKind::Image || !inner_->HasValue() || CaptionMode != kCaptionOverPicture) return;
  if (Caption.IsEmpty()) return;
  const vcl::TRect r = ControlRect(&view);
  // Here the split is scaled in whole numbers, Split x ZoomNum div ZoomDen.
  const int e = Split != 0 ? viewmap::Scale(Split, view.ZoomNum, view.ZoomDen)
                           : ToPixel(Horizontal() ? static_cast<double>(r.bottom) - r.top
                                                  : static_cast<double>(r.right) - r.left);
  const vcl::TRect area = Horizontal() ? vcl::TRect(r.left, r.top, r.right, ToPixel(static_cast<double>(r.top) + e))
                                       : vcl::TRect(r.left, r.top, ToPixel(static_cast<double>(r.left) + e), r.bottom);
  PaintText(this, dc, nullptr, false, Caption, Alignment, ZoomOf(view), area);
}

// Draws the split at TrackSplit, the position being dragged, not at the committed Split. R2_NOT
// inverts the pixels, so drawing the same line a second time removes it.
void KvDocInput::DrawTrack(HDC dc, const TViewStatus& view) {
  KvDocElement::DrawTrack(dc, view);
  const GdiObject pen(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
  const ScopedSelect usePen(dc, pen.get());
  const ScopedRop2 invert(dc, R2_NOT);
  if (!usePen.selected()) return;
  if (Horizontal()) {
    const int y = DocToControlY(view, TrackTop + TrackSplit);
    MoveToEx(dc, DocToControlX(view, TrackLeft), y, nullptr);
    LineTo(dc, DocToControlX(view, TrackRight), y);
  } else {
    const int x = DocToControlX(view, TrackLeft + TrackSplit);
    MoveToEx(dc, x, DocToControlY(view, TrackTop), nullptr);
    LineTo(dc, x, DocToControlY(view, TrackBottom));
  }
}

// ---- Picking and tracking ---------------------------------------------------------------

bool KvDocInput::HitTest(std::int32_t x, std::int32_t y) {
  if (!KvDocElement::HitTest(x, y)) return false;
  // InCaption is set only on a hit; after a miss it keeps its former value. The bound is
  // exclusive: with Top 100 and Split 40, y 139 is in the caption and 140 is not. Differences are
  // taken in 64 bits so that distant coordinates do not overflow.
  InCaption = Horizontal() ? std::int64_t{y} - Top < Split : std::int64_t{x} - Left < Split;
  return true;
}

std::uint8_t KvDocInput::HandleAt(std::int32_t x, std::int32_t y) {
  // The split handle is tested before the base class's handles and so wins where they overlap.
  // With Left 10, Right 110, Top 20 and a horizontal Split of 30 its centre is (60, 50), and it
  // takes x 58 to 62 and y 48 to 52.
  const std::int64_t sx = Horizontal() ? (std::int64_t{Left} + Right) / 2 : std::int64_t{Left} + Split;
  const std::int64_t sy = Horizontal() ? std::int64_t{Top} + Split : (std::int64_t{Top} + Bottom) / 2;
  auto near = [](std::int64_t v, std::int64_t at) { return at - 2 <= v && v < at + 3; };
  if (near(x, sx) && near(y, sy)) return Horizontal() ? SplitHandle::UpDown : SplitHandle::Across;
  return KvDocElement::HandleAt(x, y);
}

void KvDocInput::MoveHandle(std::int32_t x, std::int32_t y) {
  switch (Handle) {
    // The pointer is held within the element, so the split stays between 0 and its width. With
    // Left 10 and Right 110, x 5 gives 0, x 70 gives 60 and x 200 gives 100. Split itself does not
    // change until EndTrack.
    case SplitHandle::Across: TrackSplit = x < Left ? 0 : static_cast<std::int32_t>(std::int64_t{std::min(x, Right)} - Left); break;
    case SplitHandle::UpDown: TrackSplit = y < Top ? 0 : static_cast<std::int32_t>(std::int64_t{std::min(y, Bottom)} - Top); break;
    default: KvDocElement::MoveHandle(x, y); break;
  }
}

void KvDocInput::BeginTrack(vcl::TShiftState shift, std::int32_t x, std::int32_t y) {
  // Starting from the current split lets DrawTrack show it while another handle is dragged, and
  // makes a split drag without movement end where it began.
  TrackSplit = Split;
  KvDocElement::BeginTrack(shift, x, y);
}

void KvDocInput::EndTrack() {
  // A split drag commits only the split and bypasses the base class; other drags are the base
  // class's to commit. Both then go on to the inner layout, which depends on the split and on the
  // size.
  if (Handle == SplitHandle::Across || Handle == SplitHandle::UpDown) {
    Split = TrackSplit;
  } else {
    KvDocElement::EndTrack();
  }
  if (!inner_) return;
  const auto width = static_cast<std::int32_t>(std::int64_t{Right} - Left);
  const auto height = static_cast<std::int32_t>(std::int64_t{Bottom} - Top);
  // The inner element takes what the caption leaves, in coordinates relative to the input's
  // corner, so its right and bottom are simply the width and height. For a 200 x 80 input with
  // Split 60, Orientation 0 gives (60, 0, 200, 80) and any other gives (0, 60, 200, 80).
  inner_->Left = Orientation != 0 ? 0 : Split;
  inner_->Top = Orientation != 0 ? Split : 0;
  inner_->Right = width;
  inner_->Bottom = height;
}

// ---- Stream record ----------------------------------------------------------------------

bool KvDocInput::LoadFromFile(HANDLE file, std::int32_t version) {
  ReadVersion = version;
  // The old inner element goes before anything is read, so a failed load leaves the input without
  // one, and SaveToFile then refuses it.
  inner_.reset();
  if (!KvDocText::LoadFromFile(file, version)) return false;
  StreamReader in(file);
  vcl::WideString caption;  // an empty stored text gives an empty caption
  if (!in.Int32(LineColor) || !in.Byte(Orientation) || !in.Text(caption)) return false;
  Caption = std::move(caption);
  std::uint8_t kind = 0;
  vcl::TRect rect;
  if (!in.Int32(Split) || !in.Byte(CaptionMode) || !in.Byte(kind) || !ReadRect(in, rect)) return false;
  // Kind and rectangle precede the inner record because the element must exist before it can read
  // its own part. It becomes the input's only once it is read completely.
  std::unique_ptr<KvDocElement> inner = MakeInner(kind, rect);
  if (!inner || !inner->LoadFromFile(file, version)) return false;
  inner_ = std::move(inner);
  return true;
}

bool KvDocInput::SaveToFile(HANDLE file) {
  // The inner element is tested first, so an input without one writes nothing. After that the
  // chain stops at the first failed write, with the items before it already in the file.
  if (!inner_ || !KvDocText::SaveToFile(file)) return false;
  StreamWriter out(file);
  return out.Int32(LineColor) && out.Byte(Orientation) && out.Text(Caption) && out.Int32(Split) &&
         out.Byte(CaptionMode) && out.Byte(inner_->Kind) && out.Int32(inner_->Left) && out.Int32(inner_->Top) &&
         out.Int32(inner_->Right) && out.Int32(inner_->Bottom) && inner_->SaveToFile(file);
}

}  // namespace kelvra
