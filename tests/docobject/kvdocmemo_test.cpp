// The memo: its lines from TextTop, placement across by alignment, its own memo font, the
// caption and label, and its record and memory image.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "docobject/kvdocobject.h"
#include "field_support.h"
#include "support/gdi_canvas.h"
#include "support/record_file.h"

namespace kelvra {
namespace {

using namespace win32;
using fieldtest::Byte;
using fieldtest::Text;
using fieldtest::Rows;
using test::Bytes;
using test::Cat;
using test::Chars;
using test::GdiCanvas;
using test::LE32;
using test::RecordFile;
using test::Units;

// The rectangle is 88 wide and 67 high and leaves a margin on the 94 x 74 canvases, where text
// drawn outside it would be seen.
const vcl::TRect kRect(2, 3, 90, 70);

std::unique_ptr<KvDocMemo> NewMemo(std::uint8_t alignment = TextAlign::LeftTop) {
  return std::make_unique<KvDocMemo>(nullptr, alignment, kRect.left, kRect.top, kRect.right, kRect.bottom);
}

// The old font goes back into the device context before the canvas ends, because GDI can't
// properly delete a font that is still selected.
int AverageWidth(vcl::TFont& font) {
  GdiCanvas canvas(1, 1);
  const HGDIOBJ old = SelectObject(canvas.dc(), font.Handle());
  TEXTMETRICW tm{};
  GetTextMetricsW(canvas.dc(), &tm);
  SelectObject(canvas.dc(), old);
  return tm.tmAveCharWidth;
}

TEST(KvDocMemoPaint, LinesFromTextTopOneTextHeightApart) {
  struct Case {
    const char* name;
    std::uint8_t alignment;
    const char16_t* text;
    std::vector<std::u16string> lines;
  };
  // Lines start at TextTop even for the bottom and middle alignments, which act only across. The
  // trailing line break of the "right" case adds no third line. A bare line feed is one character,
  // so cutting two, as for CR LF, would lose the "b" of "ab".
  const Case cases[] = {
      {"three lines, left", TextAlign::LeftBottom, u"one\r\ntwo\r\nthree", {u"one", u"two", u"three"}},
      {"centred", TextAlign::CenterTop, u"one\r\ntwo", {u"one", u"two"}},
      {"right", TextAlign::RightMiddle, u"one\r\ntwo\r\n", {u"one", u"two"}},
      {"a bare line feed keeps the line's last character", TextAlign::LeftTop, u"ab\ncd", {u"ab", u"cd"}},
      {"vertical code drawn from the left", TextAlign::Vertical, u"xy", {u"xy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto memo = NewMemo(c.alignment);
    memo->MemoText = vcl::WideString(c.text);
    memo->TextTop = 10;
    GdiCanvas painted(94, 74);
    memo->PaintValue(nullptr, painted.dc(), TViewStatus(), false, false, 0, 0);

    vcl::TFont& font = *memo->Font();
    const int h = fieldtest::TextHeightOf(font), w = AverageWidth(font);
    int x = kRect.left + 2;
    UINT align = TA_LEFT;
    // Centred text is placed half an average character left of the middle: with w = 6, (88 - 6) /
    // 2 + 2 gives 43, where the middle is 46. Right-aligned text ends at 90 - w + 2, here 86. The
    // comma operator keeps both assignments under the if.
    if (c.alignment == TextAlign::CenterTop) x = (kRect.Width() - w) / 2 + kRect.left + 2, align = TA_CENTER;
    if (c.alignment == TextAlign::RightMiddle) x = kRect.right - w + 2, align = TA_RIGHT;
    GdiCanvas expected(94, 74);
    // Line i starts at 3 + 10 + i x h, so with a text height of 14 the tops would be 13, 27 and
    // 41.
    for (std::size_t i = 0; i < c.lines.size(); ++i)
      fieldtest::DrawReferenceText(expected.dc(), font, x, kRect.top + 10 + static_cast<int>(i) * h, align | TA_TOP,
                                   c.lines[i], kRect);
    EXPECT_EQ(Rows(painted), Rows(expected));
  }
}

TEST(KvDocMemoPaint, TheMemoFontAtTheZoom) {
  auto memo = NewMemo();
  vcl::TFont own;
  own.SetName("Tahoma");
  own.SetSize(9);
  own.SetColor(vcl::clRed);
  memo->SetMemoFont(&own);
  memo->MemoText = vcl::WideString(u"Red");
  memo->TextTop = 4;
  // The rectangle (2, 3, 46, 36) is chosen so that zoom 2 makes it (4, 6, 92, 72), which still
  // fits on the canvas.
  memo->Right = 46;
  memo->Bottom = 36;
  TViewStatus view;
  view.ZoomNum = 2;
  GdiCanvas painted(94, 74);
  memo->PaintValue(nullptr, painted.dc(), view, false, false, 0, 0);
  EXPECT_EQ(memo->MemoFont()->Size(), 9);  // given back

  // The expected font is a separate copy in twice the size, which keeps the red of own. The left
  // inset of 2 and TextTop 4 double as well, to 4 and 8.
  vcl::TFont doubled;
  doubled.Assign(&own);
  doubled.SetSize(18);
  const vcl::TRect r(4, 6, 92, 72);
  GdiCanvas expected(94, 74);
  fieldtest::DrawReferenceText(expected.dc(), doubled, r.left + 4, r.top + 8, TA_LEFT | TA_TOP, u"Red", r);
  EXPECT_EQ(Rows(painted), Rows(expected));
}

TEST(KvDocMemoPaint, CaptionAndDesignLook) {
  auto memo = NewMemo(TextAlign::CenterTop);
  memo->Back.Used = true;
  SetColorRecord(memo->Back, vcl::clLime);
  memo->Caption = vcl::WideString(u"Notes");

  // Run mode: the caption over the background.
  GdiCanvas run(94, 74), runExpected(94, 74);
  memo->Paint(run.dc(), TViewStatus(), 0);
  // Order counts in the expected drawing: the background would cover a caption drawn before it.
  // The caption is centred on x = (2 + 90) / 2 = 46 and starts 2 below the top edge.
  PaintBackgroundAndFrame(*memo, runExpected.dc(), false, 1.0, kRect);
  fieldtest::DrawReferenceText(runExpected.dc(), *memo->Font(), (kRect.left + kRect.right) / 2, kRect.top + 2,
                               TA_CENTER | TA_TOP, u"Notes", kRect);
  EXPECT_EQ(Rows(run), Rows(runExpected));

  // Design time, empty: the label "Memo" in the memo font; TextTop becomes one caption line.
  vcl::TFont own;
  own.SetName("Tahoma");
  own.SetSize(12);
  memo->SetMemoFont(&own);
  GdiCanvas design(94, 74), designExpected(94, 74);
  memo->DesignPaint(nullptr, design.dc(), TViewStatus(), false, false, 0, false);
  // DesignPaint changes the memo itself: TextTop takes the line height of the element font, which
  // the caption uses, and not that of the 12 point memo font used for the label.
  EXPECT_EQ(memo->TextTop, fieldtest::TextHeightOf(*memo->Font()));
  PaintDesignFrame(designExpected.dc(), kRect);
  memo->Paint(designExpected.dc(), TViewStatus(), 0);
  const int h = fieldtest::TextHeightOf(*memo->MemoFont());
  // The label is centred in height by its own font: with h = 20 its top is (3 + 70 - 20) / 2 = 26.
  fieldtest::DrawReferenceText(designExpected.dc(), *memo->MemoFont(), (kRect.left + kRect.right) / 2,
                               (kRect.top + kRect.bottom - h) / 2, TA_CENTER | TA_TOP, u"Memo", kRect);
  EXPECT_EQ(Rows(design), Rows(designExpected));
}

// ---- Records --------------------------------------------------------------------------

TEST(KvDocMemoRecord, EveryVersionReads) {
  // The last byte is the set of styles, in which bit 1 (0x02) comes back as fsItalic. The colour,
  // the name and the size 11 stand before it.
  const Bytes font = Cat({Byte(0), LE32(0x0000FF), Text("Tahoma"), LE32(11), Byte(0x02)});
  struct Case {
    const char* name;
    std::int32_t version;
    Bytes rest;
    std::int32_t hostData1, hostData2;
    bool memoFont;
  };
  // Each version only adds items: from version 5 an integer and the font flag, at 8 a second
  // integer, and at 15 also an empty text ahead of the caption. Integers a record lacks stay at
  // the constructor's -1.
  const Case cases[] = {
      {"version 4: texts and TextTop only", 4, Cat({Text("cap"), Text("memo"), LE32(12)}), -1, -1, false},
      {"version 5: one integer and the font flag", 5, Cat({Text("cap"), Text("memo"), LE32(12), LE32(1), Byte(0)}), 1,
       -1, false},
      {"version 8: two integers and a memo font", 8,
       Cat({Text("cap"), Text("memo"), LE32(12), LE32(1), LE32(2), Byte(1), font}), 1, 2, true},
      {"version 15", 15,
       Cat({LE32(0), Text("cap"), Text("memo"), LE32(12), LE32(1), LE32(2), Byte(1), font}), 1, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto memo = NewMemo();
    vcl::TFont old;
    memo->SetMemoFont(&old);  // replaced or freed by the load from version 5 on
    // The two leading bytes are the flag for an own element font, here off, and the alignment.
    const Bytes record = Cat({Bytes{0, 4}, c.rest});
    RecordFile file;
    ASSERT_TRUE(memo->LoadFromFile(file.ReadFrom(record), c.version));
    EXPECT_EQ(memo->Caption, vcl::WideString(u"cap"));
    EXPECT_EQ(memo->MemoText, vcl::WideString(u"memo"));
    EXPECT_EQ(memo->TextTop, 12);
    EXPECT_EQ(memo->HostData1, c.hostData1);
    EXPECT_EQ(memo->HostData2, c.hostData2);
    // A version 4 record says nothing about a memo font, so the one set above must survive that
    // load. From version 5 on the flag decides: 0 removes it, 1 replaces it.
    EXPECT_EQ(memo->OwnMemoFont(), c.memoFont || c.version < 5);
    if (c.memoFont) {
      EXPECT_EQ(memo->MemoFont()->Color(), vcl::clRed);
      EXPECT_EQ(memo->MemoFont()->Size(), 11);
      EXPECT_EQ(memo->MemoFont()->Style(), (vcl::TFontStyles{vcl::fsItalic}));
      EXPECT_EQ(memo->GetFont(), memo->MemoFont());
    }
    fieldtest::ExpectEveryCutFails<KvDocMemo>(record, c.version, [] { return NewMemo(); });
  }
  ReadVersion = 0;
}

TEST(KvDocMemoRecord, WrittenLayoutAndRoundTrip) {
  auto memo = NewMemo(TextAlign::LeftTop);
  memo->Caption = vcl::WideString(u"c");
  memo->MemoText = vcl::WideString(u"a\r\nb");
  memo->TextTop = 9;
  memo->HostData1 = 1;
  RecordFile file;
  ASSERT_TRUE(memo->SaveToFile(file.WriteTo()));
  // HostData2 was not set and is written as -1. The closing Byte(0) says that no memo font
  // follows.
  EXPECT_EQ(file.Contents(), Cat({Bytes{0, 0}, LE32(0), Text("c"), Text("a\r\nb"), LE32(9), LE32(1), LE32(-1),
                                  Byte(0)}));
  vcl::TFont own;
  own.SetName("Tahoma");
  own.SetSize(13);
  memo->SetMemoFont(&own);
  // Writing again has to start the file afresh, since the load below must find the record with the
  // memo font at the beginning.
  ASSERT_TRUE(memo->SaveToFile(file.WriteTo()));
  auto back = NewMemo();
  ASSERT_TRUE(back->LoadFromFile(file.ReadFrom(file.Contents()), 15));
  ASSERT_TRUE(back->OwnMemoFont());
  EXPECT_EQ(back->MemoFont()->Size(), 13);
  EXPECT_EQ(back->MemoText, memo->MemoText);
  ReadVersion = 0;
}

TEST(KvDocMemoMemory, LayoutRoundTripAndFonts) {
  fieldtest::FontOwner sheet;
  KvDocMemo memo(&sheet, 1, 0, 0, 10, 10);
  memo.Caption = vcl::WideString(u"c");
  memo.MemoText = vcl::WideString(u"m");
  memo.TextTop = 4;
  // The sizes are 2 for flag and alignment, 6 for each text (a 4 byte length and one 2 byte
  // character), and 5 for TextTop and the font flag. HostData1 and HostData2 have no place in the
  // image.
  ASSERT_EQ(memo.BufferSize(), 2 + 6 + 6 + 5);
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(memo.BufferSize()));
  ASSERT_EQ(memo.SaveToBuffer(buffer.data()), buffer.data() + buffer.size());
  EXPECT_EQ(buffer, Cat({Bytes{0, 1}, LE32(1), Units("c"), LE32(1), Units("m"), LE32(4), Byte(0)}));

  vcl::TFont own;
  own.SetName("Tahoma");
  own.SetSize(13);
  memo.SetMemoFont(&own);
  // The memo font adds 20 bytes: 14 fixed ones and one for each letter of "Tahoma".
  EXPECT_EQ(memo.BufferSize(), 2 + 6 + 6 + 5 + 10 + 4 + 6);
  std::vector<std::uint8_t> withFont(static_cast<std::size_t>(memo.BufferSize()));
  ASSERT_EQ(memo.SaveToBuffer(withFont.data()), withFont.data() + withFont.size());

  // Into a memo with fonts of its own: the stored memo font replaces its memo font; the
  // stored "no own font" of the text part leaves its element font, which stays its own.
  KvDocMemo back(&sheet, 0, 0, 0, 10, 10);
  vcl::TFont f;
  back.SetFont(&f);
  vcl::TFont* element = back.Font();
  back.SetMemoFont(&f);
  back.Caption = vcl::WideString(u"old");
  ASSERT_EQ(back.LoadFromBuffer(withFont.data()), withFont.data() + withFont.size());
  EXPECT_EQ(back.Font(), element);
  EXPECT_TRUE(back.OwnFont());
  ASSERT_TRUE(back.OwnMemoFont());
  EXPECT_EQ(back.MemoFont()->Size(), 13);
  EXPECT_EQ(back.Caption, vcl::WideString(u"c"));
  EXPECT_EQ(back.TextTop, 4);
  // A stored "no memo font" frees the memo font.
  ASSERT_EQ(back.LoadFromBuffer(buffer.data()), buffer.data() + buffer.size());
  EXPECT_FALSE(back.OwnMemoFont());
  // Without a memo font GetFont falls back to the element font.
  EXPECT_EQ(back.GetFont(), back.Font());
  EXPECT_EQ(sheet.font.Name(), "Tahoma");
}

}  // namespace
}  // namespace kelvra
