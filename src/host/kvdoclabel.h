#pragma once
// KvDocLabel (kind 8): a fixed text on the sheet, drawn in the element's font and
// alignment, multi-line (split at line feeds), over its background and frame. The host's
// own kind. It keeps one more text for the host, HintText, which is streamed, copied and
// snapshotted but never drawn.
#include "kelvraexport.h"
#include "docobject/kvdoctext.h"

namespace kelvra {

class KELVRA_API KvDocLabel : public KvDocText {
 public:
  KvDocLabel(KvDocObject* owner, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

  // Background and frame.
  void Paint(win32::HDC dc, const TViewStatus& view, int fixedDashes) override;
  void DesignPaint(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                   int viewMode, bool showNames) override;
  // The text, then the highlight mark when set.
  void PaintValue(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                  int viewMode, int hideSuppressible) override;
  bool HasValue() override { return !Text.IsEmpty(); }
  // Record: the text part, then HintText. Memory image: the text part's, then Text and
  // HintText (the text part's image leaves Text out; a copy needs it).
  bool LoadFromFile(win32::HANDLE file, std::int32_t version) override;
  bool SaveToFile(win32::HANDLE file) override;
  int BufferSize() override;
  std::uint8_t* SaveToBuffer(std::uint8_t* buffer) override;
  const std::uint8_t* LoadFromBuffer(const std::uint8_t* buffer) override;

  // The label's own text its undo record copies.
  vcl::WideString HintText;
};

}  // namespace kelvra
