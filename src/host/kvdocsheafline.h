#pragma once
// KvDocSheafLine (kind 18): a sheaf of evenly spaced parallel lines across the element's
// rectangle, solid or dashed. The host's own kind.
#include <cstdint>

#include "kelvraexport.h"
#include "docobject/kvdocelement.h"

namespace kelvra {

class KELVRA_API KvDocSheafLine : public KvDocElement {
 public:
  enum : std::uint8_t { Horizontal = 0, Vertical = 1 };

  KvDocSheafLine(KvDocObject* owner, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

  void Paint(win32::HDC dc, const TViewStatus& view, int fixedDashes) override;
  void DesignPaint(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                   int viewMode, bool showNames) override;
  void PaintValue(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                  int viewMode, int hideSuppressible) override;
  // Record and memory image: Orientation (1 byte), then LineCount, LineWidth, LineColor,
  // DashOn and DashOff (4 bytes each).
  bool LoadFromFile(win32::HANDLE file, std::int32_t version) override;
  bool SaveToFile(win32::HANDLE file) override;
  int BufferSize() override { return 21; }
  std::uint8_t* SaveToBuffer(std::uint8_t* buffer) override;
  const std::uint8_t* LoadFromBuffer(const std::uint8_t* buffer) override;

  // The fields the sheaf line's undo record copies, in its order: a byte, five integers.
  std::uint8_t Orientation = Horizontal;
  // Lines spread evenly between the edges (the edges themselves stay free); no more are
  // drawn than there are pixels between the edges.
  std::int32_t LineCount = 1;
  std::int32_t LineWidth = 1;  // document units
  vcl::TColor LineColor = vcl::clBlack;
  std::int32_t DashOn = 0;  // dash and gap lengths in document units; solid unless both > 0
  std::int32_t DashOff = 0;
};

}  // namespace kelvra
