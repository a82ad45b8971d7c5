/*
 * Paints a number field and moves it between files, memory images and other fields. The value
 * stays text throughout; PaintValueText does the number formatting at paint time. Loads and copies
 * write that text through ValueCell, so each field sharing the cell changes with them. File
 * records vary with the format version, while memory images have one layout and leave out
 * HostData1 and HostData2.
 */
#include "docobject/kvdocnumber.h"

#include <cstring>
#include <utility>

#include "docobject/docpaint.h"
#include "docobject/docstream.h"
#include "docobject/kvdochost.h"
#include "docobject/numberfield.h"
#include "docobject/recordio.h"
#include "docobject/serialcounters.h"
#include "platform/vcl/sysutils.h"

namespace kelvra {

using namespace win32;

namespace {

// The first versions whose records carry HostData1 and HostData2.
constexpr std::int32_t kHostData1Version = 6;
constexpr std::int32_t kHostData2Version = 8;
// The bytes BufferSize counts after the items SaveToBuffer writes.
constexpr int kBufferTail = 4;

}  // namespace

// Construction takes a number from the counter even when a load or a copy with copySerial replaces
// it afterwards.
KvDocNumber::KvDocNumber(KvDocObject* owner, std::uint8_t alignment, const vcl::TRect& rect, std::int32_t decimals,
                         bool suppressible, const vcl::WideString& userText)
    : KvDocText(owner, ElementKind::Number, alignment, rect.left, rect.top, rect.right, rect.bottom),
      Serial(NextSerial(NumberSerialCounter, &KvDocSheet::NumberCounter, owner)),
      Decimals(decimals),
      Suppressible(suppressible),
      UserText(userText) {}

void KvDocNumber::Paint(HDC dc, const TViewStatus& view, int fixedDashes) {
  PaintBackgroundAndFrame(*this, dc, fixedDashes != 0, ZoomOf(view), ControlRect(&view));
}

void KvDocNumber::DesignPaint(KvDocSheet* sheet, HDC dc, const TViewStatus& view, bool suppress, bool selected,
                              int viewMode, bool showNames) {
  PaintNamedFieldDesign(*this, vcl::Format("N%d", Serial), sheet, dc, view, suppress, selected, viewMode, showNames);
}

void KvDocNumber::PaintValue(KvDocSheet*, HDC dc, const TViewStatus& view, bool suppress, bool, int, int) {
  const vcl::TRect r = ControlRect(&view);
  // Suppression skips just the value; the highlight below is still drawn.
  if (!(suppress && Suppressible)) {
    const vcl::WideString& value = ValueCell.Get();
    if (!value.IsEmpty()) PaintValueText(*this, dc, value, Decimal, Decimals, ZoomOf(view), r);
  }
  if (Highlight) PaintHighlight(dc, r);
}

bool KvDocNumber::LoadFromFile(HANDLE file, std::int32_t version) {
  // Recorded before anything is read, so it changes even when the load fails.
  ReadVersion = version;
  if (!KvDocText::LoadFromFile(file, version)) return false;
  StreamReader in(file);
  if (!in.Int32(Serial) || !in.Int32(Decimals) || !in.Bool(Suppressible) || !in.Bool(Decimal)) return false;
  vcl::WideString userText;  // a stored empty text empties the field's
  if (!in.Text(userText)) return false;
  UserText = std::move(userText);
  vcl::WideString value;
  if (!in.Text(value)) return false;
  SetValue(value);
  // Older records end sooner: version 7 supplies HostData1 and leaves HostData2 as it was, since
  // reading on would consume bytes of whatever follows.
  if (version >= kHostData1Version && !in.Int32(HostData1)) return false;
  if (version >= kHostData2Version && !in.Int32(HostData2)) return false;
  return true;
}

bool KvDocNumber::SaveToFile(HANDLE file) {
  if (!KvDocText::SaveToFile(file)) return false;
  StreamWriter out(file);
  // Both host numbers are written whatever version was loaded, so the record must be read back as
  // version 8 or later; read as 7, its last 4 bytes would be left over.
  return out.Int32(Serial) && out.Int32(Decimals) && out.Bool(Suppressible) && out.Bool(Decimal) &&
         out.Text(UserText) && out.Text(GetValue()) && out.Int32(HostData1) && out.Int32(HostData2);
}

int KvDocNumber::BufferSize() {
  // The 10 is two 4-byte integers plus two 1-byte flags.
  return KvDocText::BufferSize() + 10 + kBufferTail + TextSize(UserText) + TextSize(ValueCell.Get());
}

std::uint8_t* KvDocNumber::SaveToBuffer(std::uint8_t* buffer) {
  MemoryWriter out(KvDocText::SaveToBuffer(buffer));
  out.Int32(Serial);
  out.Int32(Decimals);
  out.Bool(Suppressible);
  out.Bool(Decimal);
  out.Text(UserText);
  out.Text(ValueCell.Get());
  // The returned position lies before these zeros, so a following writer overwrites them, but the
  // buffer must have room for them.
  std::memset(out.pos(), 0, kBufferTail);
  return out.pos();
}

const std::uint8_t* KvDocNumber::LoadFromBuffer(const std::uint8_t* buffer) {
  MemoryReader in(KvDocText::LoadFromBuffer(buffer));
  Serial = in.Int32();
  Decimals = in.Int32();
  Suppressible = in.Bool();
  Decimal = in.Bool();
  vcl::WideString userText;  // a stored empty text empties the field's
  in.Text(userText);
  UserText = std::move(userText);
  vcl::WideString value;
  in.Text(value);
  SetValue(value);
  return in.pos();
}

bool KvDocNumber::CopyFrom(KvDocNumber& source, bool copySerial) {
  CopyTextPart(source);
  if (copySerial) Serial = source.Serial;
  Decimals = source.Decimals;
  Suppressible = source.Suppressible;
  Decimal = source.Decimal;
  UserText = source.UserText;
  // The text goes into this field's own cell; the copy does not join the source's cell.
  SetValue(source.GetValue());
  HostData1 = source.HostData1;
  HostData2 = source.HostData2;
  return true;
}

}  // namespace kelvra
