// The host's text kinds: label, sheaf label and arrow. Their records and memory images,
// and the arrow's hit test, handles, drag and rubber band.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "docobject/docstream.h"
#include "docobject/multiselect.h"
#include "host/kvdoclabel.h"
#include "host/kvdocsheaflabel.h"
#include "host/kvhostarrow.h"
#include "host/kvhostsheet.h"
#include "support/gdi_canvas.h"
#include "support/record_file.h"

namespace kelvra {
namespace {

using test::Bytes;
using test::Cat;
using test::Chars;
using test::LE32;
using test::RecordFile;
using test::Units;
using vcl::WideString;

// The text part of a record without an own font: the flag, the alignment, the text in
// the 8-bit form (WriteVersion 0).
Bytes TextPart(std::uint8_t alignment, const std::string& text) {
  // TextPart(0, "Hi") gives 0, 0, then the length 2 in four bytes, then the two characters: 8
  // bytes.
  return Cat({{0, alignment}, LE32(static_cast<int>(text.size())), Chars(text)});
}
// An empty text is still written, as a length of zero, so the texts after it keep their places.
Bytes Text8(const std::string& s) { return Cat({LE32(static_cast<int>(s.size())), Chars(s)}); }
// The length counts 16-bit units and not bytes: "Hi" is stored as 2, followed by four bytes.
Bytes Text16(const std::string& s) { return Cat({LE32(static_cast<int>(s.size())), Units(s)}); }

// One sheet is handed to all the elements here. Being static, it outlives the elements of each
// test. They are never added to it, so the tests go on owning them.
KvHostSheet& Sheet() {
  static KvHostSheet sheet(0, 0, 1000, 1000);
  return sheet;
}

// Two byte strings are needed for each kind, because a record stores its texts in the 8-bit form
// and a memory image in the 16-bit form.
struct TextKindCase {
  const char* name;
  std::function<std::unique_ptr<KvDocText>()> make;
  std::function<void(KvDocText&)> fill;
  Bytes record;
  Bytes image;
};

// The order counts: the rectangle test takes the arrow as entry 2.
std::vector<TextKindCase> Cases() {
  return {
      {"label", [] { return std::make_unique<KvDocLabel>(&Sheet(), 0, 0, 50, 20); },
       [](KvDocText& e) {
         e.Text = WideString(u"Hi");
         static_cast<KvDocLabel&>(e).HintText = WideString(u"tip");
       },
       Cat({TextPart(0, "Hi"), Text8("tip")}), Cat({{0, 0}, Text16("Hi"), Text16("tip")})},
      {"sheaf label", [] { return std::make_unique<KvDocSheafLabel>(&Sheet(), 0, 0, 50, 20); },
       [](KvDocText& e) {
         auto& s = static_cast<KvDocSheafLabel&>(e);
         s.Alignment = 4;
         // The second text is empty between filled ones, so a writer that skipped empty texts
         // would shift the rest. The element's own Text also stays empty and is written ahead of
         // these five.
         s.ModeTexts = {WideString(u"a"), WideString(u""), WideString(u"ccc"), WideString(u"d"), WideString(u"e")};
       },
       Cat({TextPart(4, ""), Text8("a"), Text8(""), Text8("ccc"), Text8("d"), Text8("e")}),
       Cat({{0, 4}, Text16(""), Text16("a"), Text16(""), Text16("ccc"), Text16("d"), Text16("e")})},
      {"arrow", [] { return std::make_unique<KvHostArrow>(&Sheet(), 0, 0, 10, 10); },
       [](KvDocText& e) {
         // The alignment byte of 4 in the expected bytes is not set here; a new arrow already has
         // it.
         auto& a = static_cast<KvHostArrow&>(e);
         a.Start = {1, 2};
         a.BendPoint = {3, 4};
         // Six different coordinates, one of them negative, show up swapped points, swapped axes
         // and a lost sign. The record holds them in the order start, bend point, end.
         a.End = {-5, 6};
         a.ArrowStyle = KvHostArrow::Bent;
         a.Captions = {WideString(u"go"), WideString(), WideString(), WideString(), WideString(u"x")};
         a.HeadSize = 9;
         a.LineWidth = 3;
       },
       Cat({TextPart(4, ""), LE32(1), LE32(2), LE32(3), LE32(4), LE32(-5), LE32(6), {6}, Text8("go"), Text8(""),
            Text8(""), Text8(""), Text8("x"), {9}, LE32(3)}),
       Cat({{0, 4}, Text16(""), LE32(1), LE32(2), LE32(3), LE32(4), LE32(-5), LE32(6), {6}, Text16("go"),
            Text16(""), Text16(""), Text16(""), Text16("x"), {9}, LE32(3)})},
  };
}

// Texts written in the 8-bit form are read back from a version-15 document.
constexpr int kVersion = 15;

TEST(HostTextKinds, RecordsWrittenAndReadBack) {
  for (const TextKindCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    auto source = c.make();
    c.fill(*source);
    RecordFile file;
    ASSERT_TRUE(source->SaveToFile(file.WriteTo()));
    EXPECT_EQ(file.Contents(), c.record);
    auto copy = c.make();
    // The copy reads the bytes spelled out in the table, so a mistake made alike in saving and
    // loading cannot hide itself.
    ASSERT_TRUE(copy->LoadFromFile(file.ReadFrom(c.record), kVersion));
    ASSERT_TRUE(copy->SaveToFile(file.WriteTo()));
    EXPECT_EQ(file.Contents(), c.record);
    // Puts the shared version back to 0, so that the 15 used here does not reach the next case.
    ReadVersion = 0;
  }
}

TEST(HostTextKinds, MemoryImagesCarryTheText) {
  for (const TextKindCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    auto source = c.make();
    c.fill(*source);
    // Must hold before the buffer is filled, since SaveToBuffer cannot know how much room it has.
    ASSERT_EQ(source->BufferSize(), static_cast<int>(c.image.size()));
    Bytes image(c.image.size());
    EXPECT_EQ(source->SaveToBuffer(image.data()), image.data() + image.size());
    EXPECT_EQ(image, c.image);
    // Into an element holding other texts: empty stored texts still come out empty.
    auto copy = c.make();
    copy->Text = WideString(u"old");
    if (auto* label = dynamic_cast<KvDocLabel*>(copy.get())) label->HintText = WideString(u"old");
    // Index 1 is the one whose stored text is empty, both here and in the arrow's captions. A load
    // that skipped empty texts would leave "old" standing, and the second image would differ.
    if (auto* sheaf = dynamic_cast<KvDocSheafLabel*>(copy.get())) sheaf->ModeTexts[1] = WideString(u"old");
    if (auto* arrow = dynamic_cast<KvHostArrow*>(copy.get())) arrow->Captions[1] = WideString(u"old");
    EXPECT_EQ(copy->LoadFromBuffer(image.data()), image.data() + image.size());
    Bytes again(c.image.size());
    copy->SaveToBuffer(again.data());
    EXPECT_EQ(again, c.image);
  }
}

TEST(HostTextKinds, EveryTruncatedRecordFails) {
  for (const TextKindCase& c : Cases()) {
    for (std::size_t cut = 0; cut < c.record.size(); ++cut) {
      SCOPED_TRACE(testing::Message() << c.name << ", cut at " << cut);
      auto e = c.make();
      RecordFile file;
      // A cut can fall inside a length, inside the characters or between two fields. Each must be
      // reported, even where all the fields read so far are complete.
      EXPECT_FALSE(e->LoadFromFile(file.ReadFrom(Bytes(c.record.begin(), c.record.begin() + cut)), kVersion));
    }
  }
  ReadVersion = 0;
}

TEST(HostArrow, LoadFitsTheRectangleAroundThePoints) {
  KvHostArrow arrow(&Sheet(), 0, 0, 1, 1);
  Cases()[2].fill(arrow);
  RecordFile file;
  ASSERT_TRUE(arrow.SaveToFile(file.WriteTo()));
  // Starts with a rectangle unlike the expected one, so the result can only come from the loaded
  // points.
  KvHostArrow copy(&Sheet(), 0, 0, 1, 1);
  ASSERT_TRUE(copy.LoadFromFile(file.ReadFrom(file.Contents()), kVersion));
  ReadVersion = 0;
  // The points are (1, 2), (3, 4) and (-5, 6). The smallest and largest coordinates give left -5,
  // top 2, right 3 and bottom 6.
  EXPECT_EQ(copy.ControlRect(nullptr), vcl::TRect(-5, 2, 3, 6));
  EXPECT_EQ(copy.Kind, ElementKind::Arrow);
}

// A straight arrow from (0, 0) to (20, 0) and a bent one through (10, 10) to (20, 0).
TEST(HostArrow, HitTestFollowsThePath) {
  struct Case {
    bool bent;
    int x, y;
    bool hit;
  };
  // A point counts as a hit up to 2 units from the path, measured in a straight line: (21, 2) is
  // about 2.24 from the end (20, 0) and misses. On the bent path (15, 6) is about 0.7 from the
  // second leg, while (10, 0) is about 7 from both legs.
  const Case cases[] = {
      {false, 10, 2, true},  {false, 10, -2, true}, {false, 10, 3, false}, {false, -2, 0, true},
      {false, 22, 0, true},  {false, 23, 0, false}, {false, 21, 2, false}, {false, 10, 10, false},
      {true, 5, 5, true},    {true, 15, 6, true},   {true, 10, 0, false},  {true, 10, 12, true},
      {true, 10, 13, false},
  };
  // With multi-select off, a hit selects and a miss deselects, which is why ArrowSelected can be
  // compared with the hit itself.
  SetMultiSelect(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.bent ? "bent" : "straight") << " at (" << c.x << ", " << c.y << ")");
    KvHostArrow arrow(&Sheet(), 0, 0, 20, 0);
    if (c.bent) {
      arrow.ArrowStyle = KvHostArrow::Bent;
      arrow.BendPoint = {10, 10};
      // The bend point was set directly and lies outside the rectangle made from the two ends, so
      // the rectangle is fitted again.
      arrow.FitRectangle();
    }
    EXPECT_EQ(arrow.HitTest(c.x, c.y), c.hit);
    EXPECT_EQ(arrow.ArrowSelected, c.hit);
  }
  // A wider line widens the test by half its width.
  KvHostArrow wide(&Sheet(), 0, 0, 20, 0);
  // The reach becomes 2 + 4 / 2 = 4, so y = 4 still hits and y = 5 misses.
  wide.LineWidth = 4;
  EXPECT_TRUE(wide.HitTest(10, 4));
  EXPECT_FALSE(wide.HitTest(10, 5));
}

