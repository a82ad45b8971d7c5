#pragma once
// KvDocLine (kind 1): a straight line across the element's rectangle, in the element's
// FrameColor. The host's own kind; the library paints, tracks and snapshots it through the
// element interface.
#include <cstdint>

#include "kelvraexport.h"
#include "docobject/kvdocelement.h"

namespace kelvra {

class KELVRA_API KvDocLine : public KvDocElement {
 public:
  // Which way the line crosses the rectangle.
  enum : std::uint8_t { Horizontal = 0, Vertical = 1, FallingDiagonal = 2, RisingDiagonal = 3 };

  KvDocLine(KvDocObject* owner, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

  void Paint(win32::HDC dc, const TViewStatus& view, int fixedDashes) override;
  void DesignPaint(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                   int viewMode, bool showNames) override;
  void PaintValue(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                  int viewMode, int hideSuppressible) override;
  // Record and memory image: Direction (1 byte), LineWidth (4), LineStyle (1).
  bool LoadFromFile(win32::HANDLE file, std::int32_t version) override;
  bool SaveToFile(win32::HANDLE file) override;
  int BufferSize() override { return 6; }
  std::uint8_t* SaveToBuffer(std::uint8_t* buffer) override;
  const std::uint8_t* LoadFromBuffer(const std::uint8_t* buffer) override;

  // The fields the line's undo record copies, in its order: a byte, an integer, a byte.
  std::uint8_t Direction = Horizontal;  // horizontal and vertical lines run through the middle
  std::int32_t LineWidth = 1;           // document units; at least one pixel is drawn
  std::uint8_t LineStyle = 0;           // 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot
};

}  // namespace kelvra
