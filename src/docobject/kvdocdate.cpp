/*
 * Paints and streams a field that shows a date kept as plain text; nothing here parses or checks
 * it. Loading and saving run the KvDocText part first, then the value, UserText and the host
 * numbers in the same order. Painting reads the value straight from its cell.
 */
#include "docobject/kvdocdate.h"

#include <utility>

#include "docobject/docpaint.h"
#include "docobject/docstream.h"
#include "docobject/fielddesign.h"
#include "docobject/recordio.h"

namespace kelvra {

using namespace win32;

namespace {

// The first version whose records carry HostData2.
constexpr std::int32_t kHostData2Version = 8;

}  // namespace

KvDocDate::KvDocDate(KvDocObject* owner, std::uint8_t alignment, const vcl::TRect& rect,
                     const vcl::WideString& userText)
    : KvDocText(owner, ElementKind::Date, alignment, rect.left, rect.top, rect.right, rect.bottom),
      UserText(userText) {}

void KvDocDate::Paint(HDC dc, const TViewStatus& view, int fixedDashes) {
  PaintBackgroundAndFrame(*this, dc, fixedDashes != 0, ZoomOf(view), ControlRect(&view));
}

void KvDocDate::DesignPaint(KvDocSheet* sheet, HDC dc, const TViewStatus& view, bool suppress, bool selected,
                            int viewMode, bool) {
  const DesignLabel label{this, Font(), u"Date"};
  PaintFieldDesign(*this, sheet, dc, view, suppress, selected, viewMode, &label);
}

void KvDocDate::PaintValue(KvDocSheet*, HDC dc, const TViewStatus& view, bool, bool, int, int) {
  const vcl::TRect r = ControlRect(&view);
  const vcl::WideString& value = ValueCell.Get();
  // The text is centred both ways whatever the field's Alignment, and the argument for hiding
  // suppressible values is not used.
  if (!value.IsEmpty()) PaintText(this, dc, Font(), false, value, TextAlign::CenterMiddle, ZoomOf(view), r);
  if (Highlight) PaintHighlight(dc, r);
}

bool KvDocDate::LoadFromFile(HANDLE file, std::int32_t version) {
  ReadVersion = version;
  if (!KvDocText::LoadFromFile(file, version)) return false;
  StreamReader in(file);
  vcl::WideString value;  // a stored empty text empties the field's
  if (!in.Text(value)) return false;
  // Stored before the rest is read, so a later failure returns false with the new value already in
  // place.
  SetValue(value);
  vcl::WideString userText;
  if (!in.Text(userText)) return false;
  UserText = std::move(userText);
  if (!in.Int32(HostData1)) return false;
  // A version 7 record ends after HostData1. Reading on would take four bytes of whatever follows,
  // so HostData2 keeps its earlier value.
  if (version >= kHostData2Version && !in.Int32(HostData2)) return false;
  return true;
}

bool KvDocDate::SaveToFile(HANDLE file) {
  if (!KvDocText::SaveToFile(file)) return false;
  StreamWriter out(file);
  // HostData2 is written unconditionally, so the record has to be read back as version 8 or above.
  return out.Text(GetValue()) && out.Text(UserText) && out.Int32(HostData1) && out.Int32(HostData2);
}

bool KvDocDate::CopyFrom(KvDocDate& source) {
  CopyTextPart(source);
  SetValue(source.GetValue());
  UserText = source.UserText;
  HostData1 = source.HostData1;
  HostData2 = source.HostData2;
  return true;
}

}  // namespace kelvra
