#pragma once
// KvDocColorChip (kind 3): a field showing a colour as a filled rectangle inset from its
// frame. The colour lives in a value cell, so that two chips (or a chip and a host
// object) can show one colour: a chip pointed at another's cell (ColorCell.Share) leaves
// that cell alone when it goes. It also keeps a text for the host, streamed and copied but
// never drawn. A colour of 0 (black) counts as no colour.
//
// Stream record and memory image (little-endian):
//   colour   4   TColor, from and into the colour cell
//   Inset    4   signed
//   Text     text (docstream.h: the stream form, or the memory form)
#include <cstdint>

#include "kelvraexport.h"
#include "docobject/kvdocelement.h"
#include "docobject/valuecell.h"
#include "platform/vcl/astring.h"
#include "platform/vcl/color.h"

namespace kelvra {

class KELVRA_API KvDocColorChip : public KvDocElement {
 public:
  // Frame sides 1, frame colour black; a colour cell of its own holding `color`.
  KvDocColorChip(KvDocObject* owner, std::int32_t inset, vcl::TColor color, const vcl::WideString& text,
                 std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

  // Slot 3: the frame (fixed dashes off; the integer argument is not used).
  void Paint(win32::HDC dc, const TViewStatus& view, int fixedDashes) override;
  // Slot 4: the design frame (with handles when selected), the frame, and the colour
  // when there is one (never its highlight mark), else the highlight mark when set. While
  // the chip is being dragged, only the rubber band.
  void DesignPaint(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                   int viewMode, bool showNames) override;
  // Slot 5: the coloured rectangle, inset by Inset x zoom, outlined in black one zoom
  // wide; then the highlight mark over it when Highlight is set.
  void PaintValue(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                  int viewMode, int hideSuppressible) override;
  // Slots 6, 7. A failed read returns false with the fields read so far in place; a
  // stored empty text gives an empty Text.
  bool LoadFromFile(win32::HANDLE file, std::int32_t version) override;
  bool SaveToFile(win32::HANDLE file) override;
  // Slot 14: a colour other than 0.
  bool HasValue() override { return GetColor() != 0; }
  // Slots 15-17: 8 + the text's memory size.
  int BufferSize() override;
  std::uint8_t* SaveToBuffer(std::uint8_t* buffer) override;
  const std::uint8_t* LoadFromBuffer(const std::uint8_t* buffer) override;

  vcl::TColor GetColor() const { return ColorCell.Get(); }
  // Stores into the cell: every chip sharing it changes.
  void SetColor(vcl::TColor color) { ColorCell.Set(color); }
  // The source's colour (into this chip's cell), Inset and Text.
  bool CopyFrom(const KvDocColorChip& source);

  // Where the colour lives; ColorCell.Shared() is the chip's "shared" flag.
  ValueCell<vcl::TColor> ColorCell;
  vcl::WideString Text;  // the host's; never drawn
  std::int32_t Inset;    // document units between the frame and the coloured rectangle
};

}  // namespace kelvra
