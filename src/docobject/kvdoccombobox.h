#pragma once
// KvDocComboBox (kind 21): a text field holding one value text; the choice list belongs
// to the host. The value lives in a value cell (valuecell.h), so it can be borrowed from
// another field. An empty field shows the words "Combo Box" at design time.
//
// Stream record: the text part (kvdoctext.h), then, by format version (textfieldrecord.h):
//   5 and below   the value, UserText, HostData1 (4)
//   6 and above   HostData1 (4); HostData2 (4) from 8; UserText; the value;
//                 Suppressible (1) from 13
// Memory image: the text part's, UserText, the value (memory form).
#include <cstdint>

#include "kelvraexport.h"
#include "docobject/kvdoctext.h"
#include "docobject/valuecell.h"
#include "platform/vcl/astring.h"

namespace kelvra {

class KELVRA_API KvDocComboBox : public KvDocText {
 public:
  // HostData1 and HostData2 -1, flags false, an empty value of its own.
  KvDocComboBox(KvDocObject* owner, std::uint8_t alignment, const vcl::WideString& userText, std::int32_t left,
                std::int32_t top, std::int32_t right, std::int32_t bottom);

  // Slot 3: background and frame.
  void Paint(win32::HDC dc, const TViewStatus& view, int fixedDashes) override;
  // Slot 4: the shared design look (fielddesign.h) with the label "Combo Box".
  void DesignPaint(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                   int viewMode, bool showNames) override;
  // Slot 5: the value, single line in the alignment, unless it is empty or (Suppressible
  // and `hideSuppressible` not 0); then the highlight mark when set.
  void PaintValue(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                  int viewMode, int hideSuppressible) override;
  // Slots 6, 7. A failed read keeps the fields read so far.
  bool LoadFromFile(win32::HANDLE file, std::int32_t version) override;
  bool SaveToFile(win32::HANDLE file) override;
  // Slot 14: the value is not empty.
  bool HasValue() override { return !GetValue().IsEmpty(); }
  // Slots 15-17. Empty stored texts empty the field's texts.
  int BufferSize() override;
  std::uint8_t* SaveToBuffer(std::uint8_t* buffer) override;
  const std::uint8_t* LoadFromBuffer(const std::uint8_t* buffer) override;

  const vcl::WideString& GetValue() const { return ValueCell.Get(); }
  // Stores into the cell: every field sharing it changes.
  void SetValue(const vcl::WideString& value) { ValueCell.Set(value); }

  std::int32_t HostData1 = -1;  // the host's; streamed
  std::int32_t HostData2 = -1;
  bool HostFlag1 = false;  // the host's; not streamed
  bool HostFlag2 = false;
  bool Suppressible = false;  // hidden when PaintValue is asked to hide such values
  // Where the value lives; ValueCell.Shared() is the field's "value shared" flag.
  kelvra::ValueCell<vcl::WideString> ValueCell;
  vcl::WideString UserText;  // the host's; never drawn
};

}  // namespace kelvra
