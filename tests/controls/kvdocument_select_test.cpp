// The document view's selection: which element a point picks, the selection queries and
// counts, and taking elements out of the sheet.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "docobject/kvdoccolorchip.h"
#include "docobject/kvdocinput.h"
#include "docobject/kvdocsheafimage.h"
#include "docobject/multiselect.h"
#include "kvdocument_fixture.h"
#include "platform/vcl/classes.h"

namespace kelvra {
namespace {

using test::ProbeArrow;
using test::ProbeElement;
using test::ViewFixture;

// These tests lay elements with known rectangles on the fixture's sheet, give the document view a
// point or a removal call, and compare the selection, sheet contents, counts and change codes that
// result. The sheet stays attached to the view throughout, and two callbacks record what it
// reports: repaints counts guide line paints and changes collects the sheet's codes. Tests zero
// repaints just before the step they measure, because setup may paint too. Taking an element out
// of the sheet does not free it, so a test that removes elements hands its pointers to KeepRemoved
// afterwards and the destructor deletes them.
class SelectTest : public ViewFixture {
 protected:
  // The sheet is attached before the callbacks are installed, so a repaint caused by attaching it
  // is not counted.
  SelectTest() {
    doc->SetSheet(&sheet);
    doc->OnPaintGuideLine = [this](win32::HDC, win32::RECT) { ++repaints; };
    sheet.OnChange = [this](std::int32_t code) { changes.push_back(code); };
  }
  ~SelectTest() override {
    for (KvDocElement* e : removed) delete e;
  }
  // Finds the selection's index in the sheet and returns the name at the same index, so names must
  // be filled in the order the elements are added. A selection that is not in the sheet gives "?",
  // and no selection gives "none".
  std::string SelectedName() const {
    for (int i = 0; i < sheet.Elements.Count(); ++i) {
      if (sheet.Elements.Items(i) == doc->Selected()) return names.at(static_cast<std::size_t>(i));
    }
    return doc->Selected() ? "?" : "none";
  }
  // Elements taken out of the sheet, freed by the test.
  void KeepRemoved(std::vector<KvDocElement*> elements) {
    for (KvDocElement* e : elements) {
      // An element still in the sheet is skipped, so a test may pass all it made. Duplicates are
      // not filtered: passing a removed element in two calls would delete it twice.
      if (sheet.Elements.IndexOf(e) < 0) removed.push_back(e);
    }
  }