TEST(HostArrow, SelectionWithAndWithoutMultiSelect) {
  // One arrow goes through all the steps, each starting from the selection the step before left
  // behind. The steps cannot be reordered or run alone.
  KvHostArrow arrow(&Sheet(), 0, 0, 20, 0);
  struct Step {
    bool multi;
    int y;  // 0 on the arrow, 50 beside it
    bool result, selected;
  };
  const Step steps[] = {
      {false, 0, true, true},    // a click selects
      {false, 50, false, false}, // a click beside deselects
      {true, 0, true, true},     // multi: a hit toggles on
      {true, 50, true, true},    // a click elsewhere keeps it selected, reported as hit
      {true, 0, false, false},   // a second hit toggles off
      {true, 50, false, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "multi " << s.multi << ", y " << s.y);
    SetMultiSelect(s.multi);
    // In multi-select mode the result tells whether the arrow is selected after the click, not
    // whether the click met it: the fourth step reports true at y = 50.
    EXPECT_EQ(arrow.HitTest(10, s.y), s.result);
    EXPECT_EQ(arrow.ArrowSelected, s.selected);
  }
  // The mode is shared by the whole program, so it is switched off again for the tests that
  // follow.
  SetMultiSelect(false);
}

TEST(HostArrow, HandlesAtItsPoints) {
  struct Case {
    bool bent;
    int x, y;
    int handle;
  };
  // 12 is given at the start, 13 at the bend point, 14 at the end, 9 elsewhere on the path and 0
  // beside it. The points win over the path they lie on. Their reach is a square of 2 units each
  // way: (-2, 2) still counts, though it is about 2.8 away from the start.
  const Case cases[] = {
      {false, 0, 0, 12},  {false, -2, 2, 12}, {false, 20, 0, 14}, {false, 22, -2, 14}, {false, 10, 0, 9},
      {false, 10, 1, 9},  {false, 10, 9, 0},  {false, 10, 10, 0},  // the bend point counts only when bent
      {true, 10, 10, 13}, {true, 12, 12, 13}, {true, 5, 5, 9},    {true, 10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.bent ? "bent" : "straight") << " at (" << c.x << ", " << c.y << ")");
    KvHostArrow arrow(&Sheet(), 0, 0, 20, 0);
    // Set for the straight arrow too, to show that it is ignored there.
    arrow.BendPoint = {10, 10};
    if (c.bent) arrow.ArrowStyle = KvHostArrow::Bent;
    EXPECT_EQ(arrow.HandleAt(c.x, c.y), c.handle);
  }
}

