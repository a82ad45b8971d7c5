/*
 * Saves the state of the host's element kinds in the constructors and writes it back in Restore.
 * Each Restore runs its base's Restore first, then assigns the kind's own fields whatever the base
 * returned, and passes that result on. Element is cast without a check, so it must still point at
 * an element of the class the constructor took. Lists of elements are kept as bare pointers, which
 * have to be valid when the list is rebuilt.
 */
#include "undo/hostundodata.h"

namespace kelvra {

namespace {

// The list holds untyped pointers, so the cast is right only for entries stored as KvDocElement
// pointers, which is how ReplaceList adds them. The elements themselves are not duplicated.
std::vector<KvDocElement*> CopyList(const vcl::TList& list) {
  std::vector<KvDocElement*> copy;
  copy.reserve(static_cast<std::size_t>(list.Count()));
  for (void* item : list) copy.push_back(static_cast<KvDocElement*>(item));
  return copy;
}

// Replaces the whole list instead of merging: with A, B, C saved and A, C, D present, the list
// ends as A, B, C, and D is no longer in it.
void ReplaceList(vcl::TList& list, const std::vector<KvDocElement*>& items) {
  list.Clear();
  for (KvDocElement* item : items) list.Add(item);
}

}  // namespace

KvDocLineUndoData::KvDocLineUndoData(KvDocLine& line)
    : KvDocElementUndoData(line), Direction(line.Direction), LineWidth(line.LineWidth), LineStyle(line.LineStyle) {}

bool KvDocLineUndoData::Restore() {
  const bool restored = KvDocElementUndoData::Restore();
  auto& line = static_cast<KvDocLine&>(*Element);
  line.Direction = Direction;
  line.LineWidth = LineWidth;
  line.LineStyle = LineStyle;
  return restored;
}

KvDocBoxUndoData::KvDocBoxUndoData(KvDocBox& box)
    : KvDocElementUndoData(box), FillColor(box.FillColor), Filled(box.Filled) {}

bool KvDocBoxUndoData::Restore() {
  const bool restored = KvDocElementUndoData::Restore();
  auto& box = static_cast<KvDocBox&>(*Element);
  box.FillColor = FillColor;
  box.Filled = Filled;
  return restored;
}

KvDocLabelUndoData::KvDocLabelUndoData(KvDocLabel& label) : KvDocTextUndoData(label), HintText(label.HintText) {}

bool KvDocLabelUndoData::Restore() {
  const bool restored = KvDocTextUndoData::Restore();
  static_cast<KvDocLabel&>(*Element).HintText = HintText;
  return restored;
}

KvDocChartUndoData::KvDocChartUndoData(KvDocChart& chart)
    : KvDocElementUndoData(chart), CellIndex(chart.CellIndex), Cells(CopyList(chart.Cells)) {}

bool KvDocChartUndoData::Restore() {
  const bool restored = KvDocElementUndoData::Restore();
  auto& chart = static_cast<KvDocChart&>(*Element);
  ReplaceList(chart.Cells, Cells);
  chart.CellIndex = CellIndex;
  return restored;
}

// The bend point test reads arrow.ArrowStyle, not the record's own ArrowStyle: members are
// initialised in declaration order, and BendPoint is declared ahead of ArrowStyle, which has no
// value yet at that time.
KvDocArrowUndoData::KvDocArrowUndoData(KvHostArrow& arrow)
    : KvDocTextUndoData(arrow),
      Start(arrow.Start),
      BendPoint(arrow.ArrowStyle == KvHostArrow::Bent ? arrow.BendPoint : win32::POINT{0, 0}),
      End(arrow.End),
      ArrowStyle(arrow.ArrowStyle),
      Captions(arrow.Captions),
      HeadSize(arrow.HeadSize),
      LineWidth(arrow.LineWidth),
      ArrowSelected(arrow.ArrowSelected) {}

bool KvDocArrowUndoData::Restore() {
  const bool restored = KvDocTextUndoData::Restore();
  auto& arrow = static_cast<KvHostArrow&>(*Element);
  arrow.Start = Start;
  // The saved style decides, not the arrow's current one, which is overwritten just below. With
  // another style saved, the zero point held in BendPoint would otherwise wipe the arrow's own.
  if (ArrowStyle == KvHostArrow::Bent) arrow.BendPoint = BendPoint;
  arrow.End = End;
  arrow.ArrowStyle = ArrowStyle;
  arrow.Captions = Captions;
  arrow.HeadSize = HeadSize;
  arrow.LineWidth = LineWidth;
  arrow.ArrowSelected = ArrowSelected;
  return restored;
}

KvDocSheafLabelUndoData::KvDocSheafLabelUndoData(KvDocSheafLabel& label)
    : KvDocTextUndoData(label), ModeTexts(label.ModeTexts) {}

bool KvDocSheafLabelUndoData::Restore() {
  const bool restored = KvDocTextUndoData::Restore();
  static_cast<KvDocSheafLabel&>(*Element).ModeTexts = ModeTexts;
  return restored;
}

KvDocSheafLineUndoData::KvDocSheafLineUndoData(KvDocSheafLine& line)
    : KvDocElementUndoData(line),
      Orientation(line.Orientation),
      LineCount(line.LineCount),
      LineWidth(line.LineWidth),
      LineColor(line.LineColor),
      DashOn(line.DashOn),
      DashOff(line.DashOff) {}

bool KvDocSheafLineUndoData::Restore() {
  const bool restored = KvDocElementUndoData::Restore();
  auto& line = static_cast<KvDocSheafLine&>(*Element);
  line.Orientation = Orientation;
  line.LineCount = LineCount;
  line.LineWidth = LineWidth;
  line.LineColor = LineColor;
  line.DashOn = DashOn;
  line.DashOff = DashOff;
  return restored;
}

KvDocSheetUndoData::KvDocSheetUndoData(KvDocSheet& sheet)
    : KvDocElementUndoData(sheet), Elements(CopyList(sheet.Elements)) {}

bool KvDocSheetUndoData::Restore() {
  const bool restored = KvDocElementUndoData::Restore();
  // Elements added since the record was made leave the list here.
  ReplaceList(static_cast<KvDocSheet&>(*Element).Elements, Elements);
  return restored;
}

}  // namespace kelvra
