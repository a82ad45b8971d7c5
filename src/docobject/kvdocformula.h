#pragma once
// KvDocFormula (kind 6): the formula field. It holds a formula over literal numbers and
// references to number and formula fields (postfix.h, formulaeval.h), computes it each
// time it is painted in run mode, stores the result rounded to its Decimals as its value
// text, and shows the result as a number field would (numberfield.h). Other formulas
// refer to it as F<Serial> and read that stored text. Without a formula it shows its
// stored value text as a number field does. At design time it shows its name, F and its
// serial number, or, with names hidden, its computed value.
//
// Stream record, after the text part (kvdoctext.h), little-endian:
//   Serial        4   signed
//   Formula       text (docstream.h)
//   Decimals      4   signed
//   Suppressible  1
//   Decimal       1
//   UserText      text
//   value text    text
//   HostData1     4   signed; read from version 6 on
//   HostData2     4   signed; read from version 8 on
//   FormulaFlag   1   read from version 7 on
// Items an older record lacks keep their values. A stored empty text empties the field's.
//
// Memory image, after the text part's: Serial, Formula, Decimals, Suppressible, Decimal,
// UserText, value text, FormulaFlag (the texts in the memory form).
#include <cstdint>

#include "kelvraexport.h"
#include "docobject/kvdoctext.h"
#include "docobject/valuecell.h"
#include "platform/vcl/astring.h"
#include "platform/vcl/types.h"

namespace kelvra {

class KELVRA_API KvDocFormula : public KvDocText {
 public:
  // The rounding pattern of SetResult has at most this many decimals (a count from a
  // file must not ask for gigabytes); every double's 18 significant digits end well
  // before it, so only a wider count would have shown more zeros.
  static constexpr std::int32_t kMaxRoundingDecimals = 1000;

  // Alignment, rectangle (relative to the owner), digit count, suppressible flag, user
  // text and formula as given; decimal display; an empty value of its own; HostData1 and
  // HostData2 -1. The serial number comes from the formula-field counters
  // (serialcounters.h), which number independently of number fields.
  KvDocFormula(KvDocObject* owner, std::uint8_t alignment, const vcl::TRect& rect, std::int32_t decimals,
               bool suppressible, const vcl::WideString& userText, const vcl::WideString& formula);

  // Slot 3: background and frame; `fixedDashes` non-zero keeps dashes at a fixed length.
  void Paint(win32::HDC dc, const TViewStatus& view, int fixedDashes) override;
  // Slot 4: the design look with the name F<Serial> (numberfield.h). With names hidden a
  // field with a formula is evaluated and shown, and stores its result, as in run mode.
  void DesignPaint(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                   int viewMode, bool showNames) override;
  // Slot 5: nothing when `suppress` and Suppressible. Otherwise, with a formula: its value
  // v on `sheet` (Evaluate), stored through SetResult(FloatToStr(v)) and shown by
  // PaintNumber from v itself (not from the rounded text); without one, the stored value
  // text as a number field shows it. Then the highlight mark when set.
  void PaintValue(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                  int viewMode, int hideSuppressible) override;
  // Slots 6, 7. A failed read returns false with the fields read so far in place.
  bool LoadFromFile(win32::HANDLE file, std::int32_t version) override;
  bool SaveToFile(win32::HANDLE file) override;
  // Slot 14: the value text or the formula is not empty.
  bool HasValue() override { return !ValueCell.Get().IsEmpty() || !Formula.IsEmpty(); }
  // Slots 15-17: the text part's size + 11 + the three texts' memory sizes.
  int BufferSize() override;
  std::uint8_t* SaveToBuffer(std::uint8_t* buffer) override;
  const std::uint8_t* LoadFromBuffer(const std::uint8_t* buffer) override;

  vcl::WideString GetValue() const { return ValueCell.Get(); }
  // Into the cell (every field sharing it changes).
  void SetValue(const vcl::WideString& value) { ValueCell.Set(value); }
  // Stores a computed result `t`: empty stays empty; a number is rounded half away from
  // zero to Decimals places (FormatFloat "0.00" for 2, "0" for 0; the locale's separator),
  // without a sign when it rounds to zero; any other text is stored as it is.
  void SetResult(const vcl::AnsiString& t);
  // The text part (CopyTextPart), the serial number when `copySerial`, then Formula,
  // Decimals, Suppressible, Decimal, UserText, the value (into this field's cell),
  // HostData1, HostData2 and FormulaFlag.
  bool CopyFrom(KvDocFormula& source, bool copySerial);

  void SetDecimals(std::int32_t value) { Decimals = value; }
  void SetSuppressible(bool value) { Suppressible = value; }
  void SetDecimal(bool value) { Decimal = value; }
  void SetHostData1(std::int32_t value) { HostData1 = value; }
  void SetHostData2(std::int32_t value) { HostData2 = value; }

  std::int32_t HostData1 = -1;  // the host's; streamed from version 6
  std::int32_t HostData2 = -1;  // the host's; streamed from version 8
  bool HostFlag1 = false;       // the host's; neither streamed nor copied
  bool HostFlag2 = false;
  std::int32_t Serial;          // the number in the name and in references (F<Serial>)
  std::int32_t Decimals;        // digits of the display and of the stored result's rounding
  bool Suppressible;            // a paint asked to suppress values leaves this one out
  bool Decimal = true;          // decimal display; false: fraction display
  vcl::WideString Formula;      // the formula text; empty: no formula
  vcl::WideString UserText;     // the host's; stored and copied, never shown
  // The stored result (or, without a formula, the value the host set);
  // ValueCell.Shared() is the field's "shared" flag.
  kelvra::ValueCell<vcl::WideString> ValueCell;
  bool FormulaFlag = false;     // the host's; streamed from version 7, copied

 private:
  // The result the last paint stored and what it was made from. SetResult of the same
  // value, decimals and settings stores the same text, so while the cell still holds
  // that text a paint of an unchanged value formats nothing.
  struct PaintedResult {
    bool valid = false;
    double value = 0;
    std::int32_t decimals = 0;
    char decimalSeparator = 0;
    unsigned codePage = 0;
    vcl::WideString text;
  };
  PaintedResult painted_;
};

}  // namespace kelvra
