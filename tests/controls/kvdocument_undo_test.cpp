// The document view's undo records, through the host's undo manager: each drag kind, a
// chart's cell change and the removals are undone and redone exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docobject/kvdoccolorchip.h"
#include "docobject/serialcounters.h"
#include "host/kvdocsheaflabel.h"
#include "host/kvdocsheafline.h"
#include "host/kvhostarrow.h"
#include "kvdocument_fixture.h"
#include "undo/kvhostundomanager.h"
#include "undo/recording.h"

namespace kelvra {
namespace {

using test::ViewFixture;

std::string RectOf(const KvDocElement& e) {
  return std::to_string(e.Left) + "," + std::to_string(e.Top) + "," + std::to_string(e.Right) + "," +
         std::to_string(e.Bottom);
}

// The records of the open step, as kind and "r" for a removal record.
std::string StepRecords(const KvHostUndoManager& undo) {
  std::string out;
  for (int i = 0; i < undo.CurrentStep->Records.Count(); ++i) {
    KvDocObjectUndoData* r = StepRecord(*undo.CurrentStep, i);
    out += (out.empty() ? "" : " ") + std::to_string(r->Kind) + (r->Removed ? "r" : "");
  }
  return out;
}

class UndoTest : public ViewFixture {
 protected:
  UndoTest() {
    sheet.Undo = &undo;
    doc->SetSheet(&sheet);
    doc->SetRGridSpace(1);
    doc->SetDGridSpace(1);
  }
  ~UndoTest() override { sheet.Undo = nullptr; }

  // A drag from `from` to `to` in one undo step, over a few moves.
  void Drag(win32::POINT from, win32::POINT to) {
    form.Elapse(1000);
    form.FeedMouseMove(from.x, from.y);
    undo.BeginStep();
    form.FeedMouseDown(vcl::mbLeft, from.x, from.y);
    form.FeedMouseMove((from.x + to.x) / 2, (from.y + to.y) / 2);
    form.FeedMouseMove(to.x + 7, to.y + 3);
    form.FeedMouseMove(to.x, to.y);
    form.FeedMouseUp(vcl::mbLeft, to.x, to.y);
    undo.EndStep();
  }

