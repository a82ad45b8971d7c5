// The host's own element kinds: their records and memory images, their looks, and what
// the sheet and the chart own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "docobject/docpaint.h"
#include "docobject/docstream.h"
#include "host/kvdocbox.h"
#include "host/kvdocline.h"
#include "host/kvdocsheafline.h"
#include "host/kvhostchart.h"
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

// One entry for each kind, shared by the record, memory image and truncation tests. It holds a
// factory instead of an element because the tests need an untouched second element to load into.
struct RecordCase {
  const char* name;
  std::function<std::unique_ptr<KvDocElement>()> make;  // a fresh element of the kind
  std::function<void(KvDocElement&)> fill;              // gives it distinct values
  Bytes record;                                         // its record, also its memory image
};

// The cast is unchecked. It holds because each fill function is called only on an element made by
// the same entry.
template <typename T>
T& As(KvDocElement& e) {
  return static_cast<T&>(e);
}

// The expected bytes are spelled out by hand and packed without padding: a line is one direction
// byte, four width bytes and one style byte, 6 in all. A new field in a kind's record has to be
// added here in the position where it is written.
std::vector<RecordCase> RecordCases() {
  return {
      {"line", [] { return std::make_unique<KvDocLine>(nullptr, 0, 0, 10, 10); },
       [](KvDocElement& e) {
         auto& l = As<KvDocLine>(e);
         l.Direction = KvDocLine::RisingDiagonal;
         // Four different bytes, so a wrong byte order cannot pass.
         l.LineWidth = 0x01020304;
         l.LineStyle = 2;
       },
       Cat({{3}, LE32(0x01020304), {2}})},
      {"box", [] { return std::make_unique<KvDocBox>(nullptr, 0, 0, 10, 10); },
       [](KvDocElement& e) {
         auto& b = As<KvDocBox>(e);
         b.FillColor = 0x00C0FFEE;
         b.Filled = true;
       },
       Cat({LE32(0x00C0FFEE), {1}})},
      {"sheaf line", [] { return std::make_unique<KvDocSheafLine>(nullptr, 0, 0, 10, 10); },
       [](KvDocElement& e) {
         auto& s = As<KvDocSheafLine>(e);
         s.Orientation = KvDocSheafLine::Vertical;
         s.LineCount = 3;
         s.LineWidth = 2;
         s.LineColor = 0x0000FF;
         s.DashOn = 4;
         // A negative value shows that the sign survives the trip through the record.
         s.DashOff = -5;
       },
       Cat({{1}, LE32(3), LE32(2), LE32(0x0000FF), LE32(4), LE32(-5)})},
      {"chart", [] { return std::make_unique<KvHostChart>(nullptr, 0, 0, 10, 10); },
       [](KvDocElement& e) { As<KvHostChart>(e).CellIndex = -7; }, LE32(-7)},
      {"sheet", [] { return std::make_unique<KvHostSheet>(0, 0, 100, 100); },
       [](KvDocElement& e) {
         auto& s = As<KvHostSheet>(e);
         s.Editable = false;
         s.SheetNumber = 2;
         s.NumberCounter = 3;
         s.FormulaCounter = 4;
         s.ThirdCounter = 5;
         s.GetFont()->SetCharset(0xEE);
         s.GetFont()->SetColor(0x112233);
         // The name is stored as its length, 6, followed by its characters without a terminator.
         s.GetFont()->SetName("Tahoma");
         s.GetFont()->SetSize(12);
         // Bold sets bit 0 and strike-out bit 3, so the style byte is 1 + 8 = 0x09.
         s.GetFont()->SetStyle({vcl::fsBold, vcl::fsStrikeOut});
       },
       Cat({{0}, LE32(2), LE32(3), LE32(4), LE32(5), {0xEE}, LE32(0x112233), LE32(6), Chars("Tahoma"), LE32(12),
            {0x09}})},
  };
}

