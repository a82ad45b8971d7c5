// The image field: where its picture goes with and without a caption, its design look,
// its stream record and memory image, and copying with the pending toolkit operation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "docobject/kvdocobject.h"
#include "field_support.h"
#include "imagefile/kvmemory.h"
#include "support/gdi_canvas.h"
#include "support/record_file.h"

namespace kelvra {
namespace {

using namespace win32;
using fieldtest::Byte;
using fieldtest::BoxOf;
using fieldtest::Describe;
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
using test::Units;

// The other view members keep their defaults, which makes ZoomNum the scale itself: at Zoom(2) an
// element 53 units wide gets a control rectangle 106 pixels wide.
TViewStatus Zoom(int num) {
  TViewStatus view;
  view.ZoomNum = num;
  return view;
}

// The field is given no font here, so Font() must return the address of the owner's font, not a
// copy. HostData1 starts at -1, which keeps 0 usable as a value set by the host.
TEST(KvDocImage, Construction) {
  fieldtest::FontOwner sheet;
  const KvDocImage e(&sheet, TextAlign::CenterTop, vcl::TRect(1, 2, 30, 40), vcl::WideString(u"Photo"));
  EXPECT_EQ(e.Kind, ElementKind::Image);
  EXPECT_EQ(e.Owner, &sheet);
  EXPECT_EQ(e.Font(), &sheet.font);
  EXPECT_EQ(e.Alignment, TextAlign::CenterTop);
  EXPECT_EQ((vcl::TRect(e.Left, e.Top, e.Right, e.Bottom)), vcl::TRect(1, 2, 30, 40));
  EXPECT_EQ(e.Caption, vcl::WideString(u"Photo"));
  EXPECT_TRUE(e.UserText.IsEmpty());
  EXPECT_EQ(e.HostData1, -1);
  EXPECT_EQ(e.Image, nullptr);
  EXPECT_FALSE(e.ImageChanged);
  EXPECT_FALSE(e.PendingImageOp);
}

// The picture's place is worked out in three steps: inset the zoomed element by 3 pixels per zoom
// step, take the caption's line off the top, then fit the picture into what is left with its
// proportions kept and centre it. The picture is solid blue so that its bounds can be read back
// from the canvas.
TEST(KvDocImagePaint, PictureBelowTheCaptionScaledIntoTheRest) {
  // Measures the font that a field without an owner falls back to. The painted fields below have
  // no owner either, so h is the height of their caption line as well.
  KvDocImage probe(nullptr, 0, vcl::TRect(), vcl::WideString());
  const int h = fieldtest::TextHeightOf(*probe.Font());
  ASSERT_GT(h, 0);
  struct Case {
    const char* name;
    vcl::TRect element;
    int zoom;
    const char16_t* caption;
    int width, height;  // the picture
    // Right and bottom are exclusive: a picture 100 x 50 drawn at (3, 28) is written as {3, 28,
    // 103, 78}.
    vcl::TRect drawn;   // where its pixels land
  };
  // With h = 16 the third row gives top 3 + 16 + (100 - 16 - 50) / 2 = 36 and bottom 86. The
  // fourth gives 6 + 32 + (94 - 32 - 47) / 2 = 45 and 92. In the last the picture is 84 / 20 = 4
  // wide, from x = 51 to 55. Divisions drop the remainder, as in the second row, where (94 - 47) /
  // 2 is 23. The fourth row assumes that the width limits the picture, which holds up to h = 23; a
  // taller default font needs other numbers there.
  const Case cases[] = {
      // The box is (3, 3) 100 x 100; the picture fills its width, centred down.
      {"zoom 1, no caption", {0, 0, 106, 106}, 1, u"", 200, 100, {3, 28, 103, 78}},
      // The box is (6, 6) 94 x 94.
      {"zoom 2, no caption", {0, 0, 53, 53}, 2, u"", 200, 100, {6, 29, 100, 76}},
      // One text line lower, and that much shorter.
      {"zoom 1, caption", {0, 0, 106, 106}, 1, u"Cap", 200, 100,
       {3, 3 + h + (100 - h - 50) / 2, 103, 3 + h + (100 - h - 50) / 2 + 50}},
      {"zoom 2, caption", {0, 0, 53, 53}, 2, u"Cap", 200, 100,
       {6, 6 + 2 * h + (94 - 2 * h - 47) / 2, 100, 6 + 2 * h + (94 - 2 * h - 47) / 2 + 47}},
      // A tall picture fills the box's height, centred across.
      {"zoom 1, caption, tall picture", {0, 0, 106, 106}, 1, u"Cap", 10, 200,
       {3 + (100 - (100 - h) / 20) / 2, 3 + h, 3 + (100 - (100 - h) / 20) / 2 + (100 - h) / 20, 103}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvDocImage e(nullptr, TextAlign::LeftTop, c.element, vcl::WideString(c.caption));
    e.Image = SolidImage(c.width, c.height, 'b');
    GdiCanvas canvas(110, 110);
    // PaintValue is the call that draws the picture; Paint leaves it out. The canvas is 4 pixels
    // larger than the control rectangle, so a picture running slightly past its box would still
    // show in the measured bounds.
    e.PaintValue(nullptr, canvas.dc(), Zoom(c.zoom), false, false, 0, 0);
    EXPECT_EQ(Describe(BoxOf(canvas, RGB(0, 0, 255))), Describe(c.drawn));
  }
}

TEST(KvDocImagePaint, SmallPictureAtZoomOneAndTwo) {
  // The element is 10 x 8, and 3 pixels off each side leave the 4 x 2 box. A picture of 2 x 1 is
  // therefore enlarged to fill its box, not just reduced when it is too big.
  KvDocImage e(nullptr, 0, vcl::TRect(0, 0, 10, 8), vcl::WideString());
  e.Image = MakeImage({"rb"});
  GdiCanvas one(12, 10);
  e.PaintValue(nullptr, one.dc(), Zoom(1), false, false, 0, 0);
  // Box (3, 3) 4 x 2: the picture at scale 2.
  EXPECT_EQ(Rows(one), (Picture{"............",  //
                                "............",
                                "............",
                                "...rrbb.....",
                                "...rrbb.....",
                                "............",
                                "............",
                                "............",
                                "............",
                                "............"}));
  // At zoom 2 an element of 8 x 7 becomes 16 x 14, and 6 pixels off each side leave a 4 x 2 box
  // again. The picture keeps its size on screen and moves from (3, 3) to (6, 6), because its scale
  // follows from the box and not directly from the zoom.
  e.Right = 8;
  e.Bottom = 7;
  GdiCanvas two(18, 16);
  e.PaintValue(nullptr, two.dc(), Zoom(2), false, false, 0, 0);
  // Control rectangle (0, 0, 16, 14), box (6, 6) 4 x 2.
  EXPECT_EQ(Rows(two), (Picture{"..................",  //
                                "..................",
                                "..................",
                                "..................",
                                "..................",
                                "..................",
                                "......rrbb........",
                                "......rrbb........",
                                "..................",
                                "..................",
                                "..................",
                                "..................",
                                "..................",
                                "..................",
                                "..................",
                                ".................."}));
}

TEST(KvDocImagePaint, RunModeDrawsBackgroundFrameAndCaption) {
  KvDocImage e(nullptr, TextAlign::LeftTop, vcl::TRect(1, 1, 60, 30), vcl::WideString(u"Cap"));
  e.Back.Used = true;
  SetColorRecord(e.Back, vcl::clLime);
  e.Image = SolidImage(2, 2, 'b');  // not drawn by Paint
  GdiCanvas painted(64, 34);
  e.Paint(painted.dc(), Zoom(1), 0);

  GdiCanvas expected(64, 34);
  const vcl::TRect r(1, 1, 60, 30);
  // The expected canvas is built from the shared painting function and the same font, so the
  // comparison does not depend on how the system renders text. The caption starts 2 pixels inside
  // the rectangle and is clipped to it.
  PaintBackgroundAndFrame(e, expected.dc(), false, 1.0, r);
  fieldtest::DrawReferenceText(expected.dc(), *e.Font(), r.left + 2, r.top + 2, TA_LEFT | TA_TOP, u"Cap", r);
  EXPECT_EQ(Rows(painted), Rows(expected));
  // Both canvases would also match if neither had a background, so one pixel is checked against a
  // fixed colour. The point lies inside the rectangle, away from the caption in the top left
  // corner.
  EXPECT_EQ(painted.At(30, 25), RGB(0, 255, 0));  // the background shows
}

TEST(KvDocImagePaint, DesignLook) {
  const vcl::TRect r(1, 1, 70, 40);
  // Repeats the painting order of the design look: design frame, then background and frame, then
  // the label. A later step may cover an earlier one, so the order is part of what is compared.
  // The label is centred by hand from the text height: with h = 13 its top is (1 + 40 - 13) / 2 =
  // 14.
  auto reference = [&](KvDocImage& e, GdiCanvas& canvas, bool label) {
    PaintDesignFrame(canvas.dc(), r);
    PaintBackgroundAndFrame(e, canvas.dc(), false, 1.0, r);
    const int h = fieldtest::TextHeightOf(*e.Font());
    if (label)
      fieldtest::DrawReferenceText(canvas.dc(), *e.Font(), (r.left + r.right) / 2, (r.top + r.bottom - h) / 2,
                                   TA_CENTER | TA_TOP, u"Image", r);
  };
  for (const bool showNames : {false, true}) {
    SCOPED_TRACE(testing::Message() << "show names " << showNames);
    // Empty: the word "Image", centred, whatever show names says.
    KvDocImage e(nullptr, TextAlign::RightBottom, r, vcl::WideString());
    GdiCanvas painted(74, 44), expected(74, 44);
    e.DesignPaint(nullptr, painted.dc(), Zoom(1), false, false, 0, showNames);
    reference(e, expected, true);
    EXPECT_EQ(Rows(painted), Rows(expected));
  }
  {
    // With a picture: no label; the highlight mark is drawn once, at the end.
    KvDocImage e(nullptr, TextAlign::LeftTop, r, vcl::WideString());
    e.Image = SolidImage(2, 1, 'b');
    e.Highlight = true;
    GdiCanvas painted(74, 44), expected(74, 44);
    e.DesignPaint(nullptr, painted.dc(), Zoom(1), false, false, 0, false);
    reference(e, expected, false);
    // The picture area is the control rectangle less 3 pixels on each side, here (4, 4) with 63 x
    // 33. The highlight comes after it, so the picture cannot cover the mark.
    PaintImage(expected.dc(), e.Image.get(), r.left + 3, r.top + 3, r.Width() - 6, r.Height() - 6);
    PaintHighlight(expected.dc(), r);
    EXPECT_EQ(Rows(painted), Rows(expected));
    // Painting must leave the flag set, or the field would lose its highlight at the next repaint.
    EXPECT_TRUE(e.Highlight);
  }
}

// ---- Stream record ------------------------------------------------------------------

// An image field with no font of its own, alignment 2, HostData1 0x01020304, caption
// "Cap", user text "u" and no picture.
Bytes PlainRecord() {
  // The parts in order: own font flag, alignment, length of the text part's text (0), HostData1,
  // alignment again, caption and user text each behind a length, and two zero bytes for no
  // picture. The alignment is stored twice, so a change to it has to reach both places.
  return Cat({Byte(0), Byte(2), LE32(0), LE32(0x01020304), Byte(2), LE32(3), Chars("Cap"), LE32(1), Chars("u"),
              Byte(0), Byte(0)});
}

TEST(KvDocImageRecord, WrittenLayout) {
  KvDocImage e(nullptr, 2, vcl::TRect(0, 0, 10, 10), vcl::WideString(u"Cap"));
  e.HostData1 = 0x01020304;
  e.UserText = vcl::WideString(u"u");
  RecordFile file;
  ASSERT_TRUE(e.SaveToFile(file.WriteTo()));
  EXPECT_EQ(file.Contents(), PlainRecord());

  // With a picture the record ends with its image record (depth 24, 1 x 1, the block).
  e.Image = SolidImage(1, 1, 'r');
  ASSERT_TRUE(e.SaveToFile(file.WriteTo()));
  const Bytes bytes = file.Contents();
  const Bytes plain = PlainRecord();
  // Cuts off the two zero bytes. They sit where an image record has its depth, so a depth of 0
  // stands for no picture and 24 begins a real one; what comes before is the same in both cases.
  const Bytes head(plain.begin(), plain.end() - 2);
  ASSERT_GT(bytes.size(), head.size() + 10);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(head.size())), head);
  EXPECT_EQ(Bytes(bytes.begin() + static_cast<long>(head.size()), bytes.begin() + static_cast<long>(head.size()) + 10),
            Cat({Byte(24), Byte(0), LE32(1), LE32(1)}));
  EXPECT_FALSE(e.SaveToFile(file.ReadFrom({})));  // a handle that cannot be written
}

TEST(KvDocImageRecord, ReadBackInEachTextForm) {
  // The lengths in the records count characters, not bytes: "Cap" has length 3 in both forms but
  // takes three bytes in version 15 and six in version 16. Version 11 also lacks the four length
  // bytes of the text part, so HostData1 follows the first alignment directly.
  struct Case {
    const char* name;
    std::int32_t version;
    Bytes record;
    const char16_t* caption;
  };
  const Case cases[] = {
      {"version 11: no text in the text part", 11,
       Cat({Byte(0), Byte(1), LE32(9), Byte(5), LE32(2), Chars("Hi"), LE32(0), Byte(0), Byte(0)}), u"Hi"},
      {"version 15: 8-bit texts", 15, PlainRecord(), u"Cap"},
      {"version 16: UTF-16 texts", 16,
       Cat({Byte(0), Byte(2), LE32(0), LE32(0x01020304), Byte(2), LE32(3), Units("Cap"), LE32(1), Units("u"), Byte(0),
            Byte(0)}),
       u"Cap"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The field starts with old texts, a picture and a pending operation, so a member that loading
    // fails to overwrite or clear shows up in the checks.
    KvDocImage e(nullptr, 0, vcl::TRect(0, 0, 10, 10), vcl::WideString(u"old"));
    e.UserText = vcl::WideString(u"old");
    e.Image = SolidImage(1, 1, 'r');
    e.PendingImageOp = true;
    RecordFile file;
    ASSERT_TRUE(e.LoadFromFile(file.ReadFrom(c.record), c.version));
    EXPECT_EQ(ReadVersion, c.version);
    EXPECT_EQ(e.Caption, vcl::WideString(c.caption));
    EXPECT_EQ(e.Image, nullptr);  // a record with no picture sets none
    EXPECT_FALSE(e.PendingImageOp);
    if (c.version == 11) {
      EXPECT_EQ(e.HostData1, 9);
      EXPECT_EQ(e.Alignment, 5);  // the second copy of the alignment stays
      EXPECT_TRUE(e.UserText.IsEmpty());
    } else {
      EXPECT_EQ(e.HostData1, 0x01020304);
      EXPECT_EQ(e.Alignment, 2);
      EXPECT_EQ(e.UserText, vcl::WideString(u"u"));
    }
  }
  // Loading leaves the version in ReadVersion, which outlives the field. It is put back to 0 so
  // that the next test does not start with version 16.
  ReadVersion = 0;
}

TEST(KvDocImageRecord, RoundTripWithAnOwnFontAndAPicture) {
  KvDocImage e(nullptr, TextAlign::RightMiddle, vcl::TRect(0, 0, 10, 10), vcl::WideString(u"Caption"));
  vcl::TFont f;
  f.SetName("Tahoma");
  f.SetSize(14);
  e.SetFont(&f);
  e.HostData1 = -7;
  e.UserText = vcl::WideString(u"for the host");
  e.Image = MakeImage({"rgb", "#.b"});
  RecordFile file;
  ASSERT_TRUE(e.SaveToFile(file.WriteTo()));
  const Bytes record = file.Contents();

  KvDocImage back(nullptr, 0, vcl::TRect(), vcl::WideString());
  // SaveToFile writes 8-bit texts, so its record has to be read as version 15. Read as version 16,
  // each text would take twice its bytes and the parts after it would be misplaced.
  ASSERT_TRUE(back.LoadFromFile(file.ReadFrom(record), 15));
  EXPECT_TRUE(back.OwnFont());
  EXPECT_EQ(back.Font()->Size(), 14);
  EXPECT_EQ(back.Alignment, TextAlign::RightMiddle);
  EXPECT_EQ(back.HostData1, -7);
  EXPECT_EQ(back.Caption, e.Caption);
  EXPECT_EQ(back.UserText, e.UserText);
  ASSERT_NE(back.Image, nullptr);
  EXPECT_EQ(PictureOf(*back.Image), (Picture{"rgb", "#.b"}));
  ReadVersion = 0;
}

TEST(KvDocImageRecord, SaveScaledStoresThePictureAsLastPainted) {
  for (const bool scaled : {false, true}) {
    SCOPED_TRACE(testing::Message() << "SaveScaled " << scaled);
    KvDocImage e(nullptr, 0, vcl::TRect(0, 0, 10, 8), vcl::WideString());
    e.Image = SolidImage(8, 4, 'g');
    e.SaveScaled = scaled;
    GdiCanvas canvas(12, 12);
    // The paint has to come before the save, because it is what sets DisplayScale. An 8 x 4
    // picture in a 4 x 2 box gives 0.5, and SaveScaled then stores 4 x 2 pixels in place of 8 x 4.
    e.PaintValue(nullptr, canvas.dc(), Zoom(1), false, false, 0, 0);  // box 4 x 2: half size
    EXPECT_DOUBLE_EQ(e.Image->DisplayScale, 0.5);
    RecordFile file;
    ASSERT_TRUE(e.SaveToFile(file.WriteTo()));
    KvDocImage back(nullptr, 0, vcl::TRect(), vcl::WideString());
    ASSERT_TRUE(back.LoadFromFile(file.ReadFrom(file.Contents()), 15));
    ASSERT_NE(back.Image, nullptr);
    EXPECT_EQ(back.Image->Width, scaled ? 4 : 8);
    EXPECT_EQ(back.Image->Height, scaled ? 2 : 4);
    EXPECT_EQ(e.Image->Width, 8);  // the field's own picture is not touched
    EXPECT_EQ(PictureOf(*back.Image)[0][0], 'g');
  }
  ReadVersion = 0;
}

TEST(KvDocImageRecord, UnreadablePictureFailsAndLeavesNone) {
  // Depth 7 is no depth an image can have.
  const Bytes record = Cat({Byte(0), Byte(0), LE32(0), LE32(0), Byte(0), LE32(0), LE32(0), Byte(7), Byte(0), LE32(1),
                            LE32(1)});
  KvDocImage e(nullptr, 0, vcl::TRect(0, 0, 10, 10), vcl::WideString());
  e.Image = SolidImage(1, 1, 'r');
  RecordFile file;
  EXPECT_FALSE(e.LoadFromFile(file.ReadFrom(record), 15));
  // The old picture is gone although the load failed, unlike a failed load from memory, which
  // keeps it. A caller has to expect a changed field after a false result here.
  EXPECT_EQ(e.Image, nullptr);
  ReadVersion = 0;
}

TEST(KvDocImageRecord, EveryCutFailsCleanly) {
  KvDocImage e(nullptr, 4, vcl::TRect(0, 0, 20, 20), vcl::WideString(u"Cap"));
  vcl::TFont f;
  // Gives the field a font of its own, so that the record also holds the font's bytes and cuts can
  // fall inside them.
  e.SetFont(&f);
  e.UserText = vcl::WideString(u"u");
  e.Image = MakeImage({"rg", "b#"});
  RecordFile file;
  ASSERT_TRUE(e.SaveToFile(file.WriteTo()));
  // The function builds a new field for the helper to load into, so one failed load cannot affect
  // the next. The field already has a caption and a picture, as a field in use would.
  fieldtest::ExpectEveryCutFails<KvDocImage>(file.Contents(), 15, [] {
    auto fresh = std::make_unique<KvDocImage>(nullptr, 0, vcl::TRect(0, 0, 6, 6), vcl::WideString(u"x"));
    fresh->Image = SolidImage(2, 2, 'b');
    return fresh;
  });
}

// ---- Memory image -------------------------------------------------------------------

TEST(KvDocImageMemory, LayoutAndSize) {
  KvDocImage e(nullptr, 3, vcl::TRect(0, 0, 10, 10), vcl::WideString(u"Ca"));
  e.HostData1 = 5;
  // The memory image has a byte for this flag, right after the second alignment. The stream record
  // has none, and loading from one clears the flag.
  e.PendingImageOp = true;
  e.UserText = vcl::WideString(u"u");
  // Text part 2, 4 + 1 + 1, the caption 4 + 4, the user text 4 + 2, no picture 2.
  ASSERT_EQ(e.BufferSize(), 2 + 6 + 8 + 6 + 2);
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(e.BufferSize()));
  EXPECT_EQ(e.SaveToBuffer(buffer.data()), buffer.data() + buffer.size());
  EXPECT_EQ(buffer, Cat({Byte(0), Byte(3), LE32(5), Byte(3), Byte(1), LE32(2), Units("Ca"), LE32(1), Units("u"),
                         Byte(0), Byte(0)}));

  e.Image = SolidImage(3, 2, 'r');  // rows of 12 bytes
  // The 10 bytes are depth, width and height (2 + 4 + 4) and replace the two zero bytes. A row of
  // three pixels takes 9 bytes and is padded to 12, which makes 56 bytes in total.
  EXPECT_EQ(e.BufferSize(), 2 + 6 + 8 + 6 + 10 + 12 * 2);
}

TEST(KvDocImageMemory, RoundTrip) {
  KvDocImage e(nullptr, 7, vcl::TRect(0, 0, 10, 10), vcl::WideString(u"Caption"));
  vcl::TFont f;
  f.SetName("Tahoma");
  f.SetSize(9);
  e.SetFont(&f);
  e.HostData1 = 77;
  e.PendingImageOp = true;
  e.UserText = vcl::WideString(u"user");
  e.Image = MakeImage({"r.", "gb"});
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(e.BufferSize()));
  ASSERT_EQ(e.SaveToBuffer(buffer.data()), buffer.data() + buffer.size());

