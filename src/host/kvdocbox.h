#pragma once
// KvDocBox (kind 2): a rectangle, filled when Filled is set, framed by the element's side
// codes (FrameSides, FrameColor). The host's own kind. In run mode the document view never
// picks a box as the first element under the mouse, so boxes behind fields stay out of
// the way.
#include <cstdint>

#include "kelvraexport.h"
#include "docobject/kvdocelement.h"

namespace kelvra {

class KELVRA_API KvDocBox : public KvDocElement {
 public:
  KvDocBox(KvDocObject* owner, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

  void Paint(win32::HDC dc, const TViewStatus& view, int fixedDashes) override;
  void DesignPaint(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                   int viewMode, bool showNames) override;
  void PaintValue(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                  int viewMode, int hideSuppressible) override;
  // Record and memory image: FillColor (4 bytes), Filled (1).
  bool LoadFromFile(win32::HANDLE file, std::int32_t version) override;
  bool SaveToFile(win32::HANDLE file) override;
  int BufferSize() override { return 5; }
  std::uint8_t* SaveToBuffer(std::uint8_t* buffer) override;
  const std::uint8_t* LoadFromBuffer(const std::uint8_t* buffer) override;

  // The fields the box's undo record copies, in its order: an integer and a byte.
  vcl::TColor FillColor = vcl::clWhite;
  bool Filled = false;
};

}  // namespace kelvra
