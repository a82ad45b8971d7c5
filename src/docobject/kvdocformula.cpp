/*
 * Evaluates a field's formula while painting it and keeps the rounded result as text in the value
 * cell, which is what gets stored and copied. Painting compares each new result with the last one
 * it wrote and rewrites the cell when something differs. A field without a formula shows the text
 * already in its cell. The file record and the memory image both follow the text part's data, but
 * they hold different sets of fields, so each has its own reader, writer and order.
 */
#include "docobject/kvdocformula.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "docobject/docpaint.h"
#include "docobject/docstream.h"
#include "docobject/formulaeval.h"
#include "docobject/kvdochost.h"
#include "docobject/numberfield.h"
#include "docobject/recordio.h"
#include "docobject/serialcounters.h"
#include "platform/vcl/sysutils.h"
#include "platform/win32/codepage.h"

namespace kelvra {

using namespace win32;

namespace {

// The first versions whose records carry HostData1, FormulaFlag and HostData2.
constexpr std::int32_t kHostData1Version = 6;
constexpr std::int32_t kFormulaFlagVersion = 7;
constexpr std::int32_t kHostData2Version = 8;

// "0" for no decimals, else "0." and that many zeros.
vcl::AnsiString RoundingPattern(std::int32_t decimals) {
  // Two decimals give "0.00". The clamp bounds the string for a count read from a record, and a
  // negative count leaves "0." with no zeros after it.
  if (decimals == 0) return vcl::AnsiString("0");
  const std::int32_t zeros = std::clamp(decimals, 0, KvDocFormula::kMaxRoundingDecimals);
  return vcl::AnsiString("0." + std::string(static_cast<std::size_t>(zeros), '0'));
}

// A negative number that rounded to zero ("-0.00") loses its sign.
vcl::AnsiString WithoutNegativeZero(const vcl::AnsiString& text) {
  const std::string_view s = text.view();
  // Looking for a digit from 1 to 9 works with whatever decimal separator the text uses: "-0.00"
  // has none and becomes "0.00", while "-0.01" keeps its sign.
  if (s.empty() || s[0] != '-' || s.find_first_of("123456789") != std::string_view::npos) return text;
  return vcl::AnsiString(std::string(s.substr(1)));
}

}  // namespace

KvDocFormula::KvDocFormula(KvDocObject* owner, std::uint8_t alignment, const vcl::TRect& rect,
                           std::int32_t decimals, bool suppressible, const vcl::WideString& userText,
                           const vcl::WideString& formula)
    : KvDocText(owner, ElementKind::Formula, alignment, rect.left, rect.top, rect.right, rect.bottom),
      Serial(NextSerial(FormulaSerialCounter, &KvDocSheet::FormulaCounter, owner)),
      Decimals(decimals),
      Suppressible(suppressible),
      Formula(formula),
      UserText(userText) {}

void KvDocFormula::Paint(HDC dc, const TViewStatus& view, int fixedDashes) {
  PaintBackgroundAndFrame(*this, dc, fixedDashes != 0, ZoomOf(view), ControlRect(&view));
}

void KvDocFormula::DesignPaint(KvDocSheet* sheet, HDC dc, const TViewStatus& view, bool suppress, bool selected,
                               int viewMode, bool showNames) {
  PaintNamedFieldDesign(*this, vcl::Format("F%d", Serial), sheet, dc, view, suppress, selected, viewMode, showNames);
}

void KvDocFormula::PaintValue(KvDocSheet* sheet, HDC dc, const TViewStatus& view, bool suppress, bool, int, int) {
  const vcl::TRect r = ControlRect(&view);
  // When suppressed, the formula is not evaluated either, so the cell keeps its earlier text.
  if (!(suppress && Suppressible)) {
    const double zoom = ZoomOf(view);
    if (!Formula.IsEmpty()) {
      const double v = static_cast<double>(Evaluate(sheet, vcl::AnsiString(Formula)));
      // The cell is rewritten unless everything its text depends on is unchanged: value, decimals,
      // separator and code page. The cell's own text is compared too, so a value set from
      // elsewhere is replaced by the result. The values are compared by their bytes, because with
      // == a NaN would differ from itself and be rewritten at every paint.
      const bool unchanged = painted_.valid && std::memcmp(&painted_.value, &v, sizeof v) == 0 &&
                             painted_.decimals == Decimals &&
                             painted_.decimalSeparator == vcl::FormatSettings.DecimalSeparator &&
                             painted_.codePage == win32::GetACP() && ValueCell.Get() == painted_.text;
      if (!unchanged) {
        SetResult(vcl::FloatToStr(v));
        // Taken after SetResult, so the remembered text is the rounded one the cell now holds, not
        // the full result.
        painted_ = {true, v, Decimals, vcl::FormatSettings.DecimalSeparator, win32::GetACP(), ValueCell.Get()};
      }
      // Draws the number itself, not the cell's rounded text.
      PaintNumber(this, dc, Font(), Decimal, Decimals, v, Alignment, zoom, r);
    } else {
      const vcl::WideString& value = ValueCell.Get();
      if (!value.IsEmpty()) PaintValueText(*this, dc, value, Decimal, Decimals, zoom, r);
    }
  }
  if (Highlight) PaintHighlight(dc, r);
}

// Empty text empties the value, text that is not a number is kept as it is, and a number is
// rounded to Decimals. With two decimals, -0.004 is formatted as "-0.00" and stored as "0.00".
void KvDocFormula::SetResult(const vcl::AnsiString& t) {
  if (t.IsEmpty()) {
    SetValue(vcl::WideString());
    return;
  }
  double x = 0;
  if (!vcl::TryStrToFloat(t, x)) {
    SetValue(vcl::WideString(t));
    return;
  }
  SetValue(vcl::WideString(WithoutNegativeZero(vcl::FormatFloat(RoundingPattern(Decimals), x))));
}

bool KvDocFormula::LoadFromFile(HANDLE file, std::int32_t version) {
  ReadVersion = version;
  if (!KvDocText::LoadFromFile(file, version)) return false;
  StreamReader in(file);
  if (!in.Int32(Serial)) return false;
  vcl::WideString formula;  // a stored empty text empties the field's
  if (!in.Text(formula)) return false;
  Formula = std::move(formula);
  if (!in.Int32(Decimals) || !in.Bool(Suppressible) || !in.Bool(Decimal)) return false;
  vcl::WideString userText;
  if (!in.Text(userText)) return false;
  UserText = std::move(userText);
  vcl::WideString value;
  if (!in.Text(value)) return false;
  SetValue(value);
  // The order here is that of the record, not of the versions: HostData2 stands before FormulaFlag
  // although it came later. A version 7 record has HostData1 followed directly by FormulaFlag; a
  // field missing from an older record keeps its current value.
  if (version >= kHostData1Version && !in.Int32(HostData1)) return false;
  if (version >= kHostData2Version && !in.Int32(HostData2)) return false;
  if (version >= kFormulaFlagVersion && !in.Bool(FormulaFlag)) return false;
  return true;
}

bool KvDocFormula::SaveToFile(HANDLE file) {
  if (!KvDocText::SaveToFile(file)) return false;
  StreamWriter out(file);
  // Writes the version-dependent fields unconditionally, so the record reads back correctly only
  // as version 8 or later. The chain stops at the first failed write.
  return out.Int32(Serial) && out.Text(Formula) && out.Int32(Decimals) && out.Bool(Suppressible) &&
         out.Bool(Decimal) && out.Text(UserText) && out.Text(GetValue()) && out.Int32(HostData1) &&
         out.Int32(HostData2) && out.Bool(FormulaFlag);
}

int KvDocFormula::BufferSize() {
  // The 11 bytes are Serial and Decimals at 4 each plus three flags at 1 each. A field added to
  // SaveToBuffer must be counted here too.
  return KvDocText::BufferSize() + 11 + TextSize(Formula) + TextSize(UserText) + TextSize(ValueCell.Get());
}

std::uint8_t* KvDocFormula::SaveToBuffer(std::uint8_t* buffer) {
  MemoryWriter out(KvDocText::SaveToBuffer(buffer));
  out.Int32(Serial);
  out.Text(Formula);
  out.Int32(Decimals);
  out.Bool(Suppressible);
  out.Bool(Decimal);
  out.Text(UserText);
  out.Text(ValueCell.Get());
  out.Bool(FormulaFlag);
  return out.pos();
}

// Reads in exactly the order SaveToBuffer writes; nothing here checks the length, so the buffer
// must hold a complete image. HostData1 and HostData2 are not in it and keep their values.
const std::uint8_t* KvDocFormula::LoadFromBuffer(const std::uint8_t* buffer) {
  MemoryReader in(KvDocText::LoadFromBuffer(buffer));
  Serial = in.Int32();
  vcl::WideString formula;  // a stored empty text empties the field's
  in.Text(formula);
  Formula = std::move(formula);
  Decimals = in.Int32();
  Suppressible = in.Bool();
  Decimal = in.Bool();
  vcl::WideString userText;
  in.Text(userText);
  UserText = std::move(userText);
  vcl::WideString value;
  in.Text(value);
  SetValue(value);
  FormulaFlag = in.Bool();
  return in.pos();
}

bool KvDocFormula::CopyFrom(KvDocFormula& source, bool copySerial) {
  CopyTextPart(source);
  // Without copySerial the field keeps its own number, and so its design name: a field shown as F3
  // stays F3.
  if (copySerial) Serial = source.Serial;
  Formula = source.Formula;
  Decimals = source.Decimals;
  Suppressible = source.Suppressible;
  Decimal = source.Decimal;
  UserText = source.UserText;
  // The remembered paint state is not copied; the next evaluation compares it with the new cell
  // text and rewrites the cell if they differ.
  SetValue(source.GetValue());
  HostData1 = source.HostData1;
  HostData2 = source.HostData2;
  FormulaFlag = source.FormulaFlag;
  return true;
}

}  // namespace kelvra