  KvHostUndoManager undo;
};

TEST_F(UndoTest, RunModeMoveAndResizeOfSheafKinds) {
  auto* label = new KvDocSheafLabel(&sheet, 20, 20, 80, 50);
  auto* line = new KvDocSheafLine(&sheet, 100, 20, 160, 60);
  sheet.AddElement(label);
  sheet.AddElement(line);
  doc->SetDesign(false);

  ASSERT_TRUE(doc->Select(win32::POINT{50, 35}, false, false));
  Drag({35, 20}, {47, 31});  // the label's top edge between the handles: a move
  EXPECT_EQ(RectOf(*label), "32,31,92,61");
  ASSERT_TRUE(doc->Select(win32::POINT{130, 40}, false, false));
  Drag({160, 60}, {181, 75});  // the line's bottom-right corner: a resize
  EXPECT_EQ(RectOf(*line), "100,20,181,75");

  EXPECT_EQ(undo.Undo(), UndoResult::Done);
  EXPECT_EQ(RectOf(*line), "100,20,160,60");
  EXPECT_EQ(undo.Undo(), UndoResult::Done);
  EXPECT_EQ(RectOf(*label), "20,20,80,50");
  EXPECT_EQ(undo.Redo(), UndoResult::Done);
  EXPECT_EQ(RectOf(*label), "32,31,92,61");
  EXPECT_EQ(RectOf(*line), "100,20,160,60");
}

// A design-mode drag of an ordinary element records nothing (only arrows are recorded in
// both modes); the host records design edits itself if it wants them undone.
TEST_F(UndoTest, DesignModeDragOfAFieldRecordsNothing) {
  auto* chip = new KvDocColorChip(&sheet, 2, vcl::clRed, u"", 20, 20, 80, 50);
  sheet.AddElement(chip);
  ASSERT_TRUE(doc->Select(win32::POINT{50, 35}, false, false));
  Drag({80, 50}, {90, 70});
  EXPECT_EQ(RectOf(*chip), "20,20,90,70");
  EXPECT_EQ(undo.Undo(), UndoResult::NothingToDo);
}

TEST_F(UndoTest, ArrowDragsInBothModes) {
  auto* a = new KvHostArrow(&sheet, 20, 20, 120, 20);
  auto* b = new KvHostArrow(&sheet, 20, 80, 120, 80);
  auto* unselected = new KvHostArrow(&sheet, 20, 120, 120, 120);
  // A selected host arrow reports a hit with the multi-select flag on, so the pick takes
  // the last selected arrow: a, after b.
  for (KvHostArrow* arrow : {b, a, unselected}) sheet.AddElement(arrow);
  ASSERT_TRUE(doc->Select(win32::POINT{60, 80}, false, true));
  ASSERT_TRUE(doc->Select(win32::POINT{60, 20}, false, true));
  ASSERT_EQ(doc->Selected(), a);
  ASSERT_TRUE(a->ArrowSelected && b->ArrowSelected && !unselected->ArrowSelected);

  for (bool design : {true, false}) {
    SCOPED_TRACE(design ? "design" : "run");
    doc->SetDesign(design);
    Drag({60, 20}, {70, 35});  // on a's path: both selected arrows move
    EXPECT_EQ(a->Start.x, 30);
    EXPECT_EQ(a->Start.y, 35);
    EXPECT_EQ(b->End.y, 95);
    EXPECT_EQ(unselected->Start.y, 120);
    EXPECT_EQ(undo.Undo(), UndoResult::Done);
    EXPECT_EQ(a->Start.x, 20);
    EXPECT_EQ(a->Start.y, 20);
    EXPECT_EQ(b->End.y, 80);
    EXPECT_EQ(RectOf(*b), "20,80,120,80");
  }
}

// A chart whose handle is the cell-picking one everywhere.
class PickingChart : public KvHostChart {
 public:
  using KvHostChart::KvHostChart;
  std::uint8_t HandleAt(std::int32_t, std::int32_t) override { return 15; }
};

TEST_F(UndoTest, ChartCellChange) {
  auto* chart = new PickingChart(&sheet, 40, 40, 140, 100);
  sheet.AddElement(chart);
  auto* first = new KvDocColorChip(chart, 1, vcl::clRed, u"", 0, 0, 50, 30);
  auto* second = new KvDocColorChip(chart, 1, vcl::clRed, u"", 50, 0, 100, 30);
  chart->AddCell(first);
  chart->AddCell(second);
  first->Highlight = true;
  ASSERT_TRUE(doc->Select(win32::POINT{60, 50}, false, false));
  form.FeedMouseMove(110, 50);
  undo.BeginStep();
  form.FeedMouseDown(vcl::mbRight, 110, 50);
  form.FeedMouseUp(vcl::mbRight, 110, 50);
  EXPECT_EQ(StepRecords(undo), "3 3");
  undo.EndStep();
  EXPECT_FALSE(first->Highlight);
  EXPECT_TRUE(second->Highlight);
  EXPECT_EQ(undo.Undo(), UndoResult::Done);
  EXPECT_TRUE(first->Highlight);
  EXPECT_FALSE(second->Highlight);
}

TEST_F(UndoTest, RemoveSelectRecordsTheSheetOnceAndEachArrow) {
  auto* chip = new KvDocColorChip(&sheet, 2, vcl::clRed, u"", 0, 0, 10, 10);
  auto* a = new KvHostArrow(&sheet, 20, 20, 120, 20);
  auto* b = new KvHostArrow(&sheet, 20, 80, 120, 80);
  for (KvDocElement* e : std::vector<KvDocElement*>{chip, a, b}) sheet.AddElement(e);
  ASSERT_TRUE(doc->Select(win32::POINT{60, 80}, false, true));
  ASSERT_TRUE(doc->Select(win32::POINT{60, 20}, false, true));
  undo.BeginStep();
  doc->RemoveSelect();
  EXPECT_EQ(StepRecords(undo), "19 14r 14r");
  undo.EndStep();
  ASSERT_EQ(sheet.Elements.Count(), 1);

  EXPECT_EQ(undo.Undo(), UndoResult::Done);
  ASSERT_EQ(sheet.Elements.Count(), 3);
  EXPECT_EQ(sheet.Elements.Items(1), a);
  EXPECT_EQ(sheet.Elements.Items(2), b);
  EXPECT_EQ(undo.Redo(), UndoResult::Done);
  EXPECT_EQ(sheet.Elements.Count(), 1);  // the manager now keeps the arrows
}

TEST_F(UndoTest, RemoveDataIsUndoneWhole) {
  auto* chip = new KvDocColorChip(&sheet, 2, vcl::clRed, u"", 0, 0, 10, 10);
  auto* label = new KvDocSheafLabel(&sheet, 20, 20, 80, 50);
  sheet.AddElement(chip);
  sheet.AddElement(label);
  NumberSerialCounter = 7;
  FormulaSerialCounter = 8;
  undo.BeginStep();
  doc->RemoveData();
  EXPECT_EQ(StepRecords(undo), "19 3r 16r");
  undo.EndStep();
  EXPECT_EQ(sheet.Elements.Count(), 0);
  EXPECT_EQ(NumberSerialCounter, 0);
  EXPECT_EQ(FormulaSerialCounter, 0);
  EXPECT_EQ(undo.Undo(), UndoResult::Done);
  ASSERT_EQ(sheet.Elements.Count(), 2);
  EXPECT_EQ(sheet.Elements.Items(0), chip);
  EXPECT_EQ(sheet.Elements.Items(1), label);
}

// With the sheet's undo locked nothing is recorded; the removed elements are the host's.
TEST_F(UndoTest, LockedUndoRecordsNothing) {
  auto* label = new KvDocSheafLabel(&sheet, 20, 20, 80, 50);
  sheet.AddElement(label);
  sheet.UndoLocked = true;
  doc->SetDesign(false);
  ASSERT_TRUE(doc->Select(win32::POINT{50, 35}, false, false));
  Drag({35, 20}, {47, 31});
  undo.BeginStep();
  doc->RemoveSelect();
  EXPECT_EQ(undo.CurrentStep->Records.Count(), 0);
  undo.EndStep();
  EXPECT_EQ(undo.Undo(), UndoResult::NothingToDo);
  delete label;
}

}  // namespace
}  // namespace kelvra
