// The edit and combo box fields: which text they show, their design labels, their records
// in every version, their memory images, shared cells and copying.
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

// Checks the edit field with its five texts and the combo box with its single value. Paint tests
// draw a field on a GdiCanvas and compare the rows with Expected, which draws the same look from
// reference helpers in the area kRect. Record tests lay out the bytes of a given version by hand,
// load them, and then pass the same bytes to ExpectEveryCutFails; the memory tests make the round
// trip through a plain buffer. ReadVersion and WriteVersion are globals shared by the tests, which
// is why they are set back to 0.
const vcl::TRect kRect(1, 1, 80, 24);

// What PaintValue draws for `text` in alignment 0 over the design frames, as a reference.
std::vector<std::string> Expected(KvDocText& e, const std::u16string& text, const std::u16string& label,
                                  bool design) {
  // The canvas has the size the tests use, since whole pictures are compared, and is a little
  // larger than kRect so that ink outside the field would show.
  GdiCanvas canvas(84, 28);
  if (design) {
    PaintDesignFrame(canvas.dc(), kRect);
    PaintBackgroundAndFrame(e, canvas.dc(), false, 1.0, kRect);
  }
  if (!text.empty())
    fieldtest::DrawReferenceText(canvas.dc(), *e.Font(), kRect.left + 2, kRect.top + 2, TA_LEFT | TA_TOP, text, kRect);
  if (!label.empty()) {
    // TA_TOP hangs the text from the given y, so half the text height has to come off: with a
    // height of 13 the label starts at (1 + 24 - 13) / 2 = 6, and its middle is at x = (1 + 80) /
    // 2 = 40.
    const int h = fieldtest::TextHeightOf(*e.Font());
    fieldtest::DrawReferenceText(canvas.dc(), *e.Font(), (kRect.left + kRect.right) / 2,
                                 (kRect.top + kRect.bottom - h) / 2, TA_CENTER | TA_TOP, label, kRect);
  }
  return Rows(canvas);
}

KvDocEdit MakeEdit() {
  return KvDocEdit(nullptr, TextAlign::LeftTop, vcl::WideString(u"user"), kRect.left, kRect.top, kRect.right,
                   kRect.bottom);
}

// On the heap for the test that destroys the field halfway, and as the factory that
// ExpectEveryCutFails takes.
std::unique_ptr<KvDocEdit> NewEdit() {
  return std::make_unique<KvDocEdit>(nullptr, TextAlign::LeftTop, vcl::WideString(u"user"), kRect.left, kRect.top,
                                     kRect.right, kRect.bottom);
}

TEST(KvDocEdit, Construction) {
  fieldtest::FontOwner sheet;
  const KvDocEdit e(&sheet, TextAlign::CenterMiddle, vcl::WideString(u"u"), 1, 2, 3, 4);
  EXPECT_EQ(e.Kind, ElementKind::Edit);
  EXPECT_EQ(e.Font(), &sheet.font);
  EXPECT_EQ(e.Alignment, TextAlign::CenterMiddle);
  EXPECT_EQ(e.UserText, vcl::WideString(u"u"));
  EXPECT_EQ(e.HostData1, -1);
  EXPECT_EQ(e.HostData2, -1);
  EXPECT_FALSE(e.HostFlag1 || e.HostFlag2 || e.Suppressible);
  for (const auto& cell : e.TextCells) {
    EXPECT_TRUE(cell.Get().IsEmpty());
    EXPECT_FALSE(cell.Shared());
  }
}

