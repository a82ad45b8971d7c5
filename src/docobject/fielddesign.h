#pragma once
// Internal to docobject/: the design-time look the picture and text fields share, and the
// text height of a font as a device context measures it.
//
// Design look: while the element is being dragged, only its rubber band. Otherwise the
// dashed design frame (with the eight handles when selected), the element's run-mode
// Paint with fixed dashes off, then its value when it has one (drawn with Highlight
// cleared, so the value never shows the highlight mark at design time) or else its label,
// and last the highlight mark when Highlight is set.
#include "docobject/kvdocelement.h"
#include "platform/vcl/astring.h"

namespace vcl {
class TFont;
}

namespace kelvra {

class KvDocText;

// The word an empty field shows at design time: centred (alignment 4), single line, at
// the view's zoom, in `font` (none: the element's font).
struct DesignLabel {
  KvDocText* element;
  vcl::TFont* font;
  const char16_t* text;
};

// `label` none: an empty field shows nothing but its frames.
void PaintFieldDesign(KvDocElement& element, KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view,
                      bool suppress, bool selected, int viewMode, const DesignLabel* label);

// PaintValue with the element's Highlight cleared for the call and given back after it.
void PaintValueUnhighlighted(KvDocElement& element, KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view,
                             bool suppress, bool selected, int viewMode);

class TKelvraBitmap;

// PaintImage into r less 3 pixels on every side, at any zoom (the sheaf and text images).
void PaintPictureInside(win32::HDC dc, TKelvraBitmap* image, const vcl::TRect& r);

// A pixel coordinate or size from a real, truncated towards zero and held to the range of
// an int: stored rectangles and values can be anything, drawing needs an int.
int ToPixel(double v);

// The height (tmHeight) of `font` at its current size, selected into `dc` for the
// measurement; 0 when the font cannot be measured.
int FontTextHeight(win32::HDC dc, vcl::TFont& font);

}  // namespace kelvra