  KvDocImage back(nullptr, 0, vcl::TRect(), vcl::WideString(u"old"));
  back.UserText = vcl::WideString(u"old");
  // Loading returns the position just after the field's data, as saving does, so a caller can go
  // on from there. A null result means failure.
  ASSERT_EQ(back.LoadFromBuffer(buffer.data()), buffer.data() + buffer.size());
  EXPECT_TRUE(back.OwnFont());
  EXPECT_EQ(back.Font()->Size(), 9);
  EXPECT_EQ(back.Alignment, 7);
  EXPECT_EQ(back.HostData1, 77);
  EXPECT_TRUE(back.PendingImageOp);
  EXPECT_EQ(back.Caption, e.Caption);
  EXPECT_EQ(back.UserText, e.UserText);
  ASSERT_NE(back.Image, nullptr);
  EXPECT_EQ(PictureOf(*back.Image), (Picture{"r.", "gb"}));
  EXPECT_EQ(back.BufferSize(), e.BufferSize());

  // Empty stored texts empty the field's texts.
  KvDocImage empty(nullptr, 0, vcl::TRect(), vcl::WideString());
  std::vector<std::uint8_t> small(static_cast<std::size_t>(empty.BufferSize()));
  empty.SaveToBuffer(small.data());
  ASSERT_EQ(back.LoadFromBuffer(small.data()), small.data() + small.size());
  EXPECT_TRUE(back.Caption.IsEmpty());
  EXPECT_TRUE(back.UserText.IsEmpty());
}