TEST(KvDocEditPaint, TheViewModeChoosesTheText) {
  KvDocEdit e = MakeEdit();
  e.SetText2(vcl::WideString(u"two"));
  e.SetText4(vcl::WideString(u"four"));
  // The first text is empty, yet the field has a value: a text in another slot is enough.
  EXPECT_TRUE(e.HasValue());
  struct Case {
    int viewMode;
    bool suppressible;
    int hide;
    std::u16string shown;
  };
  // Mode 1 picks the second text and mode 3 the fourth. Modes 0, 2 and 4 find nothing to show
  // here, and 5 and -1 lie outside the five slots and must draw nothing rather than read past the
  // array. Hiding takes both Suppressible and a last argument of 1, so mode 1 is tried with each
  // combination of the two.
  const Case cases[] = {
      {0, false, 0, u""},     {1, false, 0, u"two"}, {2, false, 0, u""}, {3, false, 0, u"four"},
      {4, false, 0, u""},     {5, false, 0, u""},    {-1, false, 0, u""},
      {1, true, 0, u"two"},   // suppressible, but not asked to hide
      {1, false, 1, u"two"},  // asked to hide, but not suppressible
      {1, true, 1, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "view mode " << c.viewMode << " suppressible " << c.suppressible << " hide "
                                    << c.hide);
    e.Suppressible = c.suppressible;
    GdiCanvas canvas(84, 28);
    e.PaintValue(nullptr, canvas.dc(), TViewStatus(), false, false, c.viewMode, c.hide);
    EXPECT_EQ(Rows(canvas), Expected(e, c.shown, u"", false));
  }
}

TEST(KvDocEditPaint, DesignLook) {
  KvDocEdit e = MakeEdit();
  GdiCanvas empty(84, 28);
  // The label appears with show names false here and stays away with show names true below: what
  // counts is whether the texts are empty.
  e.DesignPaint(nullptr, empty.dc(), TViewStatus(), false, false, 0, false);
  EXPECT_EQ(Rows(empty), Expected(e, u"", u"Edit", true));

  // With texts only in slots 2 and 4 there is no label, and view mode 0 shows nothing.
  e.SetText2(vcl::WideString(u"two"));
  e.SetText4(vcl::WideString(u"four"));
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "view mode " << mode);
    GdiCanvas canvas(84, 28);
    e.DesignPaint(nullptr, canvas.dc(), TViewStatus(), false, false, mode, true);
    EXPECT_EQ(Rows(canvas), Expected(e, mode == 1 ? u"two" : u"", u"", true));
  }
}

TEST(KvDocComboBoxPaint, ValueAndDesignLabel) {
  KvDocComboBox c(nullptr, TextAlign::LeftTop, vcl::WideString(), kRect.left, kRect.top, kRect.right, kRect.bottom);
  EXPECT_EQ(c.Kind, ElementKind::ComboBox);
  EXPECT_EQ(c.HostData1, -1);
  GdiCanvas empty(84, 28);
  c.DesignPaint(nullptr, empty.dc(), TViewStatus(), false, false, 0, false);
  EXPECT_EQ(Rows(empty), Expected(c, u"", u"Combo Box", true));

  c.SetValue(vcl::WideString(u"choice"));
  GdiCanvas design(84, 28);
  c.DesignPaint(nullptr, design.dc(), TViewStatus(), false, false, 3, false);  // any view mode
  EXPECT_EQ(Rows(design), Expected(c, u"choice", u"", true));
  c.Suppressible = true;
  GdiCanvas hidden(84, 28);
  c.PaintValue(nullptr, hidden.dc(), TViewStatus(), false, false, 0, 1);
  EXPECT_EQ(Rows(hidden), Expected(c, u"", u"", false));
}

// ---- Records --------------------------------------------------------------------------

// The text part of a field on its owner's font, alignment 3, and an empty text.
Bytes TextPart() { return Cat({Byte(0), Byte(3), LE32(0)}); }

