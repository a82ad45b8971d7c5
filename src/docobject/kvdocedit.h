#pragma once
// KvDocEdit (kind 9): a text field holding five alternative texts, showing the one the
// document view's mode selects (mode 0 the first, up to mode 4 the fifth; other modes
// none). Each text lives in a value cell (valuecell.h), so the first one can be borrowed
// from another field. An empty field shows the word "Edit" at design time.
//
// Stream record: the text part (kvdoctext.h), then, by format version (textfieldrecord.h):
//   5 and below   text 1, UserText, HostData1 (4)
//   6 and above   HostData1 (4); HostData2 (4) from 8; UserText; texts 1 to 5;
//                 Suppressible (1) from 13
// Memory image: the text part's, UserText, texts 1 to 5 (memory form).
#include <array>
#include <cstdint>

#include "kelvraexport.h"
#include "docobject/kvdoctext.h"
#include "docobject/valuecell.h"
#include "platform/vcl/astring.h"

namespace kelvra {

class KELVRA_API KvDocEdit : public KvDocText {
 public:
  static constexpr int kTextCount = 5;

  // HostData1 and HostData2 -1, flags false, five empty texts of its own.
  KvDocEdit(KvDocObject* owner, std::uint8_t alignment, const vcl::WideString& userText, std::int32_t left,
            std::int32_t top, std::int32_t right, std::int32_t bottom);

  // Slot 3: background and frame.
  void Paint(win32::HDC dc, const TViewStatus& view, int fixedDashes) override;
  // Slot 4: the shared design look (fielddesign.h) with the label "Edit".
  void DesignPaint(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                   int viewMode, bool showNames) override;
  // Slot 5: the text of the view mode, single line in the alignment, unless it is empty
  // or (Suppressible and `hideSuppressible` not 0); then the highlight mark when set.
  void PaintValue(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                  int viewMode, int hideSuppressible) override;
  // Slots 6, 7. A failed read keeps the fields read so far.
  bool LoadFromFile(win32::HANDLE file, std::int32_t version) override;
  bool SaveToFile(win32::HANDLE file) override;
  // Slot 14: any of the five texts is not empty.
  bool HasValue() override;
  // Slots 15-17. Empty stored texts empty the field's texts.
  int BufferSize() override;
  std::uint8_t* SaveToBuffer(std::uint8_t* buffer) override;
  const std::uint8_t* LoadFromBuffer(const std::uint8_t* buffer) override;

  const vcl::WideString& GetText1() const { return TextCells[0].Get(); }
  const vcl::WideString& GetText2() const { return TextCells[1].Get(); }
  const vcl::WideString& GetText3() const { return TextCells[2].Get(); }
  const vcl::WideString& GetText4() const { return TextCells[3].Get(); }
  const vcl::WideString& GetText5() const { return TextCells[4].Get(); }
  void SetText1(const vcl::WideString& text) { TextCells[0].Set(text); }
  void SetText2(const vcl::WideString& text) { TextCells[1].Set(text); }
  void SetText3(const vcl::WideString& text) { TextCells[2].Set(text); }
  void SetText4(const vcl::WideString& text) { TextCells[3].Set(text); }
  void SetText5(const vcl::WideString& text) { TextCells[4].Set(text); }

  // The text part, HostData1, HostData2, UserText only when `copyUserText`, and the five
  // texts (into this field's cells).
  bool CopyFrom(KvDocEdit& source, bool copyUserText);

  std::int32_t HostData1 = -1;  // the host's; streamed and copied
  std::int32_t HostData2 = -1;
  bool HostFlag1 = false;  // the host's; not streamed
  bool HostFlag2 = false;
  bool Suppressible = false;  // hidden when PaintValue is asked to hide such values
  // Texts 1 to 5. TextCells[0].Shared() is the field's "text shared" flag: the first text
  // may be borrowed from someone else.
  std::array<ValueCell<vcl::WideString>, kTextCount> TextCells;
  vcl::WideString UserText;  // the host's; never drawn
};

}  // namespace kelvra
