/*
 * Turns numbers into display text and paints them, either as decimals or as mixed fractions.
 * PaintValueText parses a stored text and sends it through PaintNumber and NumberText, or paints
 * it as it stands when it does not parse. PaintNamedFieldDesign builds the design look in layers
 * and picks between a field's value and its name.
 */
#include "docobject/numberfield.h"

#include "docobject/docpaint.h"
#include "docobject/fielddesign.h"
#include "docobject/kvdoctext.h"
#include "platform/vcl/sysutils.h"
#include "utils/kvutils.h"

namespace kelvra {

namespace {

// The digit limit of the fractions fields show.
constexpr std::int32_t kFractionDigits = 10;

// The value truncated toward zero, when it has a 64-bit whole part.
vcl::AnsiString WholeText(double value) {
  // The range is tested before the cast because converting an out-of-range double is undefined.
  // The lower bound fits in 64 bits but 2 to the 63rd does not, hence >= against <. NaN fails both
  // comparisons and falls through to FloatToStr.
  if (value >= -0x1p63 && value < 0x1p63) return vcl::Format("%d", static_cast<std::int64_t>(value));
  return vcl::FloatToStr(value);
}

vcl::AnsiString FractionText(double value) {
  TFraction fraction(kFractionDigits);
  fraction.Value(value);
  const std::int32_t n = fraction.Numerator;
  const std::int32_t d = fraction.Denominator;
  if (d == 1) return WholeText(value);
  // The sign is taken from value, not from the whole part, which would lose it when that is 0. For
  // -2.75, 11/4 splits into whole 2 and rest 3, giving "-2 3/4"; -0.5 gives "-1/2".
  const std::int32_t whole = n / d;
  const std::int32_t rest = n - whole * d;
  if (value >= 0) return whole != 0 ? vcl::Format("%d %d/%d", whole, rest, d) : vcl::Format("%d/%d", rest, d);
  return whole != 0 ? vcl::Format("-%d %d/%d", whole, rest, d) : vcl::Format("-%d/%d", rest, d);
}

}  // namespace

vcl::AnsiString NumberText(bool decimal, std::int32_t decimals, double value) {
  if (!decimal) return FractionText(value);
  // Without decimals the value is cut, not rounded: 2.96 shows as 2 here, but as 3.0 with one
  // decimal.
  if (decimals <= 0) return WholeText(value);
  // What Format("%.nf") does with the value, without building the format and reading it
  // back on every paint.
  return vcl::FloatToStrF(value, vcl::ffFixed, 18, decimals);
}

void PaintNumber(KvDocText* element, win32::HDC dc, vcl::TFont* font, bool decimal, std::int32_t decimals,
                 double value, std::uint8_t alignment, double zoom, const vcl::TRect& r) {
  PaintText(element, dc, font, false, vcl::WideString(NumberText(decimal, decimals, value)), alignment, zoom, r);
}

bool ReadValueText(const vcl::WideString& text, double& value) {
  return vcl::TryStrToFloat(vcl::AnsiString(text), value);
}

void PaintValueText(KvDocText& field, win32::HDC dc, const vcl::WideString& text, bool decimal,
                    std::int32_t decimals, double zoom, const vcl::TRect& r) {
  double value = 0;
  if (ReadValueText(text, value)) {
    PaintNumber(&field, dc, field.Font(), decimal, decimals, value, field.Alignment, zoom, r);
  } else {
    PaintText(&field, dc, field.Font(), false, text, field.Alignment, zoom, r);
  }
}

void PaintNamedFieldDesign(KvDocText& field, const vcl::AnsiString& name, KvDocSheet* sheet, win32::HDC dc,
                           const TViewStatus& view, bool suppress, bool selected, int viewMode, bool showNames) {
  if (field.Handle != TrackHandle::None) {
    field.DrawTrack(dc, view);
    return;
  }
  const vcl::TRect r = field.ControlRect(&view);
  if (selected) {
    PaintDesignFrameWithHandles(dc, r);
  } else {
    PaintDesignFrame(dc, r);
  }
  const double zoom = ZoomOf(view);
  // Painted before the value or name, which would otherwise be covered by the background.
  PaintBackgroundAndFrame(field, dc, false, zoom, r);
  // The value shows without its highlight mark; the mark is drawn once, below.
  if (field.HasValue() && !showNames) {
    PaintValueUnhighlighted(field, sheet, dc, view, suppress, selected, viewMode);
  } else {
    PaintText(&field, dc, field.Font(), false, vcl::WideString(name), TextAlign::LeftTop, zoom, r);
  }
  if (field.Highlight) PaintHighlight(dc, r);
}

}  // namespace kelvra
