#pragma once
// KvHostChart: the host's chart (kind 13), a frame holding a grid of cell elements. It
// owns its cells (the elements in Cells when it is destroyed) and paints them inside its
// frame. Its own record is the current cell index; the cells themselves are stored by the
// sheet format like the sheet's elements.
#include <cstdint>

#include "kelvraexport.h"
#include "docobject/kvdochost.h"

namespace kelvra {

class KELVRA_API KvHostChart : public KvDocChart {
 public:
  KvHostChart(KvDocSheet* owner, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  ~KvHostChart() override;

  // Adds a cell (owned from now on) whose rectangle is relative to the chart, and returns
  // its index.
  int AddCell(KvDocElement* cell);

  void Paint(win32::HDC dc, const TViewStatus& view, int fixedDashes) override;
  void DesignPaint(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                   int viewMode, bool showNames) override;
  // Record and memory image: CellIndex (4 bytes).
  bool LoadFromFile(win32::HANDLE file, std::int32_t version) override;
  bool SaveToFile(win32::HANDLE file) override;
  int BufferSize() override { return 4; }
  std::uint8_t* SaveToBuffer(std::uint8_t* buffer) override;
  const std::uint8_t* LoadFromBuffer(const std::uint8_t* buffer) override;

 private:
  KvDocSheet* Sheet() const;
};

}  // namespace kelvra