TEST(HostKinds, RecordsWrittenAndReadBack) {
  for (const RecordCase& c : RecordCases()) {
    SCOPED_TRACE(c.name);
    auto source = c.make();
    c.fill(*source);
    RecordFile file;
    ASSERT_TRUE(source->SaveToFile(file.WriteTo()));
    EXPECT_EQ(file.Contents(), c.record);

    // The copy is checked by saving it again and comparing the bytes, which works for any kind
    // without naming its fields.
    auto copy = c.make();
    // Cleared first, so the 21 found afterwards can only come from this load.
    ReadVersion = 0;
    ASSERT_TRUE(copy->LoadFromFile(file.ReadFrom(c.record), 21));
    EXPECT_EQ(ReadVersion, 21);  // the version is stored before reading
    // ReadVersion is shared by all loads, so it is put back to 0 before the next case.
    ReadVersion = 0;
    ASSERT_TRUE(copy->SaveToFile(file.WriteTo()));
    EXPECT_EQ(file.Contents(), c.record);
  }
}

TEST(HostKinds, MemoryImagesMatchTheRecords) {
  for (const RecordCase& c : RecordCases()) {
    SCOPED_TRACE(c.name);
    auto source = c.make();
    c.fill(*source);
    // SaveToBuffer is given no length, so the size must be right before a buffer of that size is
    // handed over. That is why this check ends the test when it fails.
    ASSERT_EQ(source->BufferSize(), static_cast<int>(c.record.size()));
    // One byte more than needed, filled with 0xEE, shows whether the save writes past its end.
    Bytes image(c.record.size() + 1, 0xEE);
    // The returned pointer is one past the last byte written, the place where a following
    // element's image would go.
    EXPECT_EQ(source->SaveToBuffer(image.data()), image.data() + c.record.size());
    EXPECT_EQ(Bytes(image.begin(), image.end() - 1), c.record);
    EXPECT_EQ(image.back(), 0xEE);

    auto copy = c.make();
    EXPECT_EQ(copy->LoadFromBuffer(image.data()), image.data() + c.record.size());
    Bytes again(c.record.size());
    copy->SaveToBuffer(again.data());
    EXPECT_EQ(again, c.record);
  }
}

TEST(HostKinds, EveryTruncatedRecordFails) {
  for (const RecordCase& c : RecordCases()) {
    // Runs from an empty file up to one byte short of the full record. The sheet's record has 37
    // bytes, so it is tried at 37 lengths, with cuts inside numbers and inside the font name as
    // well as between fields.
    for (std::size_t cut = 0; cut < c.record.size(); ++cut) {
      SCOPED_TRACE(testing::Message() << c.name << ", cut at " << cut);
      auto e = c.make();
      RecordFile file;
      EXPECT_FALSE(e->LoadFromFile(file.ReadFrom(Bytes(c.record.begin(), c.record.begin() + cut)), 0));
    }
  }
}

// The new name and size come before the missing byte and can be read in full. The test passes only
// if the load holds them back until the whole font part has arrived.
TEST(HostKinds, ShortSheetRecordLeavesTheFontAsItWas) {
  KvHostSheet source(0, 0, 10, 10);
  source.GetFont()->SetName("Tahoma");
  source.GetFont()->SetSize(14);
  RecordFile file;
  ASSERT_TRUE(source.SaveToFile(file.WriteTo()));
  Bytes record = file.Contents();
  record.pop_back();  // the style byte is missing

  KvHostSheet sheet(0, 0, 10, 10);
  // The pointer is kept as well, so a load that swapped in another font object would be noticed.
  vcl::TFont* font = sheet.GetFont();
  const vcl::AnsiString name = font->Name();
  const int size = font->Size();
  EXPECT_FALSE(sheet.LoadFromFile(file.ReadFrom(record), 0));
  EXPECT_EQ(sheet.GetFont(), font);
  EXPECT_EQ(font->Name(), name);
  EXPECT_EQ(font->Size(), size);
}

