#pragma once
// Internal to the library: formula machinery and process-wide element state.
// What number and formula fields share: the text a value is shown as (decimal, or a mixed
// fraction), PaintNumber which draws it, how a field's value text is read as a number,
// and the design look that shows the field's name (N3, F2).
#include <cstdint>

#include "docobject/viewstatus.h"
#include "platform/vcl/astring.h"
#include "platform/vcl/types.h"
#include "platform/win32/gdi.h"

namespace vcl {
class TFont;
}

namespace kelvra {

class KvDocSheet;
class KvDocText;

// The text `value` is shown as.
//   decimal, decimals <= 0  the value truncated toward zero ("%d"): 2.7 shows 2, -0.4 shows 0
//   decimal, decimals >= 1  fixed with that many decimals, rounded (Format "%.nf"; at
//                           most 18 decimals, Format's own limit), the locale's separator
//   fraction                a TFraction with digit limit 10 of |value|: "2 3/4", "1/2",
//                           "-2 3/4", "-1/2"; a whole fraction (denominator 1) shows the
//                           value truncated, as above
// A value outside the 64-bit integer range, infinite or NaN has no whole part to show: it
// shows as FloatToStr gives it ("1E20", "INF", "-INF", "NAN").
vcl::AnsiString NumberText(bool decimal, std::int32_t decimals, double value);

// Draws NumberText(decimal, decimals, value) by PaintText in r (control pixels) with
// `font` (none: the element's), the alignment code and the zoom, on one line.
void PaintNumber(KvDocText* element, win32::HDC dc, vcl::TFont* font, bool decimal, std::int32_t decimals,
                 double value, std::uint8_t alignment, double zoom, const vcl::TRect& r);

// A field's value text as a number: StrToFloat's form (blanks around, an optional sign,
// the locale's decimal separator, an optional exponent), correctly rounded to the nearest
// double. False for a text that is no number, and for one beyond the range of double,
// which no field can show or compute with.
bool ReadValueText(const vcl::WideString& text, double& value);

// A stored value text in a field's look: PaintNumber of its number, or the text itself,
// unformatted, when it is no number. The field's font and alignment.
void PaintValueText(KvDocText& field, win32::HDC dc, const vcl::WideString& text, bool decimal,
                    std::int32_t decimals, double zoom, const vcl::TRect& r);

// The design look of a number or formula field named `name`. While the field is being
// dragged, only its rubber band. Otherwise the design frame (with handles when selected),
// background and frame; then, when the field has a value and names are hidden, its value
// (PaintValue, without its highlight mark), else the name at the top left in the field's
// font; last the highlight mark when set.
void PaintNamedFieldDesign(KvDocText& field, const vcl::AnsiString& name, KvDocSheet* sheet, win32::HDC dc,
                           const TViewStatus& view, bool suppress, bool selected, int viewMode, bool showNames);

}  // namespace kelvra