TEST(KvDocImageMemory, NoStoredPictureKeepsTheFieldsPicture) {
  KvDocImage empty(nullptr, 0, vcl::TRect(), vcl::WideString());
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(empty.BufferSize()));
  empty.SaveToBuffer(buffer.data());
  KvDocImage e(nullptr, 0, vcl::TRect(), vcl::WideString());
  e.Image = SolidImage(2, 1, 'g');
  const TKelvraBitmap* picture = e.Image.get();
  ASSERT_EQ(e.LoadFromBuffer(buffer.data()), buffer.data() + buffer.size());
  // Comparing the pointer shows that the very same picture object stays in place. This differs
  // from the stream record, where no picture in the record removes the field's own; code that
  // wants an empty field after a memory load has to clear the picture itself.
  EXPECT_EQ(e.Image.get(), picture);
}

TEST(KvDocImageMemory, UnusablePictureFailsAndKeepsTheFieldsPicture) {
  // Depth 7, 1 x 1, after an otherwise good image.
  const Bytes buffer = Cat({Byte(0), Byte(0), LE32(0), Byte(0), Byte(0), LE32(0), LE32(0), Byte(7), Byte(0), LE32(1),
                            LE32(1), LE32(0)});
  KvDocImage e(nullptr, 0, vcl::TRect(0, 0, 10, 10), vcl::WideString());
  e.Image = SolidImage(2, 1, 'g');
  const TKelvraBitmap* picture = e.Image.get();
  EXPECT_EQ(e.LoadFromBuffer(buffer.data()), nullptr);
  EXPECT_EQ(e.Image.get(), picture);
  GdiCanvas canvas(12, 12);
  e.PaintValue(nullptr, canvas.dc(), Zoom(1), false, false, 0, 0);  // still paintable
  // The 2 x 1 picture is doubled into the 4 x 2 box at (3, 3) and covers x from 3 to 6 and y from
  // 3 to 4, so (5, 4) is one of its pixels.
  EXPECT_EQ(canvas.At(5, 4), RGB(0, 255, 0));
}

