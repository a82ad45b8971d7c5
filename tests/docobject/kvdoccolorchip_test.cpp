// The colour chip: its colour cell (own or shared), its look in run and design mode, and
// its stream record and memory image.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "docobject/kvdocobject.h"
#include "support/gdi_canvas.h"
#include "support/record_file.h"

namespace kelvra {
namespace {

using test::Bytes;
using test::Cat;
using test::Chars;
using test::GdiCanvas;
using test::LE32;
using test::RecordFile;
using Picture = std::vector<std::string>;

// Splits the canvas text into one string per pixel row, so that a mismatch shows whole rows. The
// key names blue only; a test that expects a further colour needs a key of its own.
Picture Rows(const GdiCanvas& canvas) {
  Picture rows;
  std::istringstream in(canvas.Picture(GdiCanvas::RGB_WHITE, "0000FF=b"));
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
}

// The rectangle (1, 1, 13, 8) leaves a one-pixel margin on the 15 by 10 canvases used below, since
// the frame includes column 13 and row 8. With the default inset of 2 the coloured part is (3,
// 3)-(11, 6). The chip is constructed directly in the caller's variable, so no colour cell is
// copied or moved on return.
KvDocColorChip MakeChip(vcl::TColor color, std::int32_t inset = 2) {
  return KvDocColorChip(nullptr, inset, color, vcl::WideString(u"chip"), 1, 1, 13, 8);
}

TEST(KvDocColorChip, Construction) {
  KvDocColorChip chip = MakeChip(vcl::clRed, 3);
  EXPECT_EQ(chip.Kind, ElementKind::ColorChip);
  EXPECT_EQ(chip.FrameSides, (FrameSides{1, 1, 1, 1}));
  EXPECT_EQ(chip.FrameColor, 0);
  EXPECT_EQ(chip.GetColor(), vcl::clRed);
  EXPECT_EQ(chip.Inset, 3);
  EXPECT_EQ(chip.Text, vcl::WideString(u"chip"));
  // A new chip starts with a colour cell of its own; it borrows one only after Share.
  EXPECT_FALSE(chip.ColorCell.Shared());
  EXPECT_EQ(chip.GetFont(), nullptr);
}

// A chip has no separate empty flag, so black cannot be told from no colour. The smallest step
// away from it, one unit of blue in TColor's blue-green-red order, already counts as a value.
TEST(KvDocColorChip, BlackIsNoValue) {
  KvDocColorChip chip = MakeChip(vcl::clBlack);
  EXPECT_FALSE(chip.HasValue());
  chip.SetColor(0x010000);
  EXPECT_TRUE(chip.HasValue());
}

TEST(KvDocColorChip, SharedCellsShowOneColourAndAreFreedByTheirOwner) {
  KvDocColorChip first = MakeChip(vcl::clRed);
  auto second = std::make_unique<KvDocColorChip>(nullptr, 2, vcl::clBlue, vcl::WideString(), 1, 1, 13, 8);
  // From here on both chips point at one cell. The blue that second was built with no longer
  // shows, and a write through either chip is seen by both. The chip that owns the cell has to
  // outlive the one that borrows it.
  second->ColorCell.Share(first.ColorCell.Cell());
  EXPECT_TRUE(second->ColorCell.Shared());
  EXPECT_EQ(second->GetColor(), vcl::clRed);
  second->SetColor(vcl::clLime);
  EXPECT_EQ(first.GetColor(), vcl::clLime);
  second.reset();  // leaves the cell it borrowed alone
  EXPECT_EQ(first.GetColor(), vcl::clLime);
  // Writing once more after the borrower is gone shows that the cell is still alive and still
  // usable by its owner.
  first.SetColor(vcl::clAqua);
  EXPECT_EQ(first.GetColor(), vcl::clAqua);
}

// CopyFrom copies the colour's value, not the link to the cell. A chip that borrows its cell
// therefore changes the colour of every chip sharing it, while the source's cell stays separate.
TEST(KvDocColorChip, CopyFrom) {
  const KvDocColorChip source(nullptr, 5, vcl::clYellow, vcl::WideString(u"from"), 0, 0, 1, 1);
  KvDocColorChip owner = MakeChip(vcl::clRed);
  KvDocColorChip copy = MakeChip(vcl::clBlue);
  copy.ColorCell.Share(owner.ColorCell.Cell());
  EXPECT_TRUE(copy.CopyFrom(source));
  EXPECT_EQ(copy.Inset, 5);
  EXPECT_EQ(copy.Text, vcl::WideString(u"from"));
  EXPECT_EQ(owner.GetColor(), vcl::clYellow);  // the colour went into the cell the copy uses
  EXPECT_NE(copy.ColorCell.Cell(), source.ColorCell.Cell());
}

TEST(KvDocColorChipPaint, ValueInsetFollowsTheZoom) {
  // Inset 4 at zoom 2 on the control rectangle (0, 0, 40, 20): the coloured rectangle is
  // (8, 8)-(32, 12), its outline drawn by a black pen two pixels wide (whose extra pixel
  // lands above and to the left of the outline).
  KvDocColorChip chip(nullptr, 4, vcl::clBlue, vcl::WideString(), 0, 0, 20, 10);
  TViewStatus view;
  // Only the numerator is set; the view's default denominator makes this a doubling. The inset is
  // scaled along with the edges, so 4 becomes 8 pixels on each side.
  view.ZoomNum = 2;
  GdiCanvas canvas(42, 22);
  // PaintValue draws the coloured part alone. The chip's outer frame is absent from the picture
  // because Paint and DesignPaint draw it.
  chip.PaintValue(nullptr, canvas.dc(), view, false, false, 0, 0);
  EXPECT_EQ(Rows(canvas), (Picture{"..........................................",  //
                                   "..........................................",
                                   "..........................................",
                                   "..........................................",
                                   "..........................................",
                                   "..........................................",
                                   "..........................................",
                                   ".......##########################.........",
                                   ".......##########################.........",
                                   ".......##bbbbbbbbbbbbbbbbbbbbbb##.........",
                                   ".......##bbbbbbbbbbbbbbbbbbbbbb##.........",
                                   ".......##########################.........",
                                   ".......##########################.........",
                                   "..........................................",
                                   "..........................................",
                                   "..........................................",
                                   "..........................................",
                                   "..........................................",
                                   "..........................................",
                                   "..........................................",
                                   "..........................................",
                                   ".........................................."}));
}

// An inset from a record can take the chip's edges beyond the int range at a zoom: the
// edges are held to it (no undefined conversion) and the chip turned inside out paints a
// plain line of its frame or nothing, never outside the device.
TEST(KvDocColorChipPaint, InsetsBeyondTheIntRangeAreHeld) {
  // Twice either limit no longer fits an int. The largest inset pushes the left edge past the
  // right one, the smallest pushes the edges far outside the canvas.
  for (std::int32_t inset : {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}) {
    SCOPED_TRACE(inset);
    KvDocColorChip chip(nullptr, inset, vcl::clBlue, vcl::WideString(), 0, 0, 20, 10);
    TViewStatus view;
    view.ZoomNum = 2;
    GdiCanvas canvas(42, 22);
    // Counted after the canvas exists, so its own objects are part of the baseline. The picture is
    // left unchecked: the test asks that the call returns and leaves no pen or brush behind.
    const int before = win32::GdiLiveObjectCount();
    chip.PaintValue(nullptr, canvas.dc(), view, false, false, 0, 0);
    EXPECT_EQ(win32::GdiLiveObjectCount(), before);
  }
}

TEST(KvDocColorChipPaint, RunModeDrawsTheFrameOnly) {
  KvDocColorChip chip = MakeChip(vcl::clBlue);
  chip.Back.Used = true;  // the chip's kind has no background
  GdiCanvas canvas(15, 10);
  // The chip is blue and so has a value, yet no blue appears: in run mode the value is painted by
  // a separate PaintValue call.
  chip.Paint(canvas.dc(), TViewStatus(), 1);
  EXPECT_EQ(Rows(canvas), (Picture{"...............",  //
                                   ".#############.",
                                   ".#...........#.",
                                   ".#...........#.",
                                   ".#...........#.",
                                   ".#...........#.",
                                   ".#...........#.",
                                   ".#...........#.",
                                   ".#############.",
                                   "..............."}));
}

TEST(KvDocColorChipPaint, DesignLook) {
  struct Case {
    const char* name;
    vcl::TColor color;
    bool highlight, selected;
    Picture expected;
  };
  const Case cases[] = {
      {"colour shown, its highlight mark not",
       vcl::clBlue, true, false,
       {"...............",  //
        ".#############.",
        ".#...........#.",
        ".#.#########.#.",
        ".#.#bbbbbbb#.#.",
        ".#.#bbbbbbb#.#.",
        ".#.#########.#.",
        ".#...........#.",
        ".#############.",
        "..............."}},
      {"no colour: frames only",
       vcl::clBlack, false, false,
       {"...............",  //
        ".#############.",
        ".#...........#.",
        ".#...........#.",
        ".#...........#.",
        ".#...........#.",
        ".#...........#.",
        ".#...........#.",
        ".#############.",
        "..............."}},
      {"no colour, highlighted: the mark",
       vcl::clBlack, true, false,
       {"...............",  //
        ".#############.",
        ".#...........#.",
        ".#...........#.",
        ".#..#######..#.",
        ".#..#######..#.",
        ".#...........#.",
        ".#...........#.",
        ".#############.",
        "..............."}},
      {"selected: handle squares on the corners and the middles of the sides",
       vcl::clBlack, false, true,
       {"...#.#...#.#...",  //
        ".#############.",
        "####.#...#.####",
        "####.#####.####",
        ".#.#.......#.#.",
        ".#.#.......#.#.",
        "####.#####.####",
        ".#.#.#...#.#.#.",
        ".#############.",
        "...#.#...#.#..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh chip with the default inset, so a coloured part occupies columns 3 to
    // 11 and rows 3 to 6. The highlight mark of an empty chip fills columns 4 to 10 of rows 4 and
    // 5, just inside that outline.
    KvDocColorChip chip = MakeChip(c.color);
    chip.Highlight = c.highlight;
    GdiCanvas canvas(15, 10);
    // DesignPaint draws frame and value in one call, unlike the run mode pair. Selection comes in
    // as an argument, whereas the highlight is a field of the chip.
    chip.DesignPaint(nullptr, canvas.dc(), TViewStatus(), false, c.selected, 0, false);
    EXPECT_EQ(Rows(canvas), c.expected);
    EXPECT_EQ(chip.Highlight, c.highlight);  // given back after the value is drawn
  }
}

// Unlike the design look, run mode shows the mark on top of a colour. The mark's right and bottom
// edges are exclusive, so (6, 4)-(9, 6) covers columns 6 to 8 and rows 4 to 5.
TEST(KvDocColorChipPaint, RunModeHighlightInvertsAMarkOnTheColour) {
  // The chip (3, 3)-(11, 6) in blue with its outline; the mark, (chip.left + 3, chip.top + 3)
  // to (chip.right - 2, chip.bottom - 2) and so (6, 4)-(9, 6) once ordered, inverts the
  // blue to yellow ('y').
  KvDocColorChip chip = MakeChip(vcl::clBlue);
  chip.Highlight = true;
  GdiCanvas canvas(15, 10);
  chip.PaintValue(nullptr, canvas.dc(), TViewStatus(), false, false, 0, 0);
  std::vector<std::string> rows;
  // The rows are split here instead of through Rows because the key also has to name yellow, the
  // inverse of blue.
  std::istringstream in(canvas.Picture(GdiCanvas::RGB_WHITE, "0000FF=b FFFF00=y"));
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  EXPECT_EQ(rows, (Picture{"...............",  //
                           "...............",
                           "...............",
                           "...#########...",
                           "...#bbyyybb#...",
                           "...#bbyyybb#...",
                           "...#########...",
                           "...............",
                           "...............",
                           "..............."}));
}

TEST(KvDocColorChipPaint, WhileDraggedOnlyTheRubberBand) {
  KvDocColorChip chip = MakeChip(vcl::clBlue);
  // The drag starts at (0, 0), so moving to (2, 0) shifts the tracking rectangle by two columns.
  // The handle may be set after BeginTrack but must be in place before MoveHandle, which acts on
  // it.
  chip.BeginTrack({}, 0, 0);
  chip.Handle = TrackHandle::Move;
  chip.MoveHandle(2, 0);  // tracking rectangle (3, 1, 15, 8)
  GdiCanvas canvas(17, 10);
  // EndTrack has not been called, so the chip still counts as dragged. Although it is blue and
  // passed as selected, neither its colour, its frame at the old place nor its handle squares are
  // drawn.
  chip.DesignPaint(nullptr, canvas.dc(), TViewStatus(), false, true, 0, false);
  EXPECT_EQ(Rows(canvas), (Picture{".................",  //
                                   "...#############.",
                                   "...#...........#.",
                                   "...#...........#.",
                                   "...#...........#.",
                                   "...#...........#.",
                                   "...#...........#.",
                                   "...#...........#.",
                                   "...#############.",
                                   "................."}));
}

// The record holds colour, inset and text count, four little-endian bytes each, followed by the
// characters. The chip's rectangle is not part of it.
TEST(KvDocColorChipRecord, TwelveBytesForRedInsetTwoAndNoText) {
  KvDocColorChip chip(nullptr, 2, 0x0000FF, vcl::WideString(), 0, 0, 1, 1);
  RecordFile file;
  EXPECT_TRUE(chip.SaveToFile(file.WriteTo()));
  EXPECT_EQ(file.Contents(), Cat({LE32(0x0000FF), LE32(2), LE32(0)}));
  EXPECT_EQ(file.Contents().size(), 12u);
  // Here the handle is open for reading, so the write fails and SaveToFile has to report that
  // through its result.
  EXPECT_FALSE(chip.SaveToFile(file.ReadFrom({})));  // a handle that cannot be written
}

TEST(KvDocColorChipRecord, ReadBack) {
  // The inset of -3 shows that a negative value is taken from the record as it stands, with no
  // range check on loading.
  const Bytes record = Cat({LE32(0x00FF00), LE32(-3), LE32(4), Chars("note")});
  KvDocColorChip owner = MakeChip(vcl::clRed);
  KvDocColorChip chip = MakeChip(vcl::clBlue);
  chip.ColorCell.Share(owner.ColorCell.Cell());
  RecordFile file;
  ASSERT_TRUE(chip.LoadFromFile(file.ReadFrom(record), 15));
  // Loading stores the version it was given in the global ReadVersion. The tests that load set it
  // back to 0 at their end so that later tests do not inherit it.
  EXPECT_EQ(ReadVersion, 15);
  EXPECT_EQ(owner.GetColor(), 0x00FF00);  // loading writes into the cell the chip points at
  EXPECT_EQ(chip.Inset, -3);
  EXPECT_EQ(chip.Text, vcl::WideString(u"note"));

  // A stored empty text empties the chip's text.
  ASSERT_TRUE(chip.LoadFromFile(file.ReadFrom(Cat({LE32(1), LE32(2), LE32(0)})), 15));
  EXPECT_TRUE(chip.Text.IsEmpty());
  ReadVersion = 0;
}

TEST(KvDocColorChipRecord, EveryCutFailsCleanly) {
  // The record is 16 bytes long: colour in bytes 0 to 3, inset in 4 to 7, count in 8 to 11,
  // characters in 12 to 15. The loop stops at 15, as the full length would load successfully.
  const Bytes full = Cat({LE32(0x00FF00), LE32(7), LE32(4), Chars("note")});
  for (std::size_t cut = 0; cut < full.size(); ++cut) {
    SCOPED_TRACE(testing::Message() << "cut at " << cut);
    // The starting colour, inset and text all differ from the record's, so each field shows
    // whether it was read.
    KvDocColorChip chip = MakeChip(vcl::clBlue, 1);
    RecordFile file;
    EXPECT_FALSE(chip.LoadFromFile(file.ReadFrom(Bytes(full.begin(), full.begin() + cut)), 15));
    // Fields read whole stay; the rest keep their values.
    EXPECT_EQ(chip.GetColor(), cut >= 4 ? 0x00FF00 : vcl::clBlue);
    // A cut at 7 leaves the inset incomplete and the old 1 in place, while a cut at 8 delivers the
    // 7 even though the load as a whole fails. A failed load can thus leave a chip partly changed.
    EXPECT_EQ(chip.Inset, cut >= 8 ? 7 : 1);
    // The text changes only once all its characters have arrived: at cuts 12 to 15 the count of 4
    // is known, yet the old text stays.
    EXPECT_EQ(chip.Text, vcl::WideString(u"chip"));
  }
  ReadVersion = 0;
}

TEST(KvDocColorChipMemory, WrittenAndReadBack) {
  const KvDocColorChip chip(nullptr, 6, 0x123456, vcl::WideString(u"ab"), 0, 0, 1, 1);
  KvDocColorChip source = MakeChip(0);
  source.CopyFrom(chip);
  // The caller provides the memory, and BufferSize tells how much. This is an ASSERT because a
  // larger size would make the next call write past the 16 bytes. Characters take two bytes each
  // here, against one in the file record.
  ASSERT_EQ(source.BufferSize(), 16);  // 8 + a 4-byte count and two UTF-16 units
  std::vector<std::uint8_t> buffer(16);
  // SaveToBuffer returns the position just behind its last byte, and LoadFromBuffer does the same,
  // so several images can be laid end to end by passing the result on.
  EXPECT_EQ(source.SaveToBuffer(buffer.data()), buffer.data() + 16);
  EXPECT_EQ(buffer, Cat({LE32(0x123456), LE32(6), LE32(2), test::Units("ab")}));

  KvDocColorChip copy = MakeChip(vcl::clRed);
  EXPECT_EQ(copy.LoadFromBuffer(buffer.data()), buffer.data() + 16);
  EXPECT_EQ(copy.GetColor(), 0x123456);
  EXPECT_EQ(copy.Inset, 6);
  EXPECT_EQ(copy.Text, vcl::WideString(u"ab"));

  // An image with an empty text empties the text.
  KvDocColorChip empty(nullptr, 1, 2, vcl::WideString(), 0, 0, 1, 1);
  // An empty text still stores its count, which gives 4 + 4 + 4 bytes. The check also protects the
  // fixed array below.
  ASSERT_EQ(empty.BufferSize(), 12);
  std::uint8_t small[12];
  empty.SaveToBuffer(small);
  // The target held "ab" from the image before, so the empty result comes from this image and not
  // from a chip that never had a text.
  EXPECT_EQ(copy.LoadFromBuffer(small), small + 12);
  EXPECT_TRUE(copy.Text.IsEmpty());
}

}  // namespace
}  // namespace kelvra
