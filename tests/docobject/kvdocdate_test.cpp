// The date field: its text shown centred as it stands, the word "Date" at design time,
// and its stream record in every version.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "docobject/kvdocobject.h"
#include "host/kvhostsheet.h"
#include "support/field_fixtures.h"
#include "support/record_file.h"

namespace kelvra {
namespace {

using test::Bytes;
using test::Cat;
using test::Drawing;
using test::LE32;
using test::RecordFile;
using test::Text16;
using test::Text8;
using test::TextPart;

// Checks how KvDocDate paints, shares and copies its text and how it reads and writes its bytes.
// Paint tests let the field draw through Drawing and compare the pixels with those of Centred,
// which makes the same picture straight from the painting helpers. Record tests feed bytes put
// together by DateRecord to LoadFromFile and look at the field afterwards, also when the bytes
// stop early. Tests that load a record finish by putting the global ReadVersion back to 0, so that
// no later test starts from another value.
class DateField : public testing::Test {
 protected:
  KvDocDate Make(std::uint8_t alignment = TextAlign::LeftTop) {
    return KvDocDate(&sheet, alignment, vcl::TRect(2, 2, 110, 30), vcl::WideString(u"user"));
  }
  // CenterMiddle is fixed here whatever alignment the field has, so a match also proves that the
  // field ignores its own Alignment when it paints. The steps follow painting order: frame,
  // background, text, and the highlight last, over the text.
  std::vector<win32::COLORREF> Centred(KvDocDate& field, const char16_t* text, bool design) {
    return Drawing([&](win32::HDC dc) {
      const vcl::TRect r = field.ControlRect(nullptr);
      if (design) {
        PaintDesignFrame(dc, r);
        PaintBackgroundAndFrame(field, dc, false, 1.0, r);
      }
      PaintText(&field, dc, field.Font(), false, vcl::WideString(text), TextAlign::CenterMiddle, 1.0, r);
      if (field.Highlight) PaintHighlight(dc, r);
    });
  }