  std::vector<std::string> names;
  std::vector<KvDocElement*> removed;
  std::vector<std::int32_t> changes;
  int repaints = 0;
};

// One element of a pick case. The kind decides whether it is built as an arrow or as a plain
// probe, and the four numbers are its rectangle.
struct Item {
  const char* name;
  std::uint8_t kind;
  std::int32_t l, t, r, b;
};

TEST_F(SelectTest, PickRules) {
  constexpr std::uint8_t N = ElementKind::Number, L = ElementKind::Label, B = ElementKind::Box,
                         A = ElementKind::Arrow, S = ElementKind::SheafImage;
  struct Case {
    const char* name;
    bool design;
    std::vector<Item> items;
    win32::POINT p;
    const char* only;  // the restriction, or null
    const char* expected;
  };
  // Overlaps are settled by distance to the centre. For a (centre 20,20) and b (centre 40,40), the
  // point 35,35 is 15 from a and 5 from b on both axes, so b wins. Halving truncates: 0..3 has
  // centre 1 and -3..0 has centre -1. Rounding the other way would tie with the neighbour at 2 or
  // -2, and the earlier element would win. The hit area reaches 2 beyond the rectangle, so for a
  // right edge of 10, x = 12 hits and x = 13 misses.
  const std::vector<Case> cases = {
      {"nearer centre wins", true, {{"a", N, 0, 0, 40, 40}, {"b", N, 20, 20, 60, 60}}, {35, 35}, nullptr, "b"},
      {"first stays when nearer", true, {{"a", N, 0, 0, 40, 40}, {"b", N, 20, 20, 60, 60}}, {25, 25}, nullptr, "a"},
      {"equal distance: earlier", false, {{"a", N, 0, 0, 40, 40}, {"b", L, 0, 0, 40, 40}}, {5, 5}, nullptr, "a"},
      {"centres halve towards zero", true, {{"a", N, 0, 0, 3, 40}, {"b", N, 0, 0, 4, 40}}, {2, 20}, nullptr, "b"},
      {"negative centres too", true, {{"b", N, -4, 0, 0, 40}, {"a", N, -3, 0, 0, 40}}, {-1, 20}, nullptr, "a"},
      {"widened by 2", true, {{"a", N, 0, 0, 10, 10}}, {12, -2}, nullptr, "a"},
      {"missed", true, {{"a", N, 0, 0, 10, 10}}, {13, 5}, nullptr, "none"},
      {"run: first box skipped", false, {{"box", B, 0, 0, 100, 100}, {"box2", B, 80, 80, 90, 90}}, {85, 85}, nullptr,
       "box2"},
      {"run: then nearer non-box", false,
       {{"box", B, 0, 0, 100, 100}, {"label", L, 0, 0, 60, 60}, {"num", N, 15, 15, 25, 25}}, {20, 20}, nullptr, "num"},
      {"run: nearer box does not replace", false, {{"label", L, 0, 0, 60, 60}, {"box", B, 15, 15, 25, 25}}, {20, 20},
       nullptr, "label"},
      {"design: nearer box replaces", true, {{"label", L, 0, 0, 60, 60}, {"box", B, 15, 15, 25, 25}}, {20, 20}, nullptr,
       "box"},
      {"design: first box taken", true, {{"box", B, 0, 0, 100, 100}}, {85, 85}, nullptr, "box"},
      {"arrow wins over all", true, {{"a", N, 0, 0, 40, 40}, {"arrow", A, 0, 0, 100, 100}}, {20, 20}, nullptr, "arrow"},
      {"last arrow hit", false, {{"arrow1", A, 0, 0, 40, 40}, {"arrow2", A, 0, 0, 40, 40}, {"arrow3", A, 50, 0, 60, 9}},
       {20, 20}, nullptr, "arrow2"},
      {"sheaf image after a field", false, {{"a", N, 0, 0, 40, 40}, {"sheaf", S, 0, 0, 100, 100}}, {20, 20}, nullptr,
       "sheaf"},
      {"field after a sheaf image", false, {{"sheaf", S, 0, 0, 100, 100}, {"a", N, 0, 0, 40, 40}}, {20, 20}, nullptr,
       "a"},
      {"restricted: not hit", true, {{"a", N, 0, 0, 40, 40}, {"b", N, 60, 60, 70, 70}}, {20, 20}, "b", "none"},
      {"restricted: the farther one", true, {{"a", N, 0, 0, 40, 40}, {"b", N, 0, 0, 100, 100}}, {20, 20}, "b", "b"},
      {"restricted: another arrow", true, {{"arrow1", A, 0, 0, 40, 40}, {"a", N, 0, 0, 40, 40}}, {20, 20}, "a", "a"},
      {"restricted: run box", false, {{"box", B, 0, 0, 40, 40}}, {20, 20}, "box", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The selection is dropped before the elements are deleted, so the view keeps no pointer to a
    // freed one.
    doc->ResetSelectElement();
    while (sheet.Elements.Count() > 0) {
      // Working from the end frees the object and then drops its slot, leaving the other indices
      // unchanged.
      delete static_cast<KvDocElement*>(sheet.Elements.Last());
      sheet.Elements.Delete(sheet.Elements.Count() - 1);
    }
    names.clear();
    KvDocElement* only = nullptr;
    for (const Item& it : c.items) {
      // The cast gives both branches of the conditional one common pointer type. Arrows start
      // unselected here.
      KvDocElement* e = it.kind == A ? static_cast<KvDocElement*>(AddArrow(it.name, it.l, it.t, it.r, it.b, false))
                                     : AddProbe(it.name, it.kind, it.l, it.t, it.r, it.b);
      names.push_back(it.name);
      if (c.only && std::string(c.only) == it.name) only = e;
    }
    doc->SetDesign(c.design);
    // A case with a restriction goes through ElementSelect, which takes the one element allowed.
    // The others use Select, which considers the whole sheet.
    bool picked = c.only ? doc->ElementSelect(c.p, false, false, only) : doc->Select(c.p, false, false);
    EXPECT_EQ(SelectedName(), c.expected);
    // The return value must agree with the selection: true exactly when something was picked.
    EXPECT_EQ(picked, std::string(c.expected) != "none");
  }
}

TEST_F(SelectTest, MultiFlagAndRepaint) {
  AddProbe("a", ElementKind::Number, 0, 0, 40, 40);
  repaints = 0;
  // The second argument asks for a repaint and the third sets the multi-select flag, so this call
  // raises the flag and paints nothing.
  doc->Select(win32::POINT{5, 5}, false, true);
  EXPECT_TRUE(GetMultiSelect());
  EXPECT_EQ(repaints, 0);
  // A point that hits nothing still updates the flag, clears the selection and repaints when
  // asked.
  doc->ElementSelect(win32::POINT{500, 500}, true, false, nullptr);
  EXPECT_FALSE(GetMultiSelect());
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(doc->Selected(), nullptr);
}

TEST_F(SelectTest, SelectedElementAndChartCells) {
  auto* chart = new test::Probe<KvDocChart>(&log, "chart", 0, 0, 100, 100);
  sheet.AddElement(chart);
  // The vector owns the cells and the chart's list holds plain pointers to them.
  std::vector<std::unique_ptr<ProbeElement>> cells;
  for (int i = 0; i < 2; ++i) {
    cells.push_back(std::make_unique<ProbeElement>(&log, "cell", ElementKind::Number, 0, i * 10, 10, i * 10 + 10));
    chart->Cells.Add(cells.back().get());
  }
  EXPECT_EQ(doc->GetSelectElement(true), nullptr);
  EXPECT_EQ(doc->GetCellValue(0), nullptr);
  ASSERT_TRUE(doc->Select(win32::POINT{50, 50}, false, false));
  struct Case {
    std::int32_t index;
    KvDocElement* inner;
  };
  // An index outside the two cells, here 2 and -1, falls back to cell 0 instead of failing.
  const Case cases[] = {{1, cells[1].get()}, {0, cells[0].get()}, {2, cells[0].get()}, {-1, cells[0].get()}};
  for (const Case& c : cases) {
    chart->CellIndex = c.index;
    EXPECT_EQ(doc->GetSelectElement(true), c.inner) << c.index;
    EXPECT_EQ(doc->GetSelectElement(false), chart);
  }
  EXPECT_EQ(doc->GetCellValue(1), cells[1].get());
  // GetCellValue has no such fallback: with a chart selected, a bad index raises the list's error.
  EXPECT_THROW(doc->GetCellValue(2), vcl::EListError);
  EXPECT_THROW(doc->GetCellValue(-1), vcl::EListError);
  chart->Cells.Clear();
  // An empty chart has no inner element, and the query answers null rather than the chart itself.
  EXPECT_EQ(doc->GetSelectElement(true), nullptr);

  auto* field = AddProbe("field", ElementKind::Number, 200, 200, 220, 220);
  ASSERT_TRUE(doc->Select(win32::POINT{210, 210}, false, false));
  // An ordinary field counts as its own inner element, but it has no cells, so GetCellValue gives
  // null.
  EXPECT_EQ(doc->GetSelectElement(true), field);
  EXPECT_EQ(doc->GetCellValue(0), nullptr);
}

TEST_F(SelectTest, ResetSelectElementDoesNotRepaint) {
  AddProbe("a", ElementKind::Number, 20, 20, 120, 70);
  ASSERT_TRUE(doc->Select(win32::POINT{50, 50}, false, false));
  // The mouse goes to the field's bottom-right corner, which is handle 8, so the reset has a
  // handle to clear.
  form.FeedMouseMove(120, 70);
  ASSERT_EQ(doc->ActiveHandle(), 8);
  repaints = 0;
  doc->ResetSelectElement();
  EXPECT_EQ(doc->Selected(), nullptr);
  EXPECT_EQ(doc->ActiveHandle(), 0);
  EXPECT_EQ(repaints, 0);
}

// Adds a 40 by 40 sheaf image with its flag preset. A later pick can change that flag through its
// hit test.
KvDocSheafImage* AddSheaf(KvHostSheet& sheet, std::int32_t l, std::int32_t t, bool selected) {
  auto* e = new KvDocSheafImage(&sheet, l, t, l + 40, t + 40);
  e->SheafSelected = selected;
  sheet.AddElement(e);
  return e;
}

TEST_F(SelectTest, SelectionCounts) {
  AddProbe("a", ElementKind::Number, 0, 0, 40, 40);
  AddArrow("arrow1", 100, 0, 140, 40, true);
  AddArrow("arrow2", 200, 0, 240, 40, false);
  AddArrow("arrow3", 300, 0, 340, 40, true);
  AddSheaf(sheet, 0, 100, true);
  AddSheaf(sheet, 100, 100, false);
  // The multi-select flag is on, so this pick leaves the other elements' selected flags standing
  // for the counts.
  ASSERT_TRUE(doc->Select(win32::POINT{20, 20}, false, true));
  repaints = 0;
  EXPECT_EQ(doc->GetSelectedArrowNum(), 0);  // the selection is no arrow
  // Two arrows and one sheaf image carry the flag. The field, though it is the view's selection,
  // is not counted.
  EXPECT_EQ(doc->GetSelectedEltNum(), 3);
  // The two queries cause two repaints between them, so they are not free of side effects.
  EXPECT_EQ(repaints, 2);
  ASSERT_TRUE(doc->Select(win32::POINT{120, 20}, false, true));
  EXPECT_EQ(doc->GetSelectedArrowNum(), 2);
}

// With a sheaf image selected, every selected sheaf image and arrow goes.
TEST_F(SelectTest, RemoveSelectTakesEverySelectedSheafImageAndArrow) {
  auto* a = AddProbe("a", ElementKind::Number, 0, 0, 40, 40);
  KvDocSheafImage* first = AddSheaf(sheet, 0, 100, true);
  KvDocSheafImage* second = AddSheaf(sheet, 100, 100, true);
  KvDocSheafImage* unselected = AddSheaf(sheet, 200, 100, false);
  ProbeArrow* arrow = AddArrow("arrow", 300, 0, 340, 40, true);
  ASSERT_TRUE(doc->Select(win32::POINT{120, 120}, false, false));
  ASSERT_EQ(doc->Selected(), second);
  first->SheafSelected = true;  // the pick's hit test cleared it
  doc->RemoveSelect();
  KeepRemoved({a, first, second, unselected, arrow});
  ASSERT_EQ(sheet.Elements.Count(), 2);
  EXPECT_EQ(sheet.Elements.Items(0), a);
  EXPECT_EQ(sheet.Elements.Items(1), unselected);
  // One change code per element taken out: two sheaf images and one arrow.
  EXPECT_EQ(changes.size(), 3u);
}

// An input field's inner element.
TEST_F(SelectTest, InnerElementOfAnInputField) {
  auto* input = new KvDocInput(&sheet, 0, vcl::TRect(0, 0, 80, 40), 0, vcl::clBlack, 0, 30);
  ASSERT_TRUE(input->SetInner(std::make_unique<KvDocColorChip>(input, 1, vcl::clRed, u"", 30, 0, 80, 40)));
  sheet.AddElement(input);
  // The point lies left of the inner chip, which starts at x = 30, so the answer does not depend
  // on where the field was hit.
  ASSERT_TRUE(doc->Select(win32::POINT{20, 20}, false, false));
  EXPECT_EQ(doc->GetSelectElement(true), input->Inner());
  // Without this check the comparison above would also pass with two nulls.
  EXPECT_NE(input->Inner(), nullptr);
  EXPECT_EQ(doc->GetSelectElement(false), input);
}

TEST_F(SelectTest, RemoveSelectTakesEverySelectedArrow) {
  auto* a = AddProbe("a", ElementKind::Number, 0, 0, 40, 40);
  ProbeArrow* arrow1 = AddArrow("arrow1", 100, 0, 140, 40, true);
  ProbeArrow* arrow2 = AddArrow("arrow2", 200, 0, 240, 40, true);
  ProbeArrow* arrow3 = AddArrow("arrow3", 300, 0, 340, 40, false);
  ASSERT_TRUE(doc->Select(win32::POINT{220, 20}, false, true));
  form.FeedMouseMove(220, 20);
  repaints = 0;
  doc->RemoveSelect();
  KeepRemoved({a, arrow1, arrow2, arrow3});
  EXPECT_EQ(changes, (std::vector<std::int32_t>{16, 16}));
  ASSERT_EQ(sheet.Elements.Count(), 2);
  EXPECT_EQ(sheet.Elements.Items(0), a);
  EXPECT_EQ(sheet.Elements.Items(1), arrow3);
  EXPECT_EQ(doc->Selected(), nullptr);
  EXPECT_EQ(doc->ActiveHandle(), 0);
  // Two arrows go, yet the view repaints once for the whole removal.
  EXPECT_EQ(repaints, 1);

  // Any other element goes alone; with nothing selected nothing goes.
  ASSERT_TRUE(doc->Select(win32::POINT{20, 20}, false, false));
  doc->RemoveSelect();
  doc->RemoveSelect();
  // The arrows were handed over above, so passing them again would free them twice.
  KeepRemoved({a});
  EXPECT_EQ(changes.size(), 3u);
  ASSERT_EQ(sheet.Elements.Count(), 1);
  EXPECT_EQ(sheet.Elements.Items(0), arrow3);
}

TEST_F(SelectTest, RemoveDataEmptiesTheSheetAndResetsCounters) {
  // The pointers are gathered first because the sheet will no longer list them after the call.
  std::vector<KvDocElement*> all{AddProbe("a", ElementKind::Number, 0, 0, 40, 40),
                                 AddArrow("arrow", 100, 0, 140, 40, true),
                                 AddProbe("b", ElementKind::Formula, 0, 50, 40, 90)};
  sheet.NumberCounter = 4;
  sheet.FormulaCounter = 5;
  sheet.ThirdCounter = 6;
  ASSERT_TRUE(doc->Select(win32::POINT{20, 20}, false, false));
  repaints = 0;
  doc->RemoveData();
  KeepRemoved(all);
  EXPECT_EQ(sheet.Elements.Count(), 0);
  // Emptying the sheet reports one code for all three elements, where RemoveSelect reports one for
  // each.
  EXPECT_EQ(changes, (std::vector<std::int32_t>{16}));
  EXPECT_EQ(sheet.NumberCounter, 0);
  EXPECT_EQ(sheet.FormulaCounter, 0);
  EXPECT_EQ(sheet.ThirdCounter, 0);
  EXPECT_EQ(doc->Selected(), nullptr);
  EXPECT_EQ(repaints, 1);

  doc->RemoveData();  // an empty sheet: no change code
  EXPECT_EQ(changes.size(), 1u);
}

}  // namespace
}  // namespace kelvra