TEST(HostArrow, DragMovesPointsAndRefitsTheRectangle) {
  struct Case {
    const char* name;
    std::uint8_t handle;
    std::vector<std::pair<int, int>> path;
    win32::POINT start, bend, end;
    vcl::TRect rect;
  };
  // A dragged point goes to the mouse position itself: the end lands on (30, 5), although the drag
  // began at (5, 5). A move shifts all three points by the distance from where the drag began: (7,
  // 6) less (5, 5) is (2, 1), so the bend point goes from (10, 10) to (12, 11). The earlier stop
  // at (90, 90) leaves no trace.
  const Case cases[] = {
      {"end point", KvHostArrow::EndHandle, {{30, 5}}, {0, 0}, {10, 10}, {30, 5}, {0, 0, 30, 10}},
      {"start point", KvHostArrow::StartHandle, {{-4, 20}}, {-4, 20}, {10, 10}, {20, 0}, {-4, 0, 20, 20}},
      {"bend point", KvHostArrow::BendHandle, {{10, -8}}, {0, 0}, {10, -8}, {20, 0}, {0, -8, 20, 0}},
      {"move: only the last point counts", TrackHandle::Move, {{90, 90}, {7, 6}}, {2, 1}, {12, 11}, {22, 1},
       {2, 1, 22, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvHostArrow arrow(&Sheet(), 0, 0, 20, 0);
    arrow.ArrowStyle = KvHostArrow::Bent;
    arrow.BendPoint = {10, 10};
    arrow.FitRectangle();
    arrow.Handle = c.handle;
    arrow.BeginTrack({}, 5, 5);
    for (auto [x, y] : c.path) arrow.MoveHandle(x, y);
    // The tracked rectangle already fits the new path while the drag is still running. After
    // EndTrack the arrow's own rectangle must be the same.
    EXPECT_EQ((vcl::TRect{arrow.TrackLeft, arrow.TrackTop, arrow.TrackRight, arrow.TrackBottom}), c.rect);
    arrow.EndTrack();
    EXPECT_EQ(arrow.Start.x, c.start.x);
    EXPECT_EQ(arrow.Start.y, c.start.y);
    EXPECT_EQ(arrow.BendPoint.x, c.bend.x);
    EXPECT_EQ(arrow.BendPoint.y, c.bend.y);
    EXPECT_EQ(arrow.End.x, c.end.x);
    EXPECT_EQ(arrow.End.y, c.end.y);
    EXPECT_EQ(arrow.ControlRect(nullptr), c.rect);
  }
}

TEST(HostArrow, RubberBandIsTheTrackedPathAndRestores) {
  test::GdiCanvas canvas(8, 6);
  KvHostArrow arrow(&Sheet(), 1, 1, 5, 1);
  arrow.ArrowStyle = KvHostArrow::Bent;
  arrow.BendPoint = {3, 4};
  arrow.Handle = KvHostArrow::EndHandle;
  arrow.BeginTrack({}, 5, 1);
  // The end goes from (5, 1) to (6, 4), while the start and the bend point stay. The band
  // therefore runs from (1, 1) through (3, 4) to (6, 4), whose last pixel is left out.
  arrow.MoveHandle(6, 4);
  const int objects = win32::GdiLiveObjectCount();
  arrow.DrawTrack(canvas.dc(), TViewStatus{});
  EXPECT_EQ(canvas.Picture(),
            "........\n"
            ".#......\n"
            "..#.....\n"
            "..#.....\n"
            "...###..\n"
            "........\n");
  // Drawing the same band again removes it, so one call serves to show and to erase. That works
  // only while the tracked points stay unchanged between the two calls.
  arrow.DrawTrack(canvas.dc(), TViewStatus{});
  EXPECT_EQ(canvas.Picture(), test::GdiCanvas(8, 6).Picture());
  EXPECT_EQ(win32::GdiLiveObjectCount(), objects);
  // The drawing mode must be back to plain copying, or later painting on the same device context
  // would mix with what lies beneath.
  EXPECT_EQ(win32::GetROP2(canvas.dc()), win32::R2_COPYPEN);
}

TEST(HostArrow, PaintsItsLineAndHead) {
  test::GdiCanvas canvas(12, 9);
  KvHostArrow arrow(&Sheet(), 1, 4, 10, 4);
  // Each stroke goes back 6 * cos 30 = 5.2, rounded to 5, and sideways 6 * sin 30 = 3. From (10,
  // 4) they end at (5, 1) and (5, 7).
  arrow.HeadSize = 6;
  arrow.Paint(canvas.dc(), TViewStatus{}, 0);
  // The line leaves its end pixel out (it is horizontal); the two strokes of the head
  // start on it, 30 degrees to either side, six units long, and being slanted they paint
  // their far ends too.
  EXPECT_EQ(canvas.Picture(), "............\n"
                              ".....#......\n"
                              "......##....\n"
                              "........##..\n"
                              ".##########.\n"
                              "........##..\n"
                              "......##....\n"
                              ".....#......\n"
                              "............\n");
}

}  // namespace
}  // namespace kelvra
