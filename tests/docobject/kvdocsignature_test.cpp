// The signature: its picture's margins, its design look, and its record and memory image
// (the picture alone).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "docobject/kvdocobject.h"
#include "field_support.h"
#include "support/gdi_canvas.h"
#include "support/record_file.h"

namespace kelvra {
namespace {

using namespace win32;
using fieldtest::MakeImage;
using fieldtest::Picture;
using fieldtest::PictureOf;
using fieldtest::Rows;
using fieldtest::SolidImage;
using test::Bytes;
using test::Cat;
using test::GdiCanvas;
using test::LE32;
using test::RecordFile;

// Checks what a new signature holds before anything is set, which the paint and record tests build
// on: no picture, and a frame on all four sides.
TEST(KvDocSignature, Construction) {
  fieldtest::FontOwner sheet;
  const KvDocSignature s(&sheet, 1, 2, 3, 4);
  EXPECT_EQ(s.Kind, ElementKind::Signature);
  EXPECT_EQ(s.Owner, &sheet);
  EXPECT_EQ(s.FrameSides, (FrameSides{1, 1, 1, 1}));
  EXPECT_EQ(s.Image, nullptr);
  // The owner is a FontOwner, yet the signature reports no font, so it does not fall back to the
  // owner's. The cast is there because s is const.
  EXPECT_EQ(const_cast<KvDocSignature&>(s).GetFont(), nullptr);
}

TEST(KvDocSignaturePaint, MarginsFiveUnitsLeftAndTopFourRightAndBottom) {
  // At zoom 2 the control rectangle (0, 0, 28, 24) leaves the box (10, 10) 10 x 6: ten
  // pixels at the left and top, eight at the right and bottom. No highlight mark.
  KvDocSignature s(nullptr, 0, 0, 14, 12);
  // Five pixels by three fill the 10 x 6 box exactly at a factor of 2, so no centring hides the
  // margins and the edges of the colours are the edges of the box. The uneven pattern would also
  // show a flipped or mirrored picture.
  s.Image = MakeImage({"rrrgg", "bbbgg", "bbbgg"});
  s.Highlight = true;
  TViewStatus view;
  view.ZoomNum = 2;
  GdiCanvas canvas(30, 26);
  s.PaintValue(nullptr, canvas.dc(), view, false, false, 0, 0);
  // The canvas is 2 pixels larger than the control rectangle each way. The ten dots at the right
  // and the ten rows at the bottom are therefore the margin of 8 plus 2 outside the control.
  EXPECT_EQ(Rows(canvas), (Picture{"..............................",  //
                                   "..............................",
                                   "..............................",
                                   "..............................",
                                   "..............................",
                                   "..............................",
                                   "..............................",
                                   "..............................",
                                   "..............................",
                                   "..............................",
                                   "..........rrrrrrgggg..........",
                                   "..........rrrrrrgggg..........",
                                   "..........bbbbbbgggg..........",
                                   "..........bbbbbbgggg..........",
                                   "..........bbbbbbgggg..........",
                                   "..........bbbbbbgggg..........",
                                   "..............................",
                                   "..............................",
                                   "..............................",
                                   "..............................",
                                   "..............................",
                                   "..............................",
                                   "..............................",
                                   "..............................",
                                   "..............................",
                                   ".............................."}));
}

// Both cases share rectangle and background and differ in picture and highlight. As the mark
// inverts colours, lime turns into ? and blue into y; a mark drawn twice would cancel itself and
// leave g and b.
TEST(KvDocSignaturePaint, DesignLook) {
  struct Case {
    const char* name;
    bool picture, highlight;
    Picture expected;
  };
  const Case cases[] = {
      {"empty: design frame, frame and background only",
       false, false,
       {"......................",  //
        ".####################.",
        ".#gggggggggggggggggg#.",
        ".#gggggggggggggggggg#.",
        ".#gggggggggggggggggg#.",
        ".#gggggggggggggggggg#.",
        ".#gggggggggggggggggg#.",
        ".#gggggggggggggggggg#.",
        ".#gggggggggggggggggg#.",
        ".#gggggggggggggggggg#.",
        ".#gggggggggggggggggg#.",
        ".#gggggggggggggggggg#.",
        ".#gggggggggggggggggg#.",
        ".#gggggggggggggggggg#.",
        ".#gggggggggggggggggg#.",
        ".#gggggggggggggggggg#.",
        ".####################.",
        "......................"}},
      {"picture, highlighted: the picture, then the mark once over the rectangle",
       true, true,
       {"......................",  //
        ".####################.",
        ".#gggggggggggggggggg#.",
        ".#gggggggggggggggggg#.",
        ".#gg??????????????gg#.",
        ".#gg??????????????gg#.",
        ".#gg????yyyyyy????gg#.",
        ".#gg????yyyyyy????gg#.",
        ".#gg????yyyyyy????gg#.",
        ".#gg????yyyyyy????gg#.",
        ".#gg????yyyyyy????gg#.",
        ".#gg????yyyyyy????gg#.",
        ".#gg??????????????gg#.",
        ".#gg??????????????gg#.",
        ".#gggggggggggggggggg#.",
        ".#gggggggggggggggggg#.",
        ".####################.",
        "......................"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The frame lies on columns 1 and 20 and rows 1 and 16, leaving one free pixel around it. The
    // margins leave a box at (6, 6) of 10 x 6: 20 - 4 - 6 across and 16 - 4 - 6 down. The mark
    // covers columns 4 to 17 and rows 4 to 13, so it reaches beyond the picture on all sides.
    KvDocSignature s(nullptr, 1, 1, 20, 16);
    s.Back.Used = true;
    SetColorRecord(s.Back, vcl::clLime);
    // A square picture in the 10 x 6 box grows to 6 x 6 and is centred with 2 pixels at each side:
    // columns 8 to 13, rows 6 to 11.
    if (c.picture) s.Image = SolidImage(1, 1, 'b');
    s.Highlight = c.highlight;
    GdiCanvas canvas(22, 18);
    s.DesignPaint(nullptr, canvas.dc(), TViewStatus(), false, false, 0, true);
    EXPECT_EQ(Rows(canvas, "00FF00=g 0000FF=b FFFF00=y FF00FF=?"), c.expected);
  }
}

TEST(KvDocSignatureRecord, ThePictureAlone) {
  KvDocSignature s(nullptr, 0, 0, 10, 10);
  RecordFile file;
  ASSERT_TRUE(s.SaveToFile(file.WriteTo()));
  // Without a picture the record is still 2 bytes long, so a reader can tell that none is stored.
  EXPECT_EQ(file.Contents(), (Bytes{0, 0}));

  s.Image = MakeImage({"rg", "b#"});
  ASSERT_TRUE(s.SaveToFile(file.WriteTo()));
  const Bytes record = file.Contents();
  // Only the header is compared, 2 + 4 + 4 bytes with the width and height of 2. The pixels are
  // checked through the load below.
  EXPECT_EQ(Bytes(record.begin(), record.begin() + 10), Cat({{24, 0}, LE32(2), LE32(2)}));
  KvDocSignature back(nullptr, 0, 0, 10, 10);
  // Read as version 3 here and as 15 in the cut check below, so the layout must not depend on the
  // version.
  ASSERT_TRUE(back.LoadFromFile(file.ReadFrom(record), 3));
  ASSERT_NE(back.Image, nullptr);
  EXPECT_EQ(PictureOf(*back.Image), (Picture{"rg", "b#"}));

  // No stored picture sets none; an unreadable one fails and sets none.
  ASSERT_TRUE(back.LoadFromFile(file.ReadFrom({0, 0}), 15));
  EXPECT_EQ(back.Image, nullptr);
  // A picture is put back first; otherwise the null after the failed load would prove nothing, as
  // the load before has already cleared it.
  back.Image = SolidImage(1, 1, 'r');
  EXPECT_FALSE(back.LoadFromFile(file.ReadFrom(Cat({{7, 0}, LE32(1), LE32(1)})), 15));
  EXPECT_EQ(back.Image, nullptr);

  // Passes a factory instead of back, so the loads in the helper do not start from the state left
  // above.
  fieldtest::ExpectEveryCutFails<KvDocSignature>(
      record, 15, [] { return std::make_unique<KvDocSignature>(nullptr, 0, 0, 6, 6); });
}

TEST(KvDocSignatureMemory, ThePicturesMemoryForm) {
  KvDocSignature s(nullptr, 0, 0, 10, 10);
  EXPECT_EQ(s.BufferSize(), 2);
  s.Image = MakeImage({"rgb"});
  // A header of 10 bytes and one row of pixels: 3 x 3 = 9 bytes, which rounded up to a multiple of
  // four gives 12.
  ASSERT_EQ(s.BufferSize(), 10 + 12);
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(s.BufferSize()));
  // The returned address must be the exact end of the buffer, which shows that BufferSize and
  // SaveToBuffer agree on the length.
  ASSERT_EQ(s.SaveToBuffer(buffer.data()), buffer.data() + buffer.size());

  KvDocSignature back(nullptr, 0, 0, 10, 10);
  ASSERT_EQ(back.LoadFromBuffer(buffer.data()), buffer.data() + buffer.size());
  EXPECT_EQ(PictureOf(*back.Image), (Picture{"rgb"}));

  // No stored picture keeps the one there; an unusable one fails and keeps it too.
  const TKelvraBitmap* picture = back.Image.get();
  const Bytes none{0, 0};
  EXPECT_EQ(back.LoadFromBuffer(none.data()), none.data() + 2);
  EXPECT_EQ(back.Image.get(), picture);
  // Complete in length, 10 bytes of header and 4 of pixels, so it is the leading 7 that makes the
  // load fail and not a missing byte.
  const Bytes unusable = Cat({{7, 0}, LE32(1), LE32(1), LE32(0)});
  EXPECT_EQ(back.LoadFromBuffer(unusable.data()), nullptr);
  EXPECT_EQ(back.Image.get(), picture);
}

}  // namespace
}  // namespace kelvra