// At version 5 the first text leads and the integer comes last; from the version 7 case on the
// integers lead and all five texts follow. Version 8 adds HostData2, and the last layout, read
// here at 15, the suppress flag. What a version does not store must come out as the constructor
// set it: -1 for HostData2, false for Suppressible.
TEST(KvDocEditRecord, EveryVersionReads) {
  struct Case {
    const char* name;
    std::int32_t version;
    Bytes rest;
    std::int32_t hostData1, hostData2;
    std::vector<std::u16string> texts;
    bool suppressible;
  };
  const Case cases[] = {
      {"version 5: text 1, user text, one integer", 5, Cat({Text("one"), Text("usr"), LE32(7)}), 7, -1,
       {u"one", u"", u"", u"", u""}, false},
      {"version 7: no second integer, no flag", 7,
       Cat({LE32(7), Text("usr"), Text("a"), Text("b"), Text("c"), Text("d"), Text("e")}), 7, -1,
       {u"a", u"b", u"c", u"d", u"e"}, false},
      {"version 8: the second integer", 8,
       Cat({LE32(7), LE32(8), Text("usr"), Text("a"), Text(""), Text("c"), Text(""), Text("e")}), 7, 8,
       {u"a", u"", u"c", u"", u"e"}, false},
      {"version 13: the suppress flag", 15,
       Cat({LE32(7), LE32(8), Text("usr"), Text("a"), Text("b"), Text("c"), Text("d"), Text("e"), Byte(1)}), 7, 8,
       {u"a", u"b", u"c", u"d", u"e"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvDocEdit e = MakeEdit();
    // A text the record stores as empty has to replace this one, as the second and fourth do at
    // version 8; a text the record does not store has to leave it. Starting from empty cells the
    // two could not be told apart.
    for (int i = 0; i < KvDocEdit::kTextCount; ++i) e.TextCells[i].Set(vcl::WideString(u"old"));
    // Versions below 12 have no text in the text part.
    const Bytes record = Cat({c.version < 12 ? Bytes{0, 3} : TextPart(), c.rest});
    RecordFile file;
    ASSERT_TRUE(e.LoadFromFile(file.ReadFrom(record), c.version));
    EXPECT_EQ(e.Alignment, 3);
    EXPECT_EQ(e.HostData1, c.hostData1);
    EXPECT_EQ(e.HostData2, c.hostData2);
    EXPECT_EQ(e.UserText, vcl::WideString(u"usr"));
    const vcl::WideString expectedFirst(std::u16string(c.texts[0]));
    EXPECT_EQ(e.GetText1(), expectedFirst);
    // Version 5 stores the first text only; the others keep what they held.
    for (int i = 1; i < KvDocEdit::kTextCount; ++i)
      EXPECT_EQ(e.TextCells[i].Get(), vcl::WideString(c.version <= 5 ? u"old" : c.texts[i].c_str())) << i;
    EXPECT_EQ(e.Suppressible, c.suppressible);
    // This works only with a record that ends exactly with the last item read: with a spare byte
    // at the end, the longest cut would still load.
    fieldtest::ExpectEveryCutFails<KvDocEdit>(record, c.version, NewEdit);
  }
  ReadVersion = 0;
}

TEST(KvDocEditRecord, WrittenLayoutAndRoundTrip) {
  KvDocEdit e(nullptr, 3, vcl::WideString(u"usr"), 0, 0, 10, 10);
  e.HostData1 = 7;
  e.HostData2 = 8;
  e.Suppressible = true;
  e.SetText1(vcl::WideString(u"a"));
  // The three texts between are left empty but still written, each as an empty text, so that a
  // reader finds the fifth by counting.
  e.SetText5(vcl::WideString(u"e"));
  RecordFile file;
  ASSERT_TRUE(e.SaveToFile(file.WriteTo()));
  const Bytes record = file.Contents();
  EXPECT_EQ(record, Cat({TextPart(), LE32(7), LE32(8), Text("usr"), Text("a"), Text(""), Text(""), Text(""),
                         Text("e"), Byte(1)}));
  // Written at version 16 the same field reads back whole.
  WriteVersion = 16;
  ASSERT_TRUE(e.SaveToFile(file.WriteTo()));
  WriteVersion = 0;
  KvDocEdit back = MakeEdit();
  ASSERT_TRUE(back.LoadFromFile(file.ReadFrom(file.Contents()), 16));
  EXPECT_EQ(back.GetText1(), vcl::WideString(u"a"));
  EXPECT_EQ(back.GetText5(), vcl::WideString(u"e"));
  EXPECT_EQ(back.UserText, vcl::WideString(u"usr"));
  EXPECT_TRUE(back.Suppressible);
  EXPECT_FALSE(e.SaveToFile(file.ReadFrom({})));
  ReadVersion = 0;
}

TEST(KvDocEditRecord, TheFirstTextGoesIntoTheCellItBorrows) {
  KvDocEdit owner = MakeEdit();
  auto e = NewEdit();
  // The load must write into the cell in use, not put a new one in its place; otherwise the owner
  // would not see the text. The record is in the version 5 order: first text, user text, integer.
  e->TextCells[0].Share(owner.TextCells[0].Cell());
  RecordFile file;
  ASSERT_TRUE(e->LoadFromFile(file.ReadFrom(Cat({Bytes{0, 3}, Text("one"), Text(""), LE32(0)})), 5));
  EXPECT_EQ(owner.GetText1(), vcl::WideString(u"one"));
  e.reset();  // leaves the borrowed cell alone
  EXPECT_EQ(owner.GetText1(), vcl::WideString(u"one"));
  ReadVersion = 0;
}

TEST(KvDocComboBoxRecord, EveryVersionReads) {
  struct Case {
    const char* name;
    std::int32_t version;
    Bytes rest;
    std::int32_t hostData2;
    bool suppressible;
  };
  // One value stands in the place of the edit field's texts: version 6 has the integer at the
  // front, 8 adds a second one and 13 the flag.
  const Case cases[] = {
      {"version 5: value, user text, one integer", 5, Cat({Text("val"), Text("usr"), LE32(7)}), -1, false},
      {"version 6", 6, Cat({LE32(7), Text("usr"), Text("val")}), -1, false},
      {"version 8", 8, Cat({LE32(7), LE32(8), Text("usr"), Text("val")}), 8, false},
      {"version 13", 13, Cat({LE32(7), LE32(8), Text("usr"), Text("val"), Byte(1)}), 8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvDocComboBox e(nullptr, 0, vcl::WideString(), 0, 0, 10, 10);
    const Bytes record = Cat({c.version < 12 ? Bytes{0, 3} : TextPart(), c.rest});
    RecordFile file;
    ASSERT_TRUE(e.LoadFromFile(file.ReadFrom(record), c.version));
    EXPECT_EQ(e.GetValue(), vcl::WideString(u"val"));
    EXPECT_EQ(e.UserText, vcl::WideString(u"usr"));
    EXPECT_EQ(e.HostData1, 7);
    EXPECT_EQ(e.HostData2, c.hostData2);
    EXPECT_EQ(e.Suppressible, c.suppressible);
    fieldtest::ExpectEveryCutFails<KvDocComboBox>(
        record, c.version, [] { return std::make_unique<KvDocComboBox>(nullptr, 0, vcl::WideString(), 0, 0, 6, 6); });
  }
  // Now the writing, with HostData2 and Suppressible left as constructed: both still take their
  // place in the record, as -1 and 0.
  KvDocComboBox e(nullptr, 3, vcl::WideString(u"usr"), 0, 0, 10, 10);
  e.HostData1 = 7;
  e.SetValue(vcl::WideString(u"val"));
  RecordFile file;
  ASSERT_TRUE(e.SaveToFile(file.WriteTo()));
  EXPECT_EQ(file.Contents(), Cat({TextPart(), LE32(7), LE32(-1), Text("usr"), Text("val"), Byte(0)}));
  ReadVersion = 0;
}

// ---- Memory images and copying --------------------------------------------------------

TEST(KvDocEditMemory, LayoutAndRoundTrip) {
  KvDocEdit e(nullptr, 3, vcl::WideString(u"u"), 0, 0, 10, 10);
  e.SetText2(vcl::WideString(u"bb"));
  // Two bytes of text part, then each text as a four-byte length and two bytes a unit: 6 for the
  // user text, 4 for the empty first text, 8 for the second and 4 for each of the last three, 32
  // in all. Host data and the suppress flag are not in the image.
  ASSERT_EQ(e.BufferSize(), 2 + 6 + 4 + 8 + 4 + 4 + 4);
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(e.BufferSize()));
  ASSERT_EQ(e.SaveToBuffer(buffer.data()), buffer.data() + buffer.size());
  EXPECT_EQ(buffer, Cat({Bytes{0, 3}, LE32(1), Units("u"), LE32(0), LE32(2), Units("bb"), LE32(0), LE32(0), LE32(0)}));

  KvDocEdit back = MakeEdit();
  back.SetText1(vcl::WideString(u"old"));
  ASSERT_EQ(back.LoadFromBuffer(buffer.data()), buffer.data() + buffer.size());
  EXPECT_EQ(back.Alignment, 3);
  EXPECT_EQ(back.UserText, vcl::WideString(u"u"));
  EXPECT_TRUE(back.GetText1().IsEmpty());
  EXPECT_EQ(back.GetText2(), vcl::WideString(u"bb"));
}

TEST(KvDocComboBoxMemory, LayoutAndRoundTrip) {
  KvDocComboBox e(nullptr, 2, vcl::WideString(u"u"), 0, 0, 10, 10);
  e.SetValue(vcl::WideString(u"vv"));
  ASSERT_EQ(e.BufferSize(), 2 + 6 + 8);
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(e.BufferSize()));
  ASSERT_EQ(e.SaveToBuffer(buffer.data()), buffer.data() + buffer.size());
  EXPECT_EQ(buffer, Cat({Bytes{0, 2}, LE32(1), Units("u"), LE32(2), Units("vv")}));
  KvDocComboBox back(nullptr, 0, vcl::WideString(u"old"), 0, 0, 10, 10);
  ASSERT_EQ(back.LoadFromBuffer(buffer.data()), buffer.data() + buffer.size());
  EXPECT_EQ(back.GetValue(), vcl::WideString(u"vv"));
  EXPECT_EQ(back.UserText, vcl::WideString(u"u"));
}

TEST(KvDocEditCopy, UserTextOnlyWhenAsked) {
  KvDocEdit source(nullptr, 5, vcl::WideString(u"src"), 0, 0, 10, 10);
  source.HostData1 = 1;
  source.HostData2 = 2;
  source.Back.Used = true;
  for (int i = 0; i < KvDocEdit::kTextCount; ++i) source.TextCells[i].Set(vcl::WideString(std::u16string(1, u'a' + i)));
  for (const bool withUser : {false, true}) {
    SCOPED_TRACE(testing::Message() << "copy user text " << withUser);
    // The owner is declared before the copy and so destroyed after it, which keeps the borrowed
    // cell alive as long as the copy uses it.
    KvDocEdit owner = MakeEdit();
    KvDocEdit copy = MakeEdit();
    copy.TextCells[0].Share(owner.TextCells[0].Cell());
    ASSERT_TRUE(copy.CopyFrom(source, withUser));
    EXPECT_EQ(copy.Alignment, 5);
    EXPECT_TRUE(copy.Back.Used);
    EXPECT_EQ(copy.HostData1, 1);
    EXPECT_EQ(copy.HostData2, 2);
    EXPECT_EQ(copy.UserText, vcl::WideString(withUser ? u"src" : u"user"));
    EXPECT_EQ(owner.GetText1(), vcl::WideString(u"a"));  // into the cell the copy uses
    EXPECT_EQ(copy.GetText5(), vcl::WideString(u"e"));
    // Copying takes the text, not the cell, so a later change to the source does not reach the
    // copy.
    EXPECT_NE(copy.TextCells[4].Cell(), source.TextCells[4].Cell());
  }
}

}  // namespace
}  // namespace kelvra