  KvHostSheet sheet{0, 0, 500, 500};
};

TEST_F(DateField, Construction) {
  KvDocDate d = Make(TextAlign::RightBottom);
  EXPECT_EQ(d.Kind, ElementKind::Date);
  EXPECT_EQ(d.Alignment, TextAlign::RightBottom);
  EXPECT_EQ(d.UserText, vcl::WideString(u"user"));
  EXPECT_EQ(d.HostData1, -1);
  EXPECT_EQ(d.HostData2, -1);
  EXPECT_FALSE(d.HasValue());
  d.SetValue(vcl::WideString(u"1.2.2026"));
  EXPECT_TRUE(d.HasValue());
}

TEST_F(DateField, ValueShownCentredAsItStands) {
  KvDocDate d = Make(TextAlign::LeftTop);
  d.SetValue(vcl::WideString(u"not a date 3.5"));
  const auto run = Drawing([&](win32::HDC dc) { d.PaintValue(&sheet, dc, TViewStatus(), true, false, 0, 1); });
  // Without this check two blank pictures would compare equal and the next line would pass.
  EXPECT_TRUE(test::HasInk(run));  // suppress does not hide a date
  EXPECT_EQ(run, Centred(d, u"not a date 3.5", false));
  // At design time the value shows whatever show names says.
  for (const bool showNames : {false, true}) {
    const auto design = Drawing([&](win32::HDC dc) { d.DesignPaint(&sheet, dc, TViewStatus(), false, false, 0, showNames); });
    EXPECT_EQ(design, Centred(d, u"not a date 3.5", true));
  }
  // Highlighted: the mark once.
  d.Highlight = true;
  const auto marked = Drawing([&](win32::HDC dc) { d.DesignPaint(&sheet, dc, TViewStatus(), false, false, 0, true); });
  EXPECT_EQ(marked, Centred(d, u"not a date 3.5", true));
}

TEST_F(DateField, EmptyShowsDateAtDesignTimeAndNothingInRunMode) {
  KvDocDate d = Make(TextAlign::RightTop);
  EXPECT_FALSE(test::HasInk(Drawing([&](win32::HDC dc) { d.PaintValue(&sheet, dc, TViewStatus(), false, false, 0, 0); })));
  const auto design = Drawing([&](win32::HDC dc) { d.DesignPaint(&sheet, dc, TViewStatus(), false, false, 0, false); });
  EXPECT_EQ(design, Centred(d, u"Date", true));
}

TEST_F(DateField, SharedCellAndCopy) {
  KvDocDate owner = Make();
  auto borrower = std::make_unique<KvDocDate>(&sheet, 0, vcl::TRect(0, 0, 9, 9), vcl::WideString());
  // From here both fields use one cell, and the text set through the borrower must outlive it:
  // reset() comes before the check so that a destructor which freed the borrowed cell would show.
  borrower->ValueCell.Share(owner.ValueCell.Cell());
  borrower->SetValue(vcl::WideString(u"today"));
  borrower.reset();
  EXPECT_EQ(owner.GetValue(), vcl::WideString(u"today"));

  owner.HostData1 = 3;
  owner.HostData2 = 4;
  owner.Alignment = TextAlign::CenterBottom;
  KvDocDate copy(&sheet, 0, vcl::TRect(0, 0, 9, 9), vcl::WideString());
  EXPECT_TRUE(copy.CopyFrom(owner));
  EXPECT_EQ(copy.GetValue(), vcl::WideString(u"today"));
  EXPECT_EQ(copy.UserText, vcl::WideString(u"user"));
  EXPECT_EQ(copy.HostData1, 3);
  EXPECT_EQ(copy.HostData2, 4);
  EXPECT_EQ(copy.Alignment, TextAlign::CenterBottom);
  EXPECT_NE(copy.ValueCell.Cell(), owner.ValueCell.Cell());
}

// The second byte is the alignment, 4. Texts are a four-byte length and then one byte a character,
// two from version 16 on, so the record takes 22 bytes at version 7 and 38 at version 16.
Bytes DateRecord(std::int32_t version) {
  auto text = [&](const std::string& s) { return version >= 16 ? Text16(s) : Text8(s); };
  Bytes record = Cat({{0, 4}});
  if (version >= 12) record = Cat({record, text("")});
  record = Cat({record, text("1.2.26"), text("ut"), LE32(31)});
  if (version >= 8) record = Cat({record, LE32(32)});
  return record;
}

TEST_F(DateField, RecordWritten) {
  KvDocDate d = Make(4);
  d.SetValue(vcl::WideString(u"1.2.26"));
  d.UserText = vcl::WideString(u"ut");
  d.HostData1 = 31;
  d.HostData2 = 32;
  RecordFile file;
  ASSERT_TRUE(d.SaveToFile(file.WriteTo()));
  EXPECT_EQ(file.Contents(), Cat({TextPart(4), Text8("1.2.26"), Text8("ut"), LE32(31), LE32(32)}));
  EXPECT_FALSE(d.SaveToFile(file.ReadFrom({})));
}

TEST_F(DateField, RecordReadInEveryVersion) {
  // The list has versions on both sides of the changes: 8 adds the second integer, 12 a text in
  // the text part, 16 the two-byte characters.
  for (const std::int32_t version : {5, 7, 8, 12, 16}) {
    SCOPED_TRACE(testing::Message() << "version " << version);
    KvDocDate d = Make();
    RecordFile file;
    ASSERT_TRUE(d.LoadFromFile(file.ReadFrom(DateRecord(version)), version));
    EXPECT_EQ(d.GetValue(), vcl::WideString(u"1.2.26"));
    EXPECT_EQ(d.UserText, vcl::WideString(u"ut"));
    EXPECT_EQ(d.HostData1, 31);
    EXPECT_EQ(d.HostData2, version >= 8 ? 32 : -1);  // a version-7 record has none
    EXPECT_EQ(d.Alignment, 4);
  }
  ReadVersion = 0;
}

TEST_F(DateField, EveryCutFailsCleanly) {
  for (const std::int32_t version : {7, 16}) {
    const Bytes full = DateRecord(version);
    const std::size_t unit = version >= 16 ? 2 : 1;
    // At version 7 the value ends at 2 + 0 + 4 + 6 = 12 and the user text at 12 + 4 + 2 = 18; at
    // version 16 the ends are 22 and 30. A member changes only once its whole item has been read,
    // so a cut leaves the earlier items loaded and the later ones as constructed.
    const std::size_t valueEnd = 2 + (version >= 12 ? 4 : 0) + 4 + 6 * unit;
    const std::size_t userEnd = valueEnd + 4 + 2 * unit;
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
      SCOPED_TRACE(testing::Message() << "version " << version << ", cut at " << cut);
      KvDocDate d = Make();
      RecordFile file;
      EXPECT_FALSE(d.LoadFromFile(file.ReadFrom(Bytes(full.begin(), full.begin() + cut)), version));
      EXPECT_EQ(d.GetValue(), vcl::WideString(cut >= valueEnd ? u"1.2.26" : u""));
      EXPECT_EQ(d.UserText, vcl::WideString(cut >= userEnd ? u"ut" : u"user"));
      EXPECT_EQ(d.HostData1, cut >= userEnd + 4 ? 31 : -1);
      EXPECT_EQ(d.HostData2, -1);
    }
  }
  ReadVersion = 0;
}

TEST_F(DateField, MemoryImageIsTheTextPartAlone) {
  KvDocDate d = Make(7);
  d.SetValue(vcl::WideString(u"x"));
  // SaveToBuffer is given no size, so a wrong BufferSize has to end the test before anything is
  // written into the two bytes below.
  ASSERT_EQ(d.BufferSize(), 2);
  std::uint8_t buffer[2];
  EXPECT_EQ(d.SaveToBuffer(buffer), buffer + 2);
  EXPECT_EQ(Bytes(buffer, buffer + 2), (Bytes{0, 7}));
}

}  // namespace
}  // namespace kelvra
