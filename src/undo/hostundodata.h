#pragma once
// Undo records of the element kinds the host implements: line (1), box (2), label (8),
// chart (13), arrow (14), sheaf label (16), sheaf line (18) and the sheet (19). Each
// copies the fields its kind's class names as the ones its record keeps.
#include <array>
#include <cstdint>
#include <vector>

#include "kelvraexport.h"
#include "docobject/kvdochost.h"
#include "host/kvdocbox.h"
#include "host/kvdoclabel.h"
#include "host/kvdocline.h"
#include "host/kvdocsheaflabel.h"
#include "host/kvdocsheafline.h"
#include "host/kvhostarrow.h"
#include "undo/kvdocundodata.h"

namespace kelvra {

class KELVRA_API KvDocLineUndoData : public KvDocElementUndoData {
 public:
  explicit KvDocLineUndoData(KvDocLine& line);
  bool Restore() override;

  std::uint8_t Direction;
  std::int32_t LineWidth;
  std::uint8_t LineStyle;
};

class KELVRA_API KvDocBoxUndoData : public KvDocElementUndoData {
 public:
  explicit KvDocBoxUndoData(KvDocBox& box);
  bool Restore() override;

  vcl::TColor FillColor;
  bool Filled;
};

class KELVRA_API KvDocLabelUndoData : public KvDocTextUndoData {
 public:
  explicit KvDocLabelUndoData(KvDocLabel& label);
  bool Restore() override;

  vcl::WideString HintText;
};

// The chart is a plain element here (it has no text part), so its record has none.
class KELVRA_API KvDocChartUndoData : public KvDocElementUndoData {
 public:
  explicit KvDocChartUndoData(KvDocChart& chart);
  // The chart's cell list becomes the saved pointers, in their order; the cells' own
  // states are in records of their own.
  bool Restore() override;

  std::int32_t CellIndex;
  std::vector<KvDocElement*> Cells;  // not owned
};

class KELVRA_API KvDocArrowUndoData : public KvDocTextUndoData {
 public:
  explicit KvDocArrowUndoData(KvHostArrow& arrow);
  // The bend point goes back only for a bent arrow (saved style Bent).
  bool Restore() override;

  win32::POINT Start;
  win32::POINT BendPoint;  // kept only when ArrowStyle is Bent
  win32::POINT End;
  std::uint8_t ArrowStyle;
  std::array<vcl::WideString, KvHostArrow::kCaptionCount> Captions;
  std::uint8_t HeadSize;
  std::int32_t LineWidth;
  bool ArrowSelected;
};

class KELVRA_API KvDocSheafLabelUndoData : public KvDocTextUndoData {
 public:
  explicit KvDocSheafLabelUndoData(KvDocSheafLabel& label);
  bool Restore() override;

  std::array<vcl::WideString, KvDocSheafLabel::kModeCount> ModeTexts;
};

class KELVRA_API KvDocSheafLineUndoData : public KvDocElementUndoData {
 public:
  explicit KvDocSheafLineUndoData(KvDocSheafLine& line);
  bool Restore() override;

  std::uint8_t Orientation;
  std::int32_t LineCount;
  std::int32_t LineWidth;
  vcl::TColor LineColor;
  std::int32_t DashOn;
  std::int32_t DashOff;
};

class KELVRA_API KvDocSheetUndoData : public KvDocElementUndoData {
 public:
  explicit KvDocSheetUndoData(KvDocSheet& sheet);
  // The sheet's element list becomes the saved pointers, so elements removed since come
  // back in their old order.
  bool Restore() override;

  std::vector<KvDocElement*> Elements;  // not owned
};

}  // namespace kelvra