TEST(HostKinds, KindCodesAndOwners) {
  KvHostSheet sheet(0, 0, 100, 100);
  // Built without an owner: AddElement and AddCell set Owner and return the index, counted from 0.
  // From then on the sheet or the chart frees the element, so nothing is deleted here.
  auto* line = new KvDocLine(nullptr, 0, 0, 1, 1);
  auto* chart = new KvHostChart(&sheet, 10, 10, 50, 50);
  auto* cell = new KvDocBox(nullptr, 0, 0, 5, 5);
  EXPECT_EQ(sheet.AddElement(line), 0);
  EXPECT_EQ(sheet.AddElement(chart), 1);
  EXPECT_EQ(chart->AddCell(cell), 0);
  EXPECT_EQ(line->Owner, &sheet);
  EXPECT_EQ(cell->Owner, chart);
  EXPECT_EQ(chart->ChartSheet, &sheet);
  EXPECT_EQ(sheet.Kind, ElementKind::Sheet);
  EXPECT_EQ(chart->Kind, ElementKind::Chart);
  EXPECT_EQ(line->Kind, ElementKind::Line);
  EXPECT_EQ(cell->Kind, ElementKind::Box);
  EXPECT_EQ(KvDocSheafLine(nullptr, 0, 0, 1, 1).Kind, ElementKind::SheafLine);
  EXPECT_NE(sheet.GetFont(), nullptr);
  // The cell lies inside the chart on the control.
  EXPECT_EQ(cell->ControlRect(nullptr), vcl::TRect(10, 10, 15, 15));
  // The sheet frees its elements, the chart its cells (the sanitizer build checks that
  // each is freed once).
}

TEST(HostKinds, OnChangeFiresOnlyWhenAssigned) {
  KvHostSheet sheet(0, 0, 10, 10);
  sheet.Change(SheetChange::Removal);  // nothing assigned: nothing happens
  std::vector<int> codes;
  sheet.OnChange = [&](std::int32_t code) { codes.push_back(code); };
  sheet.Change(SheetChange::CellHighlight);
  sheet.Change(SheetChange::DragStep);
  // CellHighlight is passed on as 2 and DragStep as 1024, in the order of the calls. The earlier
  // Removal was not kept for later delivery.
  EXPECT_EQ(codes, (std::vector<int>{2, 1024}));
}

