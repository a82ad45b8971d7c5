#pragma once
// KvHostSheet: the host's sheet (kind 19). It owns its font (which text elements without
// a font of their own inherit) and the elements in its Elements list when it is
// destroyed; elements taken out of the list (a removal the undo records keep) are no
// longer its to free.
//
// Its own record holds the sheet's settings and font; the elements are stored around it
// by the sheet format (host/docwriter), as are the base fields of every element.
#include <cstdint>
#include <memory>

#include "kelvraexport.h"
#include "docobject/kvdochost.h"
#include "platform/vcl/font.h"

namespace kelvra {

class KELVRA_API KvHostSheet : public KvDocSheet {
 public:
  KvHostSheet(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  ~KvHostSheet() override;

  // Appends an element the sheet owns from now on and makes the sheet its owner; returns
  // its index.
  int AddElement(KvDocElement* element);

  vcl::TFont* GetFont() override { return font_.get(); }

  // The page outline at design time (the view paints the elements themselves).
  void DesignPaint(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                   int viewMode, bool showNames) override;
  // Record and memory image: Editable (1 byte), SheetNumber, NumberCounter,
  // FormulaCounter, ThirdCounter (4 each), then the font: charset (1), colour (4), name
  // (8-bit text), point size (4), style (1: bold, italic, underline, strike-out bits).
  // A read that fails leaves the sheet's font as it was.
  bool LoadFromFile(win32::HANDLE file, std::int32_t version) override;
  bool SaveToFile(win32::HANDLE file) override;
  int BufferSize() override;
  std::uint8_t* SaveToBuffer(std::uint8_t* buffer) override;
  const std::uint8_t* LoadFromBuffer(const std::uint8_t* buffer) override;

 private:
  std::unique_ptr<vcl::TFont> font_;
};

}  // namespace kelvra
