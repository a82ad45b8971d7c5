// The document view under the mouse, through the headless form: positions and snapping,
// which presses reach the host, cursors per handle, drags of one element and of every
// selected arrow, chart cell picking, and GDI objects over many drag steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvdocument_fixture.h"

namespace kelvra {
namespace {

using test::ProbeArrow;
using test::ProbeElement;
using test::ViewFixture;
using vcl::TShiftState;

class MouseTest : public ViewFixture {
 protected:
  MouseTest() {
    doc->OnMouseDown = [this](vcl::TObject*, vcl::TMouseButton b, TShiftState s, int x, int y) {
      events.Add(std::string(b == vcl::mbLeft ? "Down" : b == vcl::mbRight ? "RDown" : "MDown") +
                 (s.Contains(vcl::ssDouble) ? "2" : "") + At(x, y));
    };
    doc->OnMouseMove = [this](vcl::TObject*, TShiftState, int x, int y) { events.Add("Move" + At(x, y)); };
    doc->OnMouseUp = [this](vcl::TObject*, vcl::TMouseButton, TShiftState, int x, int y) {
      events.Add("Up" + At(x, y));
    };
    sheet.OnChange = [this](std::int32_t code) { events.Add("Change" + std::to_string(code)); };
    doc->SetSheet(&sheet);
  }
  static std::string At(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

  // The tracking calls made on probes (paint calls left out).
  std::string Tracks() const {
    std::string out;
    for (const std::string& c : log.calls) {
      if (c.find("Paint") != std::string::npos) continue;
      out += (out.empty() ? "" : " ") + c;
    }
    return out;
  }
  void Clear() {
    log.calls.clear();
    events.calls.clear();
  }
  // A press and release, long enough after the last one not to make a double click.
  void Click(int x, int y, vcl::TMouseButton b = vcl::mbLeft, TShiftState keys = {}) {
    form.Elapse(1000);
    form.FeedMouseDown(b, x, y, keys);
    form.FeedMouseUp(b, x, y, keys);
  }

  test::CallLog events;
};

TEST_F(MouseTest, PositionsAreSnappedDocumentUnits) {
  struct Case {
    const char* name;
    bool design;
    std::int32_t grid;  // of the current mode
    std::int32_t posX, posY, num, den;
    std::string at;  // what the host's events receive
    double realX, realY;
  };
  const Case cases[] = {
      {"design grid 8", true, 8, 0, 0, 1, 1, "(8,16)", 13.0, 21.0},
      {"run grid 1", false, 1, 0, 0, 1, 1, "(13,21)", 13.0, 21.0},
      {"scrolled 1/2, grid 5", false, 5, 100, 50, 1, 2, "(125,90)", 126.0, 92.0},
      {"2/3, no grid", false, 0, 0, 0, 2, 3, "(19,31)", 19.5, 31.5},
      {"negative moves towards 0", false, 8, -20, -20, 1, 1, "(0,0)", -7.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc->SetDesign(c.design);
    doc->SetZoom(c.num, c.den);
    doc->SetRGridSpace(c.grid);
    doc->SetDGridSpace(c.grid);
    doc->SetPosition(c.posX, c.posY);
    Clear();
    form.FeedMouseMove(13, 21);
    EXPECT_EQ(doc->RealPosX(), c.realX);
    EXPECT_EQ(doc->RealPosY(), c.realY);
    form.FeedMouseDown(vcl::mbLeft, 13, 21);
    form.FeedMouseUp(vcl::mbLeft, 13, 21);
    EXPECT_EQ(events.Joined(), "Move" + c.at + " Down" + c.at + " Up" + c.at);
    form.Elapse(1000);
  }
}

// Which presses reach the host's OnMouseDown, by sheet state, keys and cursor.
TEST_F(MouseTest, PressesThatReachTheHost) {
  struct Case {
    const char* name;
    bool editable;
    vcl::TCursor cursor;
    vcl::TMouseButton button;
    TShiftState keys;
    bool doubleClick;
    std::string events;
  };
  const Case cases[] = {
      {"plain press", true, vcl::crDefault, vcl::mbLeft, {}, false, "Down(16,24) Up(16,24)"},
      {"double click", true, vcl::crDefault, vcl::mbLeft, {}, true, "Down(16,24) Up(16,24) Down2(16,24) Up(16,24)"},
      {"not editable", false, vcl::crDefault, vcl::mbLeft, {}, false, "Up(16,24)"},
      {"not editable, double", false, vcl::crDefault, vcl::mbLeft, {}, true, "Up(16,24) Up(16,24)"},
      {"not editable, Ctrl", false, vcl::crDefault, vcl::mbLeft, {vcl::ssCtrl}, false, "Down(16,24) Up(16,24)"},
      {"not editable, Ctrl right", false, vcl::crDefault, vcl::mbRight, {vcl::ssCtrl}, false, "Up(16,24)"},
      {"not editable, hand", false, vcl::crHandPoint, vcl::mbLeft, {}, false, "Down(16,24) Up(16,24)"},
      {"right", true, vcl::crDefault, vcl::mbRight, {}, false, "RDown(16,24) Up(16,24)"},
      {"middle", true, vcl::crDefault, vcl::mbMiddle, {}, false, "MDown(16,24) Up(16,24)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sheet.Editable = c.editable;
    doc->SetCursor(c.cursor);
    Clear();
    Click(20, 30, c.button, c.keys);
    if (c.doubleClick) {
      form.FeedMouseDown(c.button, 20, 30, c.keys);
      form.FeedMouseUp(c.button, 20, 30, c.keys);
    }
    EXPECT_EQ(events.Joined(), c.events);
  }
}

// In design mode the cursor follows the handle under the mouse on the selected element.
TEST_F(MouseTest, CursorPerHandle) {
  auto* a = AddProbe("a", ElementKind::Number, 20, 20, 120, 70);
  doc->SetDGridSpace(0);
  ASSERT_TRUE(doc->Select(win32::POINT{50, 50}, false, false));
  struct Case {
    int x, y;
    std::uint8_t handle;
    vcl::TCursor cursor;
  };
  const Case rect[] = {
      {20, 20, 1, vcl::crSizeNWSE},  {70, 20, 2, vcl::crSizeNS},   {120, 20, 3, vcl::crSizeNESW},
      {20, 45, 4, vcl::crSizeWE},    {120, 45, 5, vcl::crSizeWE},  {20, 70, 6, vcl::crSizeNESW},
      {70, 70, 7, vcl::crSizeNS},    {120, 70, 8, vcl::crSizeNWSE}, {40, 20, 9, vcl::crSizeAll},
      {70, 45, 0, vcl::crArrow},     {150, 100, 0, vcl::crArrow},
  };
  for (const Case& c : rect) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    form.FeedMouseMove(c.x, c.y);
    EXPECT_EQ(doc->ActiveHandle(), c.handle);
    EXPECT_EQ(doc->Cursor(), c.cursor);
    EXPECT_EQ(form.CurrentCursor(), c.cursor);
  }
  const std::pair<int, vcl::TCursor> others[] = {{10, vcl::crSizeWE},    {11, vcl::crSizeNS},    {12, vcl::crHandPoint},
                                                 {13, vcl::crHandPoint}, {14, vcl::crHandPoint}, {15, vcl::crArrow},
                                                 {16, vcl::crArrow},     {255, vcl::crArrow}};
  for (auto [code, cursor] : others) {
    SCOPED_TRACE(code);
    a->fixedHandle = code;
    form.FeedMouseMove(50, 50);
    EXPECT_EQ(doc->ActiveHandle(), code);
    EXPECT_EQ(doc->Cursor(), cursor);
  }
  doc->ResetSelectElement();
  form.FeedMouseMove(50, 51);
  EXPECT_EQ(doc->ActiveHandle(), 0);
  EXPECT_EQ(doc->Cursor(), vcl::crArrow);
}

TEST_F(MouseTest, RunModeCursorFeedbackBySelectedKind) {
  doc->SetDesign(false);
  auto* field = AddProbe("field", ElementKind::Number, 20, 20, 60, 40);
  auto* sheafLabel = AddProbe("sheafLabel", ElementKind::SheafLabel, 100, 20, 140, 40);
  field->fixedHandle = 5;
  sheafLabel->fixedHandle = 7;

  form.FeedMouseMove(30, 30);  // nothing selected
  EXPECT_EQ(doc->Cursor(), vcl::crArrow);
  doc->SetCursor(vcl::crCross);
  ASSERT_TRUE(doc->Select(win32::POINT{30, 30}, false, false));
  form.FeedMouseMove(31, 30);  // an ordinary field: cursor and handle stay
  EXPECT_EQ(doc->ActiveHandle(), 0);
  EXPECT_EQ(doc->Cursor(), vcl::crCross);
  ASSERT_TRUE(doc->Select(win32::POINT{110, 30}, false, false));
  form.FeedMouseMove(110, 30);
  EXPECT_EQ(doc->ActiveHandle(), 7);
  EXPECT_EQ(doc->Cursor(), vcl::crSizeNS);

  // Arrows: the selected ones are asked in list order until one gives the move handle.
  ProbeArrow* first = AddArrow("first", 0, 100, 50, 120, true);
  ProbeArrow* unselected = AddArrow("unselected", 0, 100, 50, 120, false);
  ProbeArrow* second = AddArrow("second", 0, 100, 50, 120, true);
  ProbeArrow* third = AddArrow("third", 0, 100, 50, 120, true);
  unselected->fixedHandle = 9;
  struct Case {
    int first, second, third;
    std::uint8_t handle;
  };
  const Case cases[] = {{12, 9, 13, 9}, {9, 12, 12, 9}, {12, 13, 14, 14}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    ASSERT_TRUE(doc->ElementSelect(win32::POINT{20, 110}, false, true, second));
    first->fixedHandle = c.first;
    second->fixedHandle = c.second;
    third->fixedHandle = c.third;
    form.FeedMouseMove(20, 110);
    EXPECT_EQ(doc->ActiveHandle(), c.handle) << c.first << " " << c.second << " " << c.third;
  }
}

TEST_F(MouseTest, DesignDragResizesWithSnappingAndNoEvents) {
  auto* a = AddProbe("a", ElementKind::Number, 20, 20, 120, 72);
  ASSERT_TRUE(doc->Select(win32::POINT{50, 50}, false, false));
  form.FeedMouseMove(120, 72);
  ASSERT_EQ(doc->ActiveHandle(), 8);
  Clear();
  form.FeedMouseDown(vcl::mbLeft, 121, 73);
  EXPECT_EQ(a->Handle, 8);
  EXPECT_EQ(doc->ActiveHandle(), 0);
  form.FeedMouseMove(133, 85);
  EXPECT_EQ(doc->Cursor(), vcl::crArrow);  // dragging in design mode
  form.FeedMouseMove(150, 97);
  form.FeedMouseUp(vcl::mbLeft, 141, 93);
  EXPECT_EQ(Tracks(), "a.BeginTrack a.Track(120,72) a.Track(128,80) a.Track(144,96) a.EndTrack");
  EXPECT_EQ(events.Joined(), "");
  EXPECT_EQ(a->Handle, 0);
  EXPECT_EQ(a->Left, 20);
  EXPECT_EQ(a->Top, 20);
  EXPECT_EQ(a->Right, 136);
  EXPECT_EQ(a->Bottom, 88);

  // Hovering again; a press away from the handles is the host's.
  form.FeedMouseMove(60, 40);
  Clear();
  Click(60, 40);
  EXPECT_EQ(events.Joined(), "Down(56,40) Up(56,40)");
  EXPECT_EQ(Tracks(), "");
}

// The second press of a double click on a handle is the host's: it starts no drag.
TEST_F(MouseTest, DoubleClickStartsNoDrag) {
  auto* a = AddProbe("a", ElementKind::Number, 20, 20, 120, 72);
  ASSERT_TRUE(doc->Select(win32::POINT{50, 50}, false, false));
  form.FeedMouseMove(120, 72);
  Clear();
  Click(120, 72);
  EXPECT_EQ(Tracks(), "a.BeginTrack a.Track(120,72) a.EndTrack");
  form.FeedMouseMove(120, 72);
  ASSERT_EQ(doc->ActiveHandle(), 8);
  Clear();
  form.FeedMouseDown(vcl::mbLeft, 120, 72);
  EXPECT_EQ(events.Joined(), "Down2(120,72)");
  EXPECT_EQ(a->Handle, 0);
  EXPECT_EQ(Tracks(), "");
  form.FeedMouseUp(vcl::mbLeft, 120, 72);
}

TEST_F(MouseTest, RunDragSendsAChangeBeforeEveryStep) {
  auto* a = AddProbe("a", ElementKind::Number, 20, 20, 120, 70);
  doc->SetDesign(false);
  a->fixedHandle = 9;
  ASSERT_TRUE(doc->Select(win32::POINT{50, 50}, false, false));
  form.FeedMouseMove(50, 50);  // an ordinary field in run mode keeps ActiveHandle ...
  EXPECT_EQ(doc->ActiveHandle(), 0);
  doc->SetDesign(true);  // ... so hover in design mode, then drag in run mode
  form.FeedMouseMove(50, 50);
  doc->SetDesign(false);
  Clear();
  form.FeedMouseDown(vcl::mbLeft, 50, 50);
  form.FeedMouseMove(53, 52);
  form.FeedMouseMove(60, 41);
  form.FeedMouseUp(vcl::mbLeft, 60, 41);
  EXPECT_EQ(events.Joined(), "Change1024 Change1024");
  EXPECT_EQ(Tracks(), "a.BeginTrack a.Track(50,50) a.Track(53,52) a.Track(60,41) a.EndTrack");
  EXPECT_EQ(a->Left, 30);
  EXPECT_EQ(a->Top, 11);
  EXPECT_EQ(a->Right, 130);
  EXPECT_EQ(a->Bottom, 61);
}

// Every selected arrow is dragged on the handle under the mouse; others stay.
TEST_F(MouseTest, SelectedArrowsMoveTogether) {
  ProbeArrow* first = AddArrow("first", 10, 10, 50, 30, true);
  ProbeArrow* other = AddArrow("other", 10, 60, 50, 80, false);
  ProbeArrow* second = AddArrow("second", 100, 10, 140, 30, true);
  for (ProbeArrow* a : {first, other, second}) a->fixedHandle = 9;
  ASSERT_TRUE(doc->ElementSelect(win32::POINT{20, 20}, false, true, first));
  form.FeedMouseMove(20, 20);
  ASSERT_EQ(doc->ActiveHandle(), 9);
  Clear();
  form.FeedMouseDown(vcl::mbLeft, 20, 20);
  EXPECT_EQ(doc->ActiveHandle(), 9);  // kept for arrows
  form.FeedMouseMove(28, 36);
  form.FeedMouseUp(vcl::mbLeft, 28, 36);
  EXPECT_EQ(Tracks(),
            "first.BeginTrack second.BeginTrack first.Track(16,16) "
            "first.Track(24,32) second.Track(24,32) first.EndTrack second.EndTrack");
  EXPECT_EQ(events.Joined(), "Change1024 Change1024");  // one per arrow and step, in design mode too
  EXPECT_EQ(first->Left, 18);
  EXPECT_EQ(first->Top, 26);
  EXPECT_EQ(second->Left, 108);
  EXPECT_EQ(second->Top, 26);
  EXPECT_EQ(other->Top, 60);

  // Shift with an arrow selected: no drag, the press is the host's.
  form.Elapse(1000);
  form.FeedMouseMove(20, 20);
  Clear();
  Click(20, 20, vcl::mbLeft, {vcl::ssShift});
  EXPECT_EQ(Tracks(), "");
  EXPECT_EQ(doc->ActiveHandle(), 0);
  EXPECT_EQ(events.Joined(), "Down(16,16) Up(16,16)");
  // A right press with an arrow selected stops without an event.
  Clear();
  Click(20, 20, vcl::mbRight);
  EXPECT_EQ(events.Joined(), "Up(16,16)");
}

// A right click on a chart whose handle under the mouse is the cell-picking one.
class ChartPickTest : public MouseTest {
 protected:
  ChartPickTest() {
    chart = new test::Probe<KvDocChart>(&log, "chart", 40, 40, 140, 100);
    chart->fixedHandle = 15;
    chart->Owner = &sheet;
    sheet.AddElement(chart);
    for (int i = 0; i < 2; ++i) {
      cells.push_back(std::make_unique<ProbeElement>(&log, "cell", ElementKind::Number, i * 50, 0, i * 50 + 50, 30));
      cells.back()->Owner = chart;
      chart->Cells.Add(cells.back().get());
    }
    doc->SetDGridSpace(1);
    doc->Refresh();
    EXPECT_TRUE(doc->Select(win32::POINT{60, 50}, false, false));
    form.FeedMouseMove(60, 50);
    EXPECT_EQ(doc->ActiveHandle(), 15);
  }
  std::string Marks() const {
    return std::string(cells[0]->Highlight ? "1" : "0") + (cells[1]->Highlight ? "1" : "0") +
           (cells[0]->HighlightShown ? "1" : "0") + (cells[1]->HighlightShown ? "1" : "0");
  }
  std::vector<std::unique_ptr<ProbeElement>> cells;
  test::Probe<KvDocChart>* chart;
};

TEST_F(ChartPickTest, HighlightsTheCellUnderThePointAndInvertsItsMark) {
  Clear();
  Click(60, 50, vcl::mbRight);
  EXPECT_EQ(events.Joined(), "Change2 RDown(60,50) Up(60,50)");
  EXPECT_EQ(Marks(), "1010");
  // The inside of cell 0, (40, 40)-(90, 70) on the control, inverted inside by 3 and 2.
  EXPECT_EQ(Pixel(43, 43), vcl::clBlack);
  EXPECT_EQ(Pixel(87, 67), vcl::clBlack);
  EXPECT_EQ(Pixel(42, 50), vcl::clWhite);
  EXPECT_EQ(Pixel(88, 50), vcl::clWhite);
  EXPECT_EQ(Pixel(50, 68), vcl::clWhite);

  // The highlighted cell again: nothing changes, no change code.
  Clear();
  Click(61, 51, vcl::mbRight);
  EXPECT_EQ(events.Joined(), "RDown(61,51) Up(61,51)");
  EXPECT_EQ(Marks(), "1010");

  // The other cell: both marks flip on the screen.
  Clear();
  Click(110, 50, vcl::mbRight);
  EXPECT_EQ(events.Joined(), "Change2 RDown(110,50) Up(110,50)");
  EXPECT_EQ(Marks(), "0101");
  EXPECT_EQ(Pixel(50, 50), vcl::clWhite);
  EXPECT_EQ(Pixel(100, 50), vcl::clBlack);

  // Below the cells: none stays highlighted.
  Clear();
  Click(110, 90, vcl::mbRight);
  EXPECT_EQ(Marks(), "0000");
  EXPECT_EQ(Pixel(100, 50), vcl::clWhite);
}

// A chart about to be dragged learns its sheet.
TEST_F(ChartPickTest, ADraggedChartKnowsItsSheet) {
  chart->fixedHandle = 9;
  form.FeedMouseMove(60, 50);
  EXPECT_EQ(chart->ChartSheet, nullptr);
  form.FeedMouseDown(vcl::mbLeft, 60, 50);
  EXPECT_EQ(chart->ChartSheet, &sheet);
  form.FeedMouseUp(vcl::mbLeft, 60, 50);
}

TEST_F(MouseTest, NoGdiObjectOutlivesManyDragSteps) {
  auto* a = AddProbe("a", ElementKind::Number, 20, 20, 120, 70);
  ProbeArrow* arrow = AddArrow("arrow", 10, 100, 50, 120, true);
  a->fixedHandle = 9;
  arrow->fixedHandle = 9;
  log.calls.reserve(40000);
  const int live = win32::GdiLiveObjectCount();
  for (int round = 0; round < 2; ++round) {
    doc->SetDesign(round == 0);
    doc->SetDesign(true);
    ASSERT_TRUE(round == 0 ? doc->Select(win32::POINT{50, 50}, false, false)
                           : doc->ElementSelect(win32::POINT{20, 110}, false, false, arrow));
    form.FeedMouseMove(50, 50);
    doc->SetDesign(round == 0);
    form.FeedMouseDown(vcl::mbLeft, 50, 50);
    for (int i = 0; i < 5000; ++i) form.FeedMouseMove(50 + i % 40, 50 + i % 30);
    form.FeedMouseUp(vcl::mbLeft, 60, 60);
    log.calls.clear();
  }
  EXPECT_EQ(win32::GdiLiveObjectCount(), live);
}

}  // namespace
}  // namespace kelvra