// ---- Copying ------------------------------------------------------------------------

TEST(KvDocImageCopy, CopiesFieldsAndDuplicatesThePicture) {
  KvDocImage source(nullptr, 6, vcl::TRect(0, 0, 10, 10), vcl::WideString(u"Cap"));
  vcl::TFont f;
  f.SetName("Tahoma");
  f.SetSize(15);
  source.SetFont(&f);
  source.Back.Used = true;
  source.HostData1 = 42;
  source.UserText = vcl::WideString(u"u");
  source.Image = MakeImage({"rg"});

  KvDocImage copy(nullptr, 0, vcl::TRect(), vcl::WideString());
  // Gives the target a picture of another size and colour, which the copy has to replace.
  copy.Image = SolidImage(5, 5, 'b');
  ASSERT_TRUE(copy.CopyFrom(source));
  EXPECT_TRUE(copy.OwnFont());
  EXPECT_EQ(copy.Font()->Size(), 15);
  EXPECT_TRUE(copy.Back.Used);
  EXPECT_EQ(copy.Alignment, 6);
  EXPECT_EQ(copy.HostData1, 42);
  EXPECT_EQ(copy.Caption, source.Caption);
  EXPECT_EQ(copy.UserText, source.UserText);
  ASSERT_NE(copy.Image, nullptr);
  // The two fields must hold separate picture objects, so that changing or dropping one leaves the
  // other as it was. The reset below relies on this.
  EXPECT_NE(copy.Image, source.Image);
  EXPECT_EQ(PictureOf(*copy.Image), (Picture{"rg"}));

  // A source without a picture leaves the copy without one.
  source.Image.reset();
  ASSERT_TRUE(copy.CopyFrom(source));
  EXPECT_EQ(copy.Image, nullptr);
}

