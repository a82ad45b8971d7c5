#pragma once
// KvDocSheafLabel (kind 16): a label with one text per view mode. The document view hands
// its ViewMode to every paint operation; view modes 0 to 4 show ModeTexts[0] to
// ModeTexts[4] (multi-line, in the element's font and alignment), any other mode shows
// no text. The host's own kind.
#include <array>

#include "kelvraexport.h"
#include "docobject/kvdoctext.h"

namespace kelvra {

class KELVRA_API KvDocSheafLabel : public KvDocText {
 public:
  static constexpr int kModeCount = 5;

  KvDocSheafLabel(KvDocObject* owner, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

  // Background and frame.
  void Paint(win32::HDC dc, const TViewStatus& view, int fixedDashes) override;
  void DesignPaint(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                   int viewMode, bool showNames) override;
  // The text of the view mode, then the highlight mark when set.
  void PaintValue(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                  int viewMode, int hideSuppressible) override;
  bool HasValue() override;
  // Record: the text part, then the five texts. Memory image: the text part's, then Text
  // and the five texts.
  bool LoadFromFile(win32::HANDLE file, std::int32_t version) override;
  bool SaveToFile(win32::HANDLE file) override;
  int BufferSize() override;
  std::uint8_t* SaveToBuffer(std::uint8_t* buffer) override;
  const std::uint8_t* LoadFromBuffer(const std::uint8_t* buffer) override;

  // The five texts its undo record copies.
  std::array<vcl::WideString, kModeCount> ModeTexts;
};

}  // namespace kelvra