TEST(HostKinds, LineLooks) {
  struct Case {
    std::uint8_t direction;
    std::string picture;
  };
  const Case cases[] = {
      {KvDocLine::Horizontal,
       "........\n"
       "........\n"
       "........\n"
       ".#####..\n"
       "........\n"
       "........\n"},
      {KvDocLine::Vertical,
       "........\n"
       "...#....\n"
       "...#....\n"
       "...#....\n"
       "...#....\n"
       "...#....\n"},
      {KvDocLine::FallingDiagonal,
       "........\n"
       ".#......\n"
       "..#.....\n"
       "...#....\n"
       "....#...\n"
       ".....#..\n"},
      {KvDocLine::RisingDiagonal,
       "........\n"
       ".....#..\n"
       "....#...\n"
       "...#....\n"
       "..#.....\n"
       ".#......\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    test::GdiCanvas canvas(8, 6);
    // The rectangle runs from 1 to 5 both ways, so the straight lines lie on its middle, (1 + 5) /
    // 2 = 3. All four looks paint both end pixels, which makes five pixels each.
    KvDocLine line(nullptr, 1, 1, 5, 5);
    line.Direction = c.direction;
    line.Paint(canvas.dc(), TViewStatus{}, 0);
    EXPECT_EQ(canvas.Picture(), c.picture);
  }
}

TEST(HostKinds, SheafLineSpreadsItsLines) {
  test::GdiCanvas canvas(10, 10);
  // Orientation is left alone, which gives horizontal lines. They cover x = 1 to 8, both edges
  // included.
  KvDocSheafLine sheaf(nullptr, 1, 0, 8, 9);
  sheaf.LineCount = 2;
  sheaf.Paint(canvas.dc(), TViewStatus{}, 0);
  // Three equal gaps over the height of 9: lines at 3 and 6.
  EXPECT_EQ(canvas.Picture(),
            "..........\n"
            "..........\n"
            "..........\n"
            ".########.\n"
            "..........\n"
            "..........\n"
            ".########.\n"
            "..........\n"
            "..........\n"
            "..........\n");
  // A count larger than the pixels between the edges draws one line on each of them.
  test::GdiCanvas small(4, 4);
  KvDocSheafLine many(nullptr, 0, 0, 3, 2);
  // The work has to be bounded by the pixels and not by this count, or painting would take a
  // billion strokes. Between the edges at x = 0 and 3 only the columns 1 and 2 remain.
  many.LineCount = 1000000000;
  many.Orientation = KvDocSheafLine::Vertical;
  many.Paint(small.dc(), TViewStatus{}, 0);
  EXPECT_EQ(small.Picture(),
            ".##.\n"
            ".##.\n"
            ".##.\n"
            "....\n");
}

TEST(HostKinds, FilledBoxCoversItsRectangle) {
  test::GdiCanvas canvas(6, 5);
  KvDocBox box(nullptr, 1, 1, 3, 2);
  // Without its frame, the fill is the only thing in the picture.
  box.FrameSides = {0, 0, 0, 0};
  box.Filled = true;
  // Colour values keep red in the lowest byte, while the picture's key is written red first, so
  // 0x0000FF here is FF0000 there. The right and bottom edges belong to the box: 3 by 2 pixels.
  box.FillColor = 0x0000FF;
  box.Paint(canvas.dc(), TViewStatus{}, 0);
  EXPECT_EQ(canvas.Picture(test::GdiCanvas::RGB_WHITE, "FF0000=r"),
            "......\n"
            ".rrr..\n"
            ".rrr..\n"
            "......\n"
            "......\n");
}

TEST(HostKinds, DesignLookIsTheFrameAndTheContentOrOnlyTheRubberBand) {
  KvDocLine line(nullptr, 2, 2, 9, 6);
  const TViewStatus view;
  // Not dragged: the design frame (with handles when selected), then the line.
  for (bool selected : {false, true}) {
    SCOPED_TRACE(selected);
    // The expected picture is put together from the same parts drawn one by one, so the test fixes
    // which parts appear and in what order, not how each one looks.
    test::GdiCanvas drawn(14, 10), expected(14, 10);
    line.DesignPaint(nullptr, drawn.dc(), view, false, selected, 0, true);
    const vcl::TRect r = line.ControlRect(&view);
    if (selected) {
      PaintDesignFrameWithHandles(expected.dc(), r);
    } else {
      PaintDesignFrame(expected.dc(), r);
    }
    line.Paint(expected.dc(), view, 0);
    EXPECT_EQ(drawn.Picture(), expected.Picture());
    // Guards against two blank canvases passing as equal.
    EXPECT_NE(drawn.Picture(), test::GdiCanvas(14, 10).Picture());
  }
  // Dragged: the rubber band alone.
  test::GdiCanvas drawn(14, 10), expected(14, 10);
  // The handle is chosen before BeginTrack, which starts the drag at the given point; MoveHandle
  // then follows the mouse.
  line.Handle = TrackHandle::Move;
  line.BeginTrack({}, 3, 3);
  line.MoveHandle(4, 5);
  // Selected is true here, yet no handles are expected: a running drag takes precedence over the
  // selection.
  line.DesignPaint(nullptr, drawn.dc(), view, false, true, 0, true);
  line.DrawTrack(expected.dc(), view);
  EXPECT_EQ(drawn.Picture(), expected.Picture());
}

TEST(HostKinds, ChartPaintsItsCellsInsideItself) {
  KvHostSheet sheet(0, 0, 100, 100);
  // The chart is at (3, 2) and the cell at (1, 1) to (2, 2) within it, so the fill covers (4, 3)
  // to (5, 4) on the canvas. Both frames are switched off to leave the fill alone.
  auto* chart = new KvHostChart(&sheet, 3, 2, 9, 6);
  sheet.AddElement(chart);
  chart->FrameSides = {0, 0, 0, 0};
  auto* cell = new KvDocBox(nullptr, 1, 1, 2, 2);
  chart->AddCell(cell);
  cell->FrameSides = {0, 0, 0, 0};
  cell->Filled = true;
  cell->FillColor = 0x0000FF;
  test::GdiCanvas canvas(12, 8);
  chart->Paint(canvas.dc(), TViewStatus{}, 0);
  EXPECT_EQ(canvas.Picture(test::GdiCanvas::RGB_WHITE, "FF0000=r"),
            "............\n"
            "............\n"
            "............\n"
            "....rr......\n"
            "....rr......\n"
            "............\n"
            "............\n"
            "............\n");
}

}  // namespace
}  // namespace kelvra
