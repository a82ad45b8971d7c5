#pragma once
// KvDocMemo (kind 10): a multi-line text field with a caption and, optionally, a font of
// its own for the memo text. The caption is drawn in the element's font and alignment;
// the memo text starts TextTop document units below the element's top, one line per
// line feed (carriage return and line feed separate lines). An empty memo shows the word
// "Memo" at design time. The host creates memos.
//
// Stream record, after the text part (kvdoctext.h):
//   Caption      text (docstream.h)
//   MemoText     text
//   TextTop      4   signed
//   HostData1    4   from version 5
//   HostData2    4   from version 8
//   OwnMemoFont  1   from version 5
//   memo font    charset, colour, name, size, style (fontrecord.h), when OwnMemoFont
// Memory image: the text part's, Caption, MemoText, TextTop, OwnMemoFont and the memo font
// when there is one (memory forms).
#include <cstdint>
#include <memory>

#include "kelvraexport.h"
#include "docobject/kvdoctext.h"
#include "platform/vcl/astring.h"
#include "platform/vcl/font.h"

namespace kelvra {

class KELVRA_API KvDocMemo : public KvDocText {
 public:
  // HostData1 and HostData2 -1, flags false, empty texts, TextTop 0, no memo font.
  KvDocMemo(KvDocObject* owner, std::uint8_t alignment, std::int32_t left, std::int32_t top, std::int32_t right,
            std::int32_t bottom);
  ~KvDocMemo() override;

  // Slot 0: the memo font when the memo has one, else the element's font.
  vcl::TFont* GetFont() override;
  // Slot 3: background, frame and, when there is one, the caption.
  void Paint(win32::HDC dc, const TViewStatus& view, int fixedDashes) override;
  // Slot 4: the shared design look (fielddesign.h) with the label "Memo" (in the memo font
  // when there is one). With a caption, TextTop first becomes the element font's height.
  void DesignPaint(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                   int viewMode, bool showNames) override;
  // Slot 5: the memo text's lines (rules in kvdocmemo.cpp); then the highlight mark when set.
  void PaintValue(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                  int viewMode, int hideSuppressible) override;
  // Slots 6, 7. A failed read keeps the fields read so far; the memo font is replaced only
  // once it has been read whole.
  bool LoadFromFile(win32::HANDLE file, std::int32_t version) override;
  bool SaveToFile(win32::HANDLE file) override;
  // Slot 14: the memo text is not empty.
  bool HasValue() override { return !MemoText.IsEmpty(); }
  // Slots 15-17. Empty stored texts empty the memo's texts; a stored "no memo font"
  // frees the memo font.
  int BufferSize() override;
  std::uint8_t* SaveToBuffer(std::uint8_t* buffer) override;
  const std::uint8_t* LoadFromBuffer(const std::uint8_t* buffer) override;

  // None frees the memo font; a font: the memo font (made when there is none) takes over
  // all of its attributes.
  void SetMemoFont(const vcl::TFont* font);
  bool OwnMemoFont() const { return memoFont_ != nullptr; }
  // The memo font, or none.
  vcl::TFont* MemoFont() const { return memoFont_.get(); }

  std::int32_t HostData1 = -1;  // the host's; streamed
  std::int32_t HostData2 = -1;
  bool HostFlag1 = false;  // the host's; not streamed
  bool HostFlag2 = false;
  vcl::WideString Caption;
  vcl::WideString MemoText;  // lines separated by carriage return and line feed
  std::int32_t TextTop = 0;  // document units from the top to the first memo line

 private:
  std::unique_ptr<vcl::TFont> memoFont_;
};

}  // namespace kelvra
