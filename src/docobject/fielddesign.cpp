/*
 * Builds a field's design view in layers on one control rectangle, each later layer drawn over the
 * earlier ones. The element supplies its own painting and value, while the frames, label and
 * highlight come from the shared drawing routines. The helpers below convert real coordinates to
 * pixels and measure fonts.
 */
#include "docobject/fielddesign.h"

#include "docobject/docpaint.h"
#include "docobject/gdiscope.h"
#include "docobject/kvdoctext.h"
#include "platform/vcl/font.h"

namespace kelvra {

using namespace win32;

void PaintValueUnhighlighted(KvDocElement& element, KvDocSheet* sheet, HDC dc, const TViewStatus& view,
                             bool suppress, bool selected, int viewMode) {
  const bool highlight = element.Highlight;
  element.Highlight = false;
  element.PaintValue(sheet, dc, view, suppress, selected, viewMode, 0);
  element.Highlight = highlight;
}

void PaintFieldDesign(KvDocElement& element, KvDocSheet* sheet, HDC dc, const TViewStatus& view, bool suppress,
                      bool selected, int viewMode, const DesignLabel* label) {
  if (element.Handle != TrackHandle::None) {
    element.DrawTrack(dc, view);
    return;
  }
  const vcl::TRect r = element.ControlRect(&view);
  if (selected) {
    PaintDesignFrameWithHandles(dc, r);
  } else {
    PaintDesignFrame(dc, r);
  }
  element.Paint(dc, view, 0);
  if (element.HasValue()) {
    PaintValueUnhighlighted(element, sheet, dc, view, suppress, selected, viewMode);
  } else if (label != nullptr) {
    PaintText(label->element, dc, label->font, false, vcl::WideString(label->text), TextAlign::CenterMiddle,
              ZoomOf(view), r);
  }
  // Inversion acts on the pixels already there, so it has to follow all other drawing.
  if (element.Highlight) PaintHighlight(dc, r);
}

// With r.left 10 and r.right 110 the box starts at 13 and is 94 wide. Sizes are subtracted as
// doubles so extreme rectangles cannot overflow an int; a side of 6 or less leaves no box and
// PaintImage draws nothing.
void PaintPictureInside(HDC dc, TKelvraBitmap* image, const vcl::TRect& r) {
  constexpr double kMargin = 3;
  PaintImage(dc, image, ToPixel(r.left + kMargin), ToPixel(r.top + kMargin),
             ToPixel(static_cast<double>(r.right) - r.left - 2 * kMargin),
             ToPixel(static_cast<double>(r.bottom) - r.top - 2 * kMargin));
}

int ToPixel(double v) {
  // The negated test also catches NaN, which becomes 0.
  if (!(v > -2147483648.0)) return v != v ? 0 : -2147483647 - 1;
  if (v >= 2147483647.0) return 2147483647;
  return static_cast<int>(v);
}

int FontTextHeight(HDC dc, vcl::TFont& font) {
  const gdiscope::ScopedSelect use(dc, font.Handle());
  if (!use.selected()) return 0;
  TEXTMETRICW tm{};
  return GetTextMetricsW(dc, &tm) ? tm.tmHeight : 0;
}

}  // namespace kelvra
