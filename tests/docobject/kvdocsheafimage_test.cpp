// The sheaf image and the text image: selection by hit test with and without the
// multi-select flag, where their pictures go, and their records and memory images.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "docobject/kvdocobject.h"
#include "docobject/multiselect.h"
#include "field_support.h"
#include "support/gdi_canvas.h"
#include "support/record_file.h"

namespace kelvra {
namespace {

using namespace win32;
using fieldtest::Byte;
using fieldtest::MakeImage;
using fieldtest::Picture;
using fieldtest::PictureOf;
using fieldtest::Rows;
using fieldtest::SolidImage;
using test::Bytes;
using test::Cat;
using test::Chars;
using test::GdiCanvas;
using test::LE32;
using test::RecordFile;

// Restores the multi-select flag a test changes.
class MultiSelect {
 public:
  // The initializer reads the old flag before the body overwrites it. The other way round, the
  // destructor would restore the new value.
  explicit MultiSelect(bool on) : previous_(GetMultiSelect()) { SetMultiSelect(on); }
  // Runs also when a failed ASSERT leaves the test body early, so the changed flag does not leak
  // into later tests.
  ~MultiSelect() { SetMultiSelect(previous_); }

 private:
  bool previous_;
};

// Runs each list of clicks against one element, so a step starts from the selection the step
// before it left. In each step listed the result equals the selection afterwards: a click that
// deselects returns false even when it lands on the element.
TEST(KvDocSheafImage, HitTestSelects) {
  struct Step {
    bool multi;
    std::int32_t x, y;
    // What HitTest returns, and SheafSelected after it. With the flag on, true does not prove a
    // hit: an element already selected answers true for (40, 40), far outside its area.
    bool result, selected;
  };
  // The element (10, 10, 20, 20); its hit area reaches 2 units beyond each side.
  const struct {
    const char* name;
    bool initiallySelected;
    std::vector<Step> steps;
  } cases[] = {
      {"single: a click selects, a click beside deselects", false,
       {{false, 15, 15, true, true}, {false, 8, 8, true, true}, {false, 30, 15, false, false}}},
      {"multi: a click on a selected one deselects it", true, {{true, 12, 12, false, false}}},
      {"multi: a selected one elsewhere stays selected and reports a hit", true, {{true, 40, 40, true, true}}},
      {"multi: clicks toggle", false, {{true, 22, 22, true, true}, {true, 22, 22, false, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The last two numbers are the right and bottom edges, not a size. The hit area runs from 8 to
    // 22 in both directions with both ends included, so (8, 8) and (22, 22) hit and (30, 15)
    // misses.
    KvDocSheafImage e(nullptr, 10, 10, 20, 20);
    e.SheafSelected = c.initiallySelected;
    for (const Step& s : c.steps) {
      // Lives for one step, so the former flag is back before the next step sets its own.
      const MultiSelect flag(s.multi);
      EXPECT_EQ(e.HitTest(s.x, s.y), s.result) << s.x << ", " << s.y;
      EXPECT_EQ(e.SheafSelected, s.selected);
    }
  }
}

// The margin of 3 pixels is not scaled with the zoom. At zoom 2 a scaled one would be 6 pixels,
// and 12 - 12 would leave the picture no width.
TEST(KvDocSheafImagePaint, RunModeOnlyAndAFixedMargin) {
  KvDocSheafImage e(nullptr, 0, 0, 6, 4);
  // Two pixels by one: the box allows a factor of 3 across but 2 down. The smaller factor gives 4
  // x 2, and the 2 spare pixels of width put the left edge at 3 + 1 = 4.
  e.Image = MakeImage({"rb"});
  TViewStatus view;
  view.ZoomNum = 2;  // control rectangle (0, 0, 12, 8): box (3, 3) 6 x 2, the picture 4 x 2 centred
  GdiCanvas design(14, 10);
  e.Paint(design.dc(), view, 0);
  // Both calls draw on the same canvas, so the one check below covers the two of them.
  e.DesignPaint(nullptr, design.dc(), view, false, true, 0, true);
  EXPECT_EQ(Rows(design), Picture(10, std::string(14, '.')));  // nothing at design time

  GdiCanvas run(14, 10);
  e.PaintValue(nullptr, run.dc(), view, false, false, 0, 0);
  EXPECT_EQ(Rows(run), (Picture{"..............",  //
                                "..............",
                                "..............",
                                "....rrbb......",
                                "....rrbb......",
                                "..............",
                                "..............",
                                "..............",
                                "..............",
                                ".............."}));

  // Selected: the rubber band of the tracking rectangle and the handles as well.
  e.BeginTrack({}, 0, 0);  // tracking rectangle := the rectangle
  // The expected canvas is put together from the drawing helpers instead of literal pixels. This
  // pins which parts are drawn and where, but not how the band or the handles look.
  GdiCanvas selected(14, 10), expected(14, 10);
  e.PaintValue(nullptr, selected.dc(), view, false, true, 0, 0);
  e.DrawTrack(expected.dc(), view);
  PaintDesignFrameWithHandles(expected.dc(), vcl::TRect(0, 0, 12, 8));
  // The same box as in the unselected case: being selected does not move the picture.
  PaintImage(expected.dc(), e.Image.get(), 3, 3, 6, 2);
  EXPECT_EQ(Rows(selected), Rows(expected));

  KvDocSheafImage empty(nullptr, 0, 0, 6, 4);
  GdiCanvas none(14, 10);
  empty.PaintValue(nullptr, none.dc(), view, false, false, 0, 0);
  EXPECT_EQ(Rows(none), Picture(10, std::string(14, '.')));
}

TEST(KvDocSheafImageRecord, BothFormsRead) {
  const Bytes picture = Cat({Byte(24), Byte(0), LE32(1), LE32(1)});  // followed by its block
  KvDocSheafImage source(nullptr, 0, 0, 10, 10);
  source.Image = SolidImage(1, 1, 'g');
  source.SheafValue = 99;
  source.SheafText = "sheaf";
  RecordFile file;
  ASSERT_TRUE(source.SaveToFile(file.WriteTo()));
  const Bytes saved = file.Contents();
  // 19 bytes: six zero bytes, the value 99, the text length 5 and the five characters. The picture
  // follows at once.
  const Bytes head = Cat({Byte(0), Byte(0), LE32(0), LE32(99), LE32(5), Chars("sheaf")});
  // The picture's block must follow the compared bytes, hence greater and not equal. This also
  // guards the iterator arithmetic below, which would be undefined past the end.
  ASSERT_GT(saved.size(), head.size() + picture.size());
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + static_cast<long>(head.size() + picture.size())),
            Cat({head, picture}));
  // Header and block together, cut from the saved bytes so that the version 4 record can reuse
  // them without encoding a picture by hand.
  const Bytes pictureRecord(saved.begin() + static_cast<long>(head.size()), saved.end());

  struct Case {
    const char* name;
    std::int32_t version;
    Bytes record;
    const char* text;
  };
  const Case cases[] = {
      {"version 4: no text part, the second integer dropped", 4, Cat({LE32(99), LE32(-5), pictureRecord}), "old"},
      {"version 15", 15, saved, "sheaf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvDocSheafImage e(nullptr, 0, 0, 10, 10);
    // A text already there tells the two forms apart: version 4 must leave it alone, version 15
    // must replace it.
    e.SheafText = "old";
    RecordFile in;
    ASSERT_TRUE(e.LoadFromFile(in.ReadFrom(c.record), c.version));
    EXPECT_EQ(ReadVersion, c.version);
    EXPECT_EQ(e.SheafValue, 99);
    EXPECT_EQ(e.SheafText, vcl::AnsiString(c.text));
    ASSERT_NE(e.Image, nullptr);
    EXPECT_EQ(PictureOf(*e.Image), (Picture{"g"}));
    fieldtest::ExpectEveryCutFails<KvDocSheafImage>(
        c.record, c.version, [] { return std::make_unique<KvDocSheafImage>(nullptr, 0, 0, 6, 6); });
  }
  // ReadVersion outlives the elements and the loads leave it set, so it is cleared for later
  // tests.
  ReadVersion = 0;
}

// The memory image stays at 2 bytes with a picture and a value set, so it carries neither, unlike
// the record.
TEST(KvDocSheafImageMemory, TheTextPartAlone) {
  KvDocSheafImage e(nullptr, 0, 0, 10, 10);
  e.Image = SolidImage(2, 2, 'r');
  e.SheafValue = 3;
  EXPECT_EQ(e.BufferSize(), 2);
  std::vector<std::uint8_t> buffer(2);
  EXPECT_EQ(e.SaveToBuffer(buffer.data()), buffer.data() + 2);
  KvDocSheafImage back(nullptr, 0, 0, 10, 10);
  EXPECT_EQ(back.LoadFromBuffer(buffer.data()), buffer.data() + 2);
}

// The mark inverts what is under it: lime 00FF00 becomes FF00FF, shown as ?, and blue 0000FF
// becomes FFFF00, shown as y. It has to come after the picture and just once, since a second
// inversion would bring the old colours back.
TEST(KvDocTextImagePaint, PictureFrameBackgroundAndHighlight) {
  struct Case {
    const char* name;
    bool picture, highlight, design;
    Picture expected;
  };
  const Case cases[] = {
      {"run mode: the picture 3 pixels inside, then the mark",
       true, true, false,
       {"............",  //
        "............",
        "............",
        "............",
        "....#y##....",
        "....####....",
        "............",
        "............",
        "............"}},
      {"design, no picture, highlighted: frames, background and the mark",
       false, true, true,
       {"............",  //
        ".##########.",
        ".#gggggggg#.",
        ".#gggggggg#.",
        ".#gg????gg#.",
        ".#gg????gg#.",
        ".#gggggggg#.",
        ".#gggggggg#.",
        ".##########."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The margin leaves a box from (4, 4) to (7, 5), 3 x 1. The square picture becomes 1 x 1,
    // centred at x = 4 + 1 = 5: the single y of the first case.
    KvDocTextImage e(nullptr, 1, 1, 10, 8);
    // Set in both cases, though the run mode result shows neither background nor frame.
    e.Back.Used = true;
    SetColorRecord(e.Back, vcl::clLime);
    if (c.picture) e.Image = SolidImage(1, 1, 'b');
    e.Highlight = c.highlight;
    GdiCanvas canvas(12, 9);
    if (c.design) {
      e.DesignPaint(nullptr, canvas.dc(), TViewStatus(), false, false, 0, false);
    } else {
      e.PaintValue(nullptr, canvas.dc(), TViewStatus(), false, false, 0, 0);
    }
    EXPECT_EQ(Rows(canvas, "00FF00=g 0000FF=b FFFF00=y FF00FF=?"), c.expected);
  }
}

TEST(KvDocTextImageRecord, ValueThenPicture) {
  KvDocTextImage e(nullptr, 0, 0, 10, 10);
  // Four different bytes, so that a wrong byte order would show.
  e.TextImageValue = 0x0A0B0C0D;
  RecordFile file;
  ASSERT_TRUE(e.SaveToFile(file.WriteTo()));
  EXPECT_EQ(file.Contents(), Cat({LE32(0x0A0B0C0D), Byte(0), Byte(0)}));

  e.Image = MakeImage({"rg", "b."});
  ASSERT_TRUE(e.SaveToFile(file.WriteTo()));
  const Bytes record = file.Contents();
  KvDocTextImage back(nullptr, 0, 0, 10, 10);
  // Read as version 7 here and passed on as 15 below: the same bytes must do for both.
  ASSERT_TRUE(back.LoadFromFile(file.ReadFrom(record), 7));
  EXPECT_EQ(back.TextImageValue, 0x0A0B0C0D);
  ASSERT_NE(back.Image, nullptr);
  EXPECT_EQ(PictureOf(*back.Image), (Picture{"rg", "b."}));
  fieldtest::ExpectEveryCutFails<KvDocTextImage>(
      record, 15, [] { return std::make_unique<KvDocTextImage>(nullptr, 0, 0, 6, 6); });
}

TEST(KvDocTextImageMemory, ValueThenPicturesMemoryForm) {
  KvDocTextImage e(nullptr, 0, 0, 10, 10);
  e.TextImageValue = 5;
  EXPECT_EQ(e.BufferSize(), 6);
  e.Image = MakeImage({"rgb"});
  // Value, picture header, pixels. The 12 matches three pixels of 3 bytes, 9, rounded up to a
  // multiple of four.
  ASSERT_EQ(e.BufferSize(), 4 + 10 + 12);
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(e.BufferSize()));
  ASSERT_EQ(e.SaveToBuffer(buffer.data()), buffer.data() + buffer.size());
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 6), Cat({LE32(5), Byte(24), Byte(0)}));

  KvDocTextImage back(nullptr, 0, 0, 10, 10);
  ASSERT_EQ(back.LoadFromBuffer(buffer.data()), buffer.data() + buffer.size());
  EXPECT_EQ(back.TextImageValue, 5);
  EXPECT_EQ(PictureOf(*back.Image), (Picture{"rgb"}));
  // The address is kept to tell an untouched picture from an equal copy.
  const TKelvraBitmap* picture = back.Image.get();
  const Bytes none = Cat({LE32(6), Byte(0), Byte(0)});
  EXPECT_EQ(back.LoadFromBuffer(none.data()), none.data() + none.size());
  EXPECT_EQ(back.Image.get(), picture);  // no stored picture keeps the one there
  // The header starts with 7 where the saved picture had 24; the load reports failure by returning
  // null.
  const Bytes unusable = Cat({LE32(6), Byte(7), Byte(0), LE32(1), LE32(1), LE32(0)});
  EXPECT_EQ(back.LoadFromBuffer(unusable.data()), nullptr);
  EXPECT_EQ(back.Image.get(), picture);
}

}  // namespace
}  // namespace kelvra