// The pending operation is carried out on the duplicate while copying: the outer rows and columns
// of '.' are cut off, and 4 x 3 becomes 2 x 1. CopyFrom also changes its source, whose flag it
// clears, so the order of copies matters: the first one gets the trimmed picture and a later one
// the full picture.
TEST(KvDocImageCopy, PendingOperationTrimsTheCopyOnce) {
  KvDocImage source(nullptr, 0, vcl::TRect(), vcl::WideString());
  source.Image = MakeImage({"....", ".rb.", "...."});
  source.PendingImageOp = true;
  KvDocImage copy(nullptr, 0, vcl::TRect(), vcl::WideString());
  ASSERT_TRUE(copy.CopyFrom(source));
  ASSERT_NE(copy.Image, nullptr);
  EXPECT_EQ(copy.Image->Width, 2);
  EXPECT_EQ(copy.Image->Height, 1);
  EXPECT_EQ(PictureOf(*copy.Image), (Picture{"rb"}));
  EXPECT_FALSE(source.PendingImageOp);
  EXPECT_EQ(PictureOf(*source.Image), (Picture{"....", ".rb.", "...."}));  // the source keeps its border

  KvDocImage second(nullptr, 0, vcl::TRect(), vcl::WideString());
  ASSERT_TRUE(second.CopyFrom(source));  // the flag is spent
  // Width 4 shows that the second copy was not trimmed. To trim again, PendingImageOp has to be
  // set on the source before the next copy.
  EXPECT_EQ(second.Image->Width, 4);
}

}  // namespace
}  // namespace kelvra
