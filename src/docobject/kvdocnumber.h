#pragma once
// KvDocNumber (kind 5): the number field. It holds its value as text (as the user or host
// typed it, with the locale's decimal separator), shows it in run mode as a decimal with
// a fixed number of digits or as a mixed fraction (numberfield.h), and at design time shows
// its name, N and its serial number, by which formulas refer to it.
//
// The value lives in a value cell, so that two fields can show one value: a field pointed
// at another's cell (ValueCell.Share) leaves that cell alone when it goes.
//
// Stream record, after the text part (kvdoctext.h), little-endian:
//   Serial        4   signed
//   Decimals      4   signed
//   Suppressible  1
//   Decimal       1
//   UserText      text (docstream.h)
//   value text    text
//   HostData1     4   signed; read from version 6 on
//   HostData2     4   signed; read from version 8 on
// Items an older record lacks keep their values (-1 after construction). A stored empty
// text empties the field's text.
//
// Memory image, after the text part's: Serial, Decimals, Suppressible, Decimal, UserText,
// value text (the texts in the memory form). BufferSize counts 4 bytes more than that,
// which SaveToBuffer fills with zeros after the items; both SaveToBuffer and
// LoadFromBuffer return the position after the items.
#include <cstdint>

#include "kelvraexport.h"
#include "docobject/kvdoctext.h"
#include "docobject/valuecell.h"
#include "platform/vcl/astring.h"
#include "platform/vcl/types.h"

namespace kelvra {

class KELVRA_API KvDocNumber : public KvDocText {
 public:
  // Alignment, rectangle (relative to the owner), digit count and suppressible flag as
  // given; decimal display; an empty value of its own; HostData1 and HostData2 -1. The
  // serial number comes from the number-field counters (serialcounters.h).
  KvDocNumber(KvDocObject* owner, std::uint8_t alignment, const vcl::TRect& rect, std::int32_t decimals,
              bool suppressible, const vcl::WideString& userText);

  // Slot 3: background and frame; `fixedDashes` non-zero keeps dashes at a fixed length.
  void Paint(win32::HDC dc, const TViewStatus& view, int fixedDashes) override;
  // Slot 4: the design look with the name N<Serial> (numberfield.h).
  void DesignPaint(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                   int viewMode, bool showNames) override;
  // Slot 5: nothing when `suppress` and Suppressible, or for an empty value; else the
  // value as a number (PaintValueText). Then the highlight mark when set.
  void PaintValue(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                  int viewMode, int hideSuppressible) override;
  // Slots 6, 7. A failed read returns false with the fields read so far in place.
  bool LoadFromFile(win32::HANDLE file, std::int32_t version) override;
  bool SaveToFile(win32::HANDLE file) override;
  // Slot 14: the value text is not empty.
  bool HasValue() override { return !ValueCell.Get().IsEmpty(); }
  // Slots 15-17.
  int BufferSize() override;
  std::uint8_t* SaveToBuffer(std::uint8_t* buffer) override;
  const std::uint8_t* LoadFromBuffer(const std::uint8_t* buffer) override;

  vcl::WideString GetValue() const { return ValueCell.Get(); }
  // Into the cell (every field sharing it changes); nothing repainted or checked.
  void SetValue(const vcl::WideString& value) { ValueCell.Set(value); }
  // The text part (CopyTextPart), the serial number when `copySerial`, then Decimals,
  // Suppressible, Decimal, UserText, the value (into this field's cell), HostData1 and
  // HostData2.
  bool CopyFrom(KvDocNumber& source, bool copySerial);

  void SetDecimals(std::int32_t value) { Decimals = value; }
  void SetSuppressible(bool value) { Suppressible = value; }
  void SetDecimal(bool value) { Decimal = value; }
  void SetHostData1(std::int32_t value) { HostData1 = value; }
  void SetHostData2(std::int32_t value) { HostData2 = value; }

  std::int32_t HostData1 = -1;  // the host's; streamed from version 6
  std::int32_t HostData2 = -1;  // the host's; streamed from version 8
  bool HostFlag1 = false;       // the host's; neither streamed nor copied
  bool HostFlag2 = false;
  std::int32_t Serial;          // the number in the name and in references (N<Serial>)
  std::int32_t Decimals;        // digits after the decimal point; 0 or less: whole numbers
  bool Suppressible;            // a paint asked to suppress values leaves this one out
  bool Decimal = true;          // decimal display; false: fraction display
  vcl::WideString UserText;     // the host's; stored and copied, never shown
  // The value text; ValueCell.Shared() is the field's "shared" flag.
  kelvra::ValueCell<vcl::WideString> ValueCell;
};

}  // namespace kelvra
