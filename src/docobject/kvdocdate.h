#pragma once
// KvDocDate (kind 7): the date field. Its value is a text the host puts in, a date the
// host has already formatted; the field neither parses nor formats dates. It shows the
// text centred, and at design time, when it is empty, the word "Date". It has no serial
// number: formulas cannot refer to it.
//
// The value lives in a value cell, as a number field's does (kvdocnumber.h).
//
// Stream record, after the text part (kvdoctext.h), little-endian:
//   value text    text (docstream.h)
//   UserText      text
//   HostData1     4   signed
//   HostData2     4   signed; read from version 8 on (an older record leaves it as it was)
// A stored empty text empties the field's text. The memory image is the text part's
// alone (the slots of KvDocText).
#include <cstdint>

#include "kelvraexport.h"
#include "docobject/kvdoctext.h"
#include "docobject/valuecell.h"
#include "platform/vcl/astring.h"
#include "platform/vcl/types.h"

namespace kelvra {

class KELVRA_API KvDocDate : public KvDocText {
 public:
  // Alignment and rectangle (relative to the owner) as given; an empty value of its own;
  // HostData1 and HostData2 -1.
  KvDocDate(KvDocObject* owner, std::uint8_t alignment, const vcl::TRect& rect, const vcl::WideString& userText);

  // Slot 3: background and frame; `fixedDashes` non-zero keeps dashes at a fixed length.
  void Paint(win32::HDC dc, const TViewStatus& view, int fixedDashes) override;
  // Slot 4: while dragged, only the rubber band. Otherwise the design frame (with handles
  // when selected), background and frame, then the value (without its highlight mark)
  // whatever `showNames` says, or for an empty field the word "Date" centred; last the
  // highlight mark when set.
  void DesignPaint(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                   int viewMode, bool showNames) override;
  // Slot 5: the value text centred both ways, whatever Alignment says, and whatever
  // `suppress` says; then the highlight mark when set.
  void PaintValue(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                  int viewMode, int hideSuppressible) override;
  // Slots 6, 7. A failed read returns false with the fields read so far in place.
  bool LoadFromFile(win32::HANDLE file, std::int32_t version) override;
  bool SaveToFile(win32::HANDLE file) override;
  // Slot 14: the value text is not empty.
  bool HasValue() override { return !ValueCell.Get().IsEmpty(); }

  vcl::WideString GetValue() const { return ValueCell.Get(); }
  // Into the cell (every field sharing it changes).
  void SetValue(const vcl::WideString& value) { ValueCell.Set(value); }
  // The text part (CopyTextPart), then the value (into this field's cell), UserText,
  // HostData1 and HostData2.
  bool CopyFrom(KvDocDate& source);

  void SetHostData1(std::int32_t value) { HostData1 = value; }
  void SetHostData2(std::int32_t value) { HostData2 = value; }

  std::int32_t HostData1 = -1;  // the host's
  std::int32_t HostData2 = -1;  // the host's; streamed from version 8
  bool HostFlag1 = false;       // the host's; neither streamed nor copied
  bool HostFlag2 = false;
  vcl::WideString UserText;     // the host's; stored, never shown
  // The date text; ValueCell.Shared() is the field's "shared" flag.
  kelvra::ValueCell<vcl::WideString> ValueCell;
};

}  // namespace kelvra
