// The element base: construction, hit test, handles, tracking, the rubber band, the
// control rectangle and the chart neighbours.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "docobject/kvdocobject.h"
#include "support/gdi_canvas.h"

namespace kelvra {
namespace {

// The smallest concrete element: the base behaviour alone.
class PlainElement : public KvDocElement {
 public:
  // The second and third arguments passed to the base are the same for every test element, so only
  // kind and edges vary from test to test.
  PlainElement(std::uint8_t kind, int l, int t, int r, int b) : KvDocElement(kind, 1, vcl::clBlack, l, t, r, b) {}
  // The overrides do nothing and the two record functions report failure, so whatever a test
  // observes comes from the base code.
  void DesignPaint(KvDocSheet*, win32::HDC, const TViewStatus&, bool, bool, int, bool) override {}
  bool LoadFromFile(win32::HANDLE, std::int32_t) override { return false; }
  bool SaveToFile(win32::HANDLE) override { return false; }
};

// Serves as the owner in the offset and neighbour tests. Some of them set Left and Top directly,
// which leaves Right and Bottom at 1000.
class PlainSheet : public KvDocSheet {
 public:
  PlainSheet() : KvDocSheet(0, 0, 1000, 1000) {}
  vcl::TFont* GetFont() override { return nullptr; }
  void DesignPaint(KvDocSheet*, win32::HDC, const TViewStatus&, bool, bool, int, bool) override {}
  bool LoadFromFile(win32::HANDLE, std::int32_t) override { return false; }
  bool SaveToFile(win32::HANDLE) override { return false; }
};

// Puts the edges in the order left, top, right, bottom, so one comparison covers the whole
// rectangle and a failure prints all four values.
std::vector<int> RectOf(const KvDocObject& e) { return {e.Left, e.Top, e.Right, e.Bottom}; }

TEST(Element, ConstructorDefaults) {
  const PlainElement e(ElementKind::Box, 1, 2, 3, 4);
  EXPECT_EQ(e.Kind, ElementKind::Box);
  EXPECT_EQ(RectOf(e), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(e.Owner, nullptr);
  EXPECT_EQ(e.Handle, 0);
  EXPECT_EQ(e.FrameSides, (std::array<std::uint8_t, 4>{1, 1, 1, 1}));
  EXPECT_FALSE(e.Highlight || e.HighlightShown || e.SaveScaled);
  EXPECT_EQ(e.HostInts, (std::array<std::int32_t, 6>{}));
  EXPECT_FALSE(e.Back.Used);
  // The background colour starts as white although Back.Used is false, so setting Used alone gives
  // a white background.
  EXPECT_EQ(ColorRecordToTColor(e.Back), 0xFFFFFF);
}

// An element without data of its own needs no buffer space. Both buffer functions then return null
// rather than the pointer they were given, so a caller that chains the returned position has to
// allow for null.
TEST(Element, BaseSlotsDoNothing) {
  PlainElement e(ElementKind::Box, 0, 0, 10, 10);
  std::uint8_t buffer[4] = {};
  EXPECT_EQ(e.BufferSize(), 0);
  EXPECT_EQ(e.SaveToBuffer(buffer), nullptr);
  EXPECT_EQ(e.LoadFromBuffer(buffer), nullptr);
  EXPECT_FALSE(e.HasValue());
  EXPECT_EQ(e.GetFont(), nullptr);
}

// The widened range is inclusive at both ends: for edges 0 and 10 it runs from -2 to 12, so 12
// hits and 13 misses.
TEST(Element, HitTestWidensTheRectangleByTwo) {
  PlainElement e(ElementKind::Box, 0, 0, 10, 10);
  struct Case {
    int x, y;
    bool hit;
  };
  // The first row lies inside or exactly on the widened border. In the second row one coordinate
  // is a single step outside while the other is in range, so each of the four sides is tested
  // separately.
  const Case cases[] = {
      {-2, -2, true}, {12, 12, true}, {5, 5, true},  {-2, 12, true},
      {13, 5, false}, {5, 13, false}, {-3, 0, false}, {0, -3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    EXPECT_EQ(e.HitTest(c.x, c.y), c.hit);
  }
  // The owner's offset is not applied.
  PlainSheet sheet;
  // With the offset applied the element would span 98 to 112 across, and the two results below
  // would be swapped. Callers therefore pass points relative to the owner.
  sheet.Left = 100;
  e.Owner = &sheet;
  EXPECT_TRUE(e.HitTest(5, 5));
  EXPECT_FALSE(e.HitTest(105, 5));
}

// Codes 1 to 3 run along the top from left to right, 4 and 5 are the left and right middles, 6 to
// 8 run along the bottom, 9 is a move and 0 is no handle. In the truncation cases the middle of
// -11 and 0 is -5, so its square covers -7 to -3 and x = -8 is a move. Rounding down to -6 would
// stretch the square to -8 and give code 2.
TEST(Element, HandleAt) {
  struct Case {
    int l, t, r, b;
    int x, y;
    int handle;
  };
  const Case cases[] = {
      // On (0, 0, 10, 10) the handle squares (edge - 2 .. edge + 2) touch each other, so
      // the top and bottom edges hold no move zone: (3, 0) lies on the top-middle square.
      {0, 0, 10, 10, 0, 0, 1},    {0, 0, 10, 10, 5, 0, 2},   {0, 0, 10, 10, 10, 0, 3},
      {0, 0, 10, 10, 0, 5, 4},    {0, 0, 10, 10, 10, 5, 5},  {0, 0, 10, 10, 0, 10, 6},
      {0, 0, 10, 10, 5, 10, 7},   {0, 0, 10, 10, 10, 10, 8}, {0, 0, 10, 10, 3, 0, 2},
      {0, 0, 10, 10, 5, 5, 0},    {0, 0, 10, 10, -2, -2, 1}, {0, 0, 10, 10, 12, 12, 8},
      {0, 0, 10, 10, -3, 0, 0},   {0, 0, 10, 10, 13, 10, 0},
      // A larger element has the frame between the handles: a move.
      {0, 0, 20, 20, 4, 0, 9},    {0, 0, 20, 20, 15, 20, 9}, {0, 0, 20, 20, 0, 4, 9},
      {0, 0, 20, 20, 20, 16, 9},  {0, 0, 20, 20, 8, 1, 2},   {0, 0, 20, 20, 10, 10, 0},
      {0, 0, 20, 20, 0, 20, 6},   {0, 0, 20, 20, 0, -2, 1},  {0, 0, 20, 20, 0, 23, 0},
      // Corner codes win over the middle, the left edge over the right.
      {0, 0, 2, 2, 1, 1, 1},      {0, 0, 2, 2, 2, 0, 1},     {0, 0, 2, 4, 2, 4, 6},
      // Midpoints truncate towards zero.
      {-11, -11, 0, 0, -5, -11, 2}, {-11, -11, 0, 0, -8, -11, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.l << ", " << c.t << ", " << c.r << ", " << c.b << ") at (" << c.x
                                    << ", " << c.y << ")");
    PlainElement e(ElementKind::Box, c.l, c.t, c.r, c.b);
    EXPECT_EQ(e.HandleAt(c.x, c.y), c.handle);
  }
}

// A move shifts all edges by the distance from the starting point: from (5, 5) to (8, 1) is +3 and
// -4, which turns (0, 0, 10, 10) into (3, -4, 13, 6). The middle handles use one coordinate only,
// hence the wild 99 and -99 in the other. An edge dragged past its opposite is swapped with it by
// the end of the drag, and codes outside 1 to 9 leave the rectangle alone.
TEST(Element, DragEndsWithTheTrackedRectangle) {
  struct Case {
    const char* name;
    std::uint8_t handle;
    int ax, ay;  // where the drag began
    std::vector<std::pair<int, int>> path;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"bottom-right across the top-left flips", 8, 10, 10, {{-5, -5}}, {-5, -5, 0, 0}},
      {"move", 9, 5, 5, {{8, 1}}, {3, -4, 13, 6}},
      {"move: only the last point counts", 9, 5, 5, {{50, 50}, {-20, 7}, {8, 1}}, {3, -4, 13, 6}},
      {"top-left", 1, 0, 0, {{4, 3}}, {4, 3, 10, 10}},
      {"top below the bottom flips", 2, 5, 0, {{7, 12}}, {0, 10, 10, 12}},
      {"top-right", 3, 10, 0, {{15, -5}}, {0, -5, 15, 10}},
      {"left across the right", 4, 0, 5, {{14, 99}}, {10, 0, 14, 10}},
      {"right", 5, 10, 5, {{20, -99}}, {0, 0, 20, 10}},
      {"bottom-left", 6, 0, 10, {{-3, 4}}, {-3, 0, 10, 4}},
      {"bottom", 7, 5, 10, {{0, 30}}, {0, 0, 10, 30}},
      {"no handle", 0, 5, 5, {{30, 30}}, {0, 0, 10, 10}},
      {"a further handle code", 12, 5, 5, {{30, 30}}, {0, 0, 10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlainElement e(ElementKind::Box, 0, 0, 10, 10);
    e.Handle = c.handle;
    // BeginTrack copies the element's edges into the tracking rectangle. MoveHandle works on that
    // copy, and the element's own edges are compared only after EndTrack.
    e.BeginTrack({}, c.ax, c.ay);
    EXPECT_EQ((std::vector<int>{e.TrackLeft, e.TrackTop, e.TrackRight, e.TrackBottom}),
              (std::vector<int>{0, 0, 10, 10}));
    for (auto [x, y] : c.path) e.MoveHandle(x, y);
    e.EndTrack();
    EXPECT_EQ(RectOf(e), c.expected);
  }
}

// The owner's Left and Top are added first, then the view's origin is subtracted and the result
// scaled by numerator over denominator. For the left edge that is 2 + 20 = 22, then (22 - 10) * 3
// / 2 = 18. A null view stops after the addition.
TEST(Element, ControlRectAddsTheOwnerThenMaps) {
  PlainSheet chart;
  chart.Left = 20;
  chart.Top = 40;
  PlainElement cell(ElementKind::Number, 2, 4, 10, 12);
  EXPECT_EQ(cell.ControlRect(nullptr), vcl::TRect(2, 4, 10, 12));
  cell.Owner = &chart;
  EXPECT_EQ(cell.ControlRect(nullptr), vcl::TRect(22, 44, 30, 52));
  const TViewStatus view{10, 4, 3, 2};
  EXPECT_EQ(cell.ControlRect(&view), vcl::TRect(18, 60, 30, 72));
}

TEST(Element, EdgesAtTheEndOfTheIntRangeKeepTheirMeaning) {
  // Records can place an element anywhere in the int range; handles, drags and the owner's
  // offset must neither wrap around nor overflow.
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  // Both the handle squares, which reach two units past an edge, and the sum of two edges used for
  // a midpoint leave the int range here. The middle must still come out as kMax - 5.
  PlainElement high(ElementKind::Box, kMax - 10, kMax - 10, kMax, kMax);
  EXPECT_EQ(high.HandleAt(kMax, kMax), TrackHandle::BottomRight);
  EXPECT_EQ(high.HandleAt(kMax - 5, kMax - 10), TrackHandle::Top);
  EXPECT_EQ(high.HandleAt(kMax - 10, kMax - 5), TrackHandle::Left);
  PlainElement low(ElementKind::Box, kMin, kMin, kMin + 10, kMin + 10);
  EXPECT_EQ(low.HandleAt(kMin, kMin), TrackHandle::TopLeft);
  EXPECT_EQ(low.HandleAt(kMin + 5, kMin + 10), TrackHandle::Bottom);

  high.Handle = TrackHandle::Move;
  high.BeginTrack({}, 0, 0);
  // Each edge is held on its own: left would be kMax + 90 and right kMax + 100, so both end at
  // kMax and the width is lost, while top and bottom move by -100 unhindered.
  high.MoveHandle(100, -100);
  EXPECT_EQ((std::vector<int>{high.TrackLeft, high.TrackTop, high.TrackRight, high.TrackBottom}),
            (std::vector<int>{kMax, kMax - 110, kMax, kMax - 100}));

  PlainSheet chart;
  chart.Left = kMax - 5;
  chart.Top = kMin + 5;
  PlainElement cell(ElementKind::Number, 2, -10, 10, 12);
  cell.Owner = &chart;
  // The top edge would be kMin + 5 - 10 and is held at kMin; the right edge would be kMax - 5 + 10
  // and is held at kMax. The other two sums fit and stay exact.
  EXPECT_EQ(cell.ControlRect(nullptr), vcl::TRect(kMax - 3, kMin, kMax, kMin + 17));
}

TEST(Element, RubberBandInvertsTheTrackOutlineAndRestores) {
  test::GdiCanvas canvas(8, 6);
  PlainElement e(ElementKind::Box, 0, 0, 0, 0);
  e.TrackLeft = 2;
  e.TrackTop = 1;
  e.TrackRight = 4;  // the outline takes in the right and bottom columns
  e.TrackBottom = 3;
  const TViewStatus view{1, 0, 1, 1};  // moved left by one unit
  // The pen, brush and object count are taken before any drawing, because DrawTrack has to leave
  // the device context as it found it and keep no GDI object alive.
  const win32::HGDIOBJ pen = win32::GetCurrentObject(canvas.dc(), win32::OBJ_PEN);
  const win32::HGDIOBJ brush = win32::GetCurrentObject(canvas.dc(), win32::OBJ_BRUSH);
  const int objects = win32::GdiLiveObjectCount();

  e.DrawTrack(canvas.dc(), view);
  EXPECT_EQ(canvas.Picture(),
            "........\n"
            ".###....\n"
            ".#.#....\n"
            ".###....\n"
            "........\n"
            "........\n");
  e.DrawTrack(canvas.dc(), view);
  // Inverting the same pixels twice restores them, so a second identical call erases the band. A
  // fresh canvas serves as the blank reference.
  EXPECT_EQ(canvas.Picture(), test::GdiCanvas(8, 6).Picture());
  EXPECT_EQ(win32::GetCurrentObject(canvas.dc(), win32::OBJ_PEN), pen);
  EXPECT_EQ(win32::GetCurrentObject(canvas.dc(), win32::OBJ_BRUSH), brush);
  EXPECT_EQ(win32::GetROP2(canvas.dc()), win32::R2_COPYPEN);
  EXPECT_EQ(win32::GdiLiveObjectCount(), objects);
}

// The extra unit for the right and bottom edges is added before scaling. Added afterwards, the
// band would be three columns wide instead of four.
TEST(Element, RubberBandFollowsTheZoom) {
  test::GdiCanvas canvas(8, 5);
  PlainElement e(ElementKind::Box, 0, 0, 0, 0);
  e.TrackLeft = e.TrackTop = e.TrackBottom = 1;
  e.TrackRight = 2;
  e.DrawTrack(canvas.dc(), TViewStatus{0, 0, 2, 1});
  // (1, 1) to (2 + 1, 1 + 1) at twice the size: columns 2..5, rows 2..3.
  EXPECT_EQ(canvas.Picture(),
            "........\n"
            "........\n"
            "..####..\n"
            "..####..\n"
            "........\n");
}

TEST(Element, TrackMovesTheRubberBand) {
  test::GdiCanvas canvas(12, 8);
  PlainElement e(ElementKind::Box, 1, 1, 3, 3);
  const TViewStatus view;
  e.Handle = TrackHandle::Move;
  e.BeginTrack({}, 2, 2);
  e.DrawTrack(canvas.dc(), view);  // the frame the view draws first
  // Each Track call inverts the band once more at its old place and then draws it at the new one.
  // It relies on the band being visible already: without the DrawTrack above, the first call would
  // leave a stray frame at the starting place.
  e.Track(canvas.dc(), view, 4, 3);
  e.Track(canvas.dc(), view, 8, 5);
  EXPECT_EQ(canvas.Picture(),
            "............\n"
            "............\n"
            "............\n"
            "............\n"
            ".......###..\n"
            ".......#.#..\n"
            ".......###..\n"
            "............\n");
  e.EndTrack();
  EXPECT_EQ(RectOf(e), (std::vector<int>{7, 4, 9, 6}));
}

// A small sheet:   chart a at (10, 10), chart b at (30, 0), chart c at (30, 20),
// chart d at (0, 30), with a box between them.
TEST(Element, MovingAChartRenewsTheNeighboursOfTheSheet) {
  // Left and right neighbours are the charts with the nearest smaller or larger Left, up and down
  // those with the nearest Top, whatever the distance on the other axis. Equal values do not count
  // as neighbours.
  PlainSheet sheet;
  PlainElement a(ElementKind::Chart, 10, 10, 20, 20);
  PlainElement box(ElementKind::Box, 0, 0, 5, 5);
  PlainElement b(ElementKind::Chart, 30, 0, 40, 5);
  PlainElement c(ElementKind::Chart, 30, 20, 40, 25);
  PlainElement d(ElementKind::Chart, 0, 30, 5, 40);
  for (KvDocElement* e : std::initializer_list<KvDocElement*>{&a, &box, &b, &c, &d}) {
    e->Owner = &sheet;
    // The order of adding fixes the indices that the neighbour fields hold.
    sheet.Elements.Add(e);
  }
  // With five elements a renewal can only store -1 to 4, so a 7 that survives proves that the
  // fields were not written.
  box.NeighbourLeft = box.NeighbourRight = box.NeighbourUp = box.NeighbourDown = 7;
  const auto neighbours = [](const KvDocElement& e) {
    return std::vector<int>{e.NeighbourLeft, e.NeighbourRight, e.NeighbourUp, e.NeighbourDown};
  };

  // A resize leaves the neighbours alone.
  a.Handle = TrackHandle::BottomRight;
  a.BeginTrack({}, 20, 20);
  a.MoveHandle(21, 21);
  a.EndTrack();
  EXPECT_EQ(neighbours(box), (std::vector<int>{7, 7, 7, 7}));

  // A move (to the same place) renews them all.
  a.Handle = TrackHandle::Move;
  // The handle code decides about the renewal, not the distance: a move by zero still renews. The
  // box has the same Left as d and comes earlier in the list, yet a's left neighbour is 4, because
  // only charts are considered.
  a.BeginTrack({}, 15, 15);
  a.MoveHandle(15, 15);
  a.EndTrack();
  // Indices: a 0, box 1, b 2, c 3, d 4. b and c tie on Left 30: the first (b) wins.
  EXPECT_EQ(neighbours(a), (std::vector<int>{4, 2, 2, 3}));
  EXPECT_EQ(neighbours(box), (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_EQ(neighbours(b), (std::vector<int>{0, -1, -1, 0}));
  EXPECT_EQ(neighbours(c), (std::vector<int>{0, -1, 0, 4}));
  EXPECT_EQ(neighbours(d), (std::vector<int>{-1, 0, 3, -1}));

  // Moving an element that is not a chart renews nothing.
  box.NeighbourLeft = box.NeighbourRight = box.NeighbourUp = box.NeighbourDown = 7;
  box.Handle = TrackHandle::Move;
  box.BeginTrack({}, 0, 0);
  box.MoveHandle(50, 50);
  box.EndTrack();
  EXPECT_EQ(neighbours(box), (std::vector<int>{7, 7, 7, 7}));
  EXPECT_EQ(neighbours(a), (std::vector<int>{4, 2, 2, 3}));

  // A chart without an owning sheet moves without touching anything.
  PlainElement loose(ElementKind::Chart, 0, 0, 1, 1);
  // EndTrack must cope with a null Owner here: there is no list to search, but the new rectangle
  // is still stored.
  loose.Handle = TrackHandle::Move;
  loose.BeginTrack({}, 0, 0);
  loose.MoveHandle(3, 3);
  loose.EndTrack();
  EXPECT_EQ(RectOf(loose), (std::vector<int>{3, 3, 4, 4}));
}

}  // namespace
}  // namespace kelvra
