// The text element: whose font it uses and frees, scaling the font for a paint, copying
// the text part, and the text part's stream record and memory image.
#include <limits>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docobject/kvdocobject.h"
#include "platform/vcl/font.h"
#include "platform/win32/kernel.h"
#include "support/record_file.h"

namespace kelvra {
namespace {

using test::Bytes;
using test::Cat;
using test::Chars;
using test::LE32;
using test::RecordFile;

class FontOwner : public KvDocObject {
 public:
  vcl::TFont* GetFont() override { return &font; }
  vcl::TFont font;
};

class TextField : public KvDocText {
 public:
  explicit TextField(KvDocObject* owner, std::uint8_t kind = ElementKind::Label, std::uint8_t alignment = 0)
      : KvDocText(owner, kind, alignment, 0, 0, 50, 20) {}
  void DesignPaint(KvDocSheet*, win32::HDC, const TViewStatus&, bool, bool, int, bool) override {}
};

// What every element must keep true: the flag says whether Font() is a font of its own,
// and a font of its own is never the owner's.
void ExpectConsistent(const KvDocText& e, const vcl::TFont* ownerFont) {
  if (e.OwnFont()) {
    EXPECT_NE(e.Font(), ownerFont);
    EXPECT_NE(e.Font(), e.ParentFont());
  } else {
    EXPECT_EQ(e.Font(), ownerFont);
  }
}

Bytes Byte(std::uint8_t b) { return {b}; }

TEST(KvDocText, ConstructionSharesTheOwnersFontRenamedTahoma) {
  FontOwner sheet;
  sheet.font.SetName("Arial");
  const TextField e(&sheet, ElementKind::Number, TextAlign::RightMiddle);
  EXPECT_EQ(sheet.font.Name(), "Tahoma");  // the owner's font object itself
  EXPECT_EQ(e.Font(), &sheet.font);
  EXPECT_EQ(e.ParentFont(), &sheet.font);
  EXPECT_FALSE(e.OwnFont());
  EXPECT_EQ(e.Owner, &sheet);
  EXPECT_EQ(e.Kind, ElementKind::Number);
  EXPECT_EQ(e.Alignment, TextAlign::RightMiddle);
  EXPECT_EQ(e.FrameSides, (FrameSides{1, 1, 1, 1}));
  EXPECT_EQ(e.FrameColor, 0);
  EXPECT_TRUE(e.Text.IsEmpty());

  // Without an owner font there is still a Tahoma font to fall back on.
  const TextField loose(nullptr);
  ASSERT_NE(loose.Font(), nullptr);
  EXPECT_EQ(loose.Font()->Name(), "Tahoma");
  EXPECT_FALSE(loose.OwnFont());
}

TEST(KvDocText, SetFont) {
  FontOwner sheet;
  TextField e(&sheet);
  e.SetFont(nullptr);  // no own font: only back to the parent font
  EXPECT_EQ(e.Font(), &sheet.font);
  EXPECT_FALSE(e.OwnFont());

  vcl::TFont given;
  given.SetName("Courier New");
  given.SetSize(14);
  e.SetFont(&given);
  vcl::TFont* own = e.Font();
  EXPECT_TRUE(e.OwnFont());
  EXPECT_NE(own, &given);
  EXPECT_EQ(own->Name(), "Courier New");
  given.SetSize(20);
  given.SetStyle({vcl::fsBold});
  e.SetFont(&given);  // the same own font takes the new attributes
  EXPECT_EQ(e.Font(), own);
  EXPECT_EQ(own->Size(), 20);
  EXPECT_TRUE(own->Style().Contains(vcl::fsBold));
  EXPECT_EQ(sheet.font.Name(), "Tahoma");  // the owner's font is left alone
  ExpectConsistent(e, &sheet.font);

  e.SetFont(nullptr);  // frees the own font (the sanitizer build checks it is freed once)
  EXPECT_EQ(e.Font(), &sheet.font);
  EXPECT_FALSE(e.OwnFont());
}

TEST(KvDocText, ScaleAndRestoreFont) {
  struct Case {
    const char* name;
    int size, height;  // one of them set: a size above 0, or else the height
    double zoom;
    int returned, scaledSize, scaledHeight;
  };
  const Case cases[] = {
      {"10 points at 0.75", 10, 0, 0.75, 10, 7, -9},
      {"10 points at 2", 10, 0, 2.0, 10, 20, -27},
      {"cell height 20 at 0.5", 0, 20, 0.5, 20, -8, 10},
      {"10 points at 0.01 stays a size", 10, 0, 0.01, 10, 1, -1},
      {"height 0 stays the default", 0, 0, 3.0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FontOwner sheet;
    TextField e(&sheet);
    if (c.size > 0) {
      sheet.font.SetSize(c.size);
    } else {
      sheet.font.SetHeight(c.height);
    }
    const int height = sheet.font.Height();
    EXPECT_EQ(e.ScaleFont(nullptr, c.zoom), c.returned);
    EXPECT_EQ(sheet.font.Size(), c.scaledSize);
    EXPECT_EQ(sheet.font.Height(), c.scaledHeight);
    e.RestoreFont(c.returned, nullptr);
    EXPECT_EQ(sheet.font.Height(), height);
  }
  // A given font is scaled instead of the element's.
  FontOwner sheet;
  TextField e(&sheet);
  sheet.font.SetSize(8);
  vcl::TFont other;
  other.SetSize(10);
  EXPECT_EQ(e.ScaleFont(&other, 1.5), 10);
  EXPECT_EQ(other.Size(), 15);
  EXPECT_EQ(sheet.font.Size(), 8);
}

TEST(KvDocText, CopyTextPart) {
  FontOwner sheet;
  TextField source(&sheet, ElementKind::Number, TextAlign::CenterBottom);
  source.Back.Used = true;
  SetColorRecord(source.Back, vcl::clRed);
  source.Text = vcl::WideString(u"source");

  // A source on its owner's font: the copy gets a font of its own equal to it.
  TextField plain(&sheet, ElementKind::Number);
  EXPECT_TRUE(plain.CopyTextPart(source));
  EXPECT_TRUE(plain.OwnFont());
  EXPECT_EQ(plain.Font()->Name(), "Tahoma");
  EXPECT_EQ(plain.Alignment, TextAlign::CenterBottom);
  EXPECT_TRUE(plain.Back.Used);
  EXPECT_TRUE(plain.Text.IsEmpty());  // the text is the derived classes' to copy

  vcl::TFont given;
  given.SetName("Courier New");
  given.SetSize(14);
  source.SetFont(&given);
  struct Case {
    std::uint8_t kind;
    bool copiesBack;
  };
  const Case cases[] = {{ElementKind::Number, true}, {ElementKind::Formula, true}, {ElementKind::Label, true},
                        {ElementKind::Edit, true},   {ElementKind::Memo, true},    {ElementKind::Image, true},
                        {ElementKind::Date, false},  {ElementKind::Input, false},  {ElementKind::ComboBox, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int{c.kind});
    TextField copy(&sheet, c.kind);
    EXPECT_TRUE(copy.CopyTextPart(source));
    EXPECT_TRUE(copy.OwnFont());
    EXPECT_NE(copy.Font(), source.Font());
    EXPECT_EQ(copy.Font()->Name(), "Courier New");
    EXPECT_EQ(copy.Font()->Size(), 14);
    EXPECT_EQ(copy.Back.Used, c.copiesBack);
  }
}

// The text part of a record with a font of its own: charset 204, red, "Tahoma", 12
// points, bold and underline, alignment 4, then the text "Hi" in the 8-bit form.
Bytes OwnFontRecord() {
  return Cat({Byte(1), Byte(204), LE32(0x0000FF), LE32(6), Chars("Tahoma"), LE32(12), Byte(0x05), Byte(4), LE32(2),
              Chars("Hi")});
}

void GiveOwnFont(TextField& e) {
  vcl::TFont f;
  f.SetName("Tahoma");
  f.SetCharset(204);
  f.SetColor(vcl::clRed);
  f.SetSize(12);
  f.SetStyle({vcl::fsBold, vcl::fsUnderline});
  e.SetFont(&f);
}

TEST(KvDocTextRecord, WrittenLayouts) {
  FontOwner sheet;
  TextField owning(&sheet, ElementKind::Label, 4);
  GiveOwnFont(owning);
  owning.Text = vcl::WideString(u"Hi");
  TextField sharing(&sheet, ElementKind::Label, 7);
  struct Case {
    const char* name;
    TextField& element;
    Bytes expected;
  };
  const Case cases[] = {
      {"own font", owning, OwnFontRecord()},
      {"owner's font, empty text", sharing, Cat({Byte(0), Byte(7), LE32(0)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordFile file;
    EXPECT_TRUE(c.element.SaveToFile(file.WriteTo()));
    EXPECT_EQ(file.Contents(), c.expected);
  }
  // A file that cannot be written to fails the save.
  RecordFile file;
  EXPECT_FALSE(owning.SaveToFile(file.ReadFrom({})));
}

TEST(KvDocTextRecord, ReadBack) {
  FontOwner sheet;
  TextField e(&sheet);
  RecordFile file;
  ASSERT_TRUE(e.LoadFromFile(file.ReadFrom(OwnFontRecord()), 15));
  EXPECT_EQ(ReadVersion, 15);
  ASSERT_TRUE(e.OwnFont());
  const vcl::TFont& f = *e.Font();
  EXPECT_EQ(f.Name(), "Tahoma");
  EXPECT_EQ(f.Charset(), 204);
  EXPECT_EQ(f.Color(), vcl::clRed);
  EXPECT_EQ(f.Size(), 12);
  EXPECT_EQ(f.Style(), (vcl::TFontStyles{vcl::fsBold, vcl::fsUnderline}));
  EXPECT_EQ(e.Alignment, 4);
  EXPECT_EQ(e.Text, vcl::WideString(u"Hi"));
  ExpectConsistent(e, &sheet.font);

  // A record on the owner's font frees the font the element had.
  ASSERT_TRUE(e.LoadFromFile(file.ReadFrom(Cat({Byte(0), Byte(2), LE32(0)})), 15));
  EXPECT_FALSE(e.OwnFont());
  EXPECT_EQ(e.Font(), &sheet.font);
  EXPECT_TRUE(e.Text.IsEmpty());  // an empty stored text empties Text
  ReadVersion = 0;
}

TEST(KvDocTextRecord, VersionDecidesWhetherTheTextIsReadAndKept) {
  const Bytes head = Cat({Byte(0), Byte(3)});
  const Bytes next = Chars("NEXT");  // what follows the record in the file
  struct Case {
    int version;
    Bytes record;
    const char16_t* text;
  };
  const Case cases[] = {
      {11, head, u"before"},                                      // no text in the record
      {12, Cat({head, LE32(2), Chars("ab")}), u""},               // read and dropped
      {13, Cat({head, LE32(2), Chars("ab")}), u""},
      {14, Cat({head, LE32(2), Chars("ab")}), u""},
      {15, Cat({head, LE32(2), Chars("ab")}), u"ab"},             // kept
      {16, Cat({head, LE32(2), test::Units("ab")}), u"ab"},       // UTF-16 from 16 on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version);
    FontOwner sheet;
    TextField e(&sheet);
    e.Text = vcl::WideString(u"before");
    RecordFile file;
    const win32::HANDLE h = file.ReadFrom(Cat({c.record, next}));
    ASSERT_TRUE(e.LoadFromFile(h, c.version));
    EXPECT_EQ(e.Text, vcl::WideString(c.text));
    EXPECT_EQ(e.Alignment, 3);
    char rest[4] = {};
    win32::DWORD got = 0;
    ASSERT_TRUE(win32::ReadFile(h, rest, 4, &got, nullptr));
    EXPECT_EQ(std::string(rest, got), "NEXT");  // the record was read to its end, no further
  }
  ReadVersion = 0;
}

TEST(KvDocTextRecord, EveryCutFailsCleanly) {
  const Bytes full = OwnFontRecord();
  const std::size_t fontEnd = 1 + 1 + 4 + 4 + 6 + 4 + 1;  // after the style byte
  for (std::size_t cut = 0; cut < full.size(); ++cut) {
    SCOPED_TRACE(testing::Message() << "cut at " << cut);
    FontOwner sheet;
    TextField e(&sheet, ElementKind::Label, 9);
    e.Text = vcl::WideString(u"before");
    RecordFile file;
    EXPECT_FALSE(e.LoadFromFile(file.ReadFrom(Bytes(full.begin(), full.begin() + cut)), 15));
    ExpectConsistent(e, &sheet.font);
    // A font is taken only whole; the alignment and the text only when read.
    EXPECT_EQ(e.OwnFont(), cut >= fontEnd);
    EXPECT_EQ(e.Alignment, cut > fontEnd ? 4 : 9);
    EXPECT_EQ(e.Text, vcl::WideString(u"before"));
  }
  ReadVersion = 0;
}

TEST(KvDocTextMemory, TwentyTwoBytesWithAnOwnTahoma) {
  FontOwner sheet;
  TextField e(&sheet, ElementKind::Label, 4);
  GiveOwnFont(e);
  e.Text = vcl::WideString(u"not in the image");
  ASSERT_EQ(e.BufferSize(), 22);
  std::vector<std::uint8_t> buffer(22);
  EXPECT_EQ(e.SaveToBuffer(buffer.data()), buffer.data() + 22);
  EXPECT_EQ(buffer, Cat({Byte(1), Byte(204), LE32(0x0000FF), LE32(6), Chars("Tahoma"), LE32(12), Byte(0x05),
                         Byte(4)}));

  TextField copy(&sheet);
  EXPECT_EQ(copy.LoadFromBuffer(buffer.data()), buffer.data() + 22);
  ASSERT_TRUE(copy.OwnFont());
  EXPECT_EQ(copy.Font()->Name(), "Tahoma");
  EXPECT_EQ(copy.Font()->Charset(), 204);
  EXPECT_EQ(copy.Font()->Color(), vcl::clRed);
  EXPECT_EQ(copy.Font()->Size(), 12);
  EXPECT_EQ(copy.Font()->Style(), (vcl::TFontStyles{vcl::fsBold, vcl::fsUnderline}));
  EXPECT_EQ(copy.Alignment, 4);
  EXPECT_TRUE(copy.Text.IsEmpty());

  // Loaded again over its own font: the old one is replaced, not leaked.
  EXPECT_EQ(copy.LoadFromBuffer(buffer.data()), buffer.data() + 22);
  EXPECT_TRUE(copy.OwnFont());
  ExpectConsistent(copy, &sheet.font);
}

TEST(KvDocTextMemory, NoOwnFontInTheImageLeavesTheFontAsItIs) {
  FontOwner sheet;
  TextField sharing(&sheet, ElementKind::Label, 6);
  ASSERT_EQ(sharing.BufferSize(), 2);
  std::uint8_t buffer[2] = {};
  EXPECT_EQ(sharing.SaveToBuffer(buffer), buffer + 2);
  EXPECT_EQ(Bytes(buffer, buffer + 2), (Bytes{0, 6}));

  TextField plain(&sheet);
  EXPECT_EQ(plain.LoadFromBuffer(buffer), buffer + 2);
  EXPECT_FALSE(plain.OwnFont());
  EXPECT_EQ(plain.Font(), &sheet.font);
  EXPECT_EQ(plain.Alignment, 6);

  // An element with a font of its own keeps it, still as its own (freed with it, never
  // taken for the owner's).
  TextField owning(&sheet);
  GiveOwnFont(owning);
  vcl::TFont* own = owning.Font();
  EXPECT_EQ(owning.LoadFromBuffer(buffer), buffer + 2);
  EXPECT_EQ(owning.Font(), own);
  EXPECT_TRUE(owning.OwnFont());
  ExpectConsistent(owning, &sheet.font);
  EXPECT_EQ(owning.Alignment, 6);
}

// Stored sizes and zooms far out of range scale without an out-of-range conversion: the
// product is kept to the int range before it becomes a size.
TEST(KvDocText, ScalingExtremeFontSizesStaysInRange) {
  const struct {
    int size;
    double zoom;
    int scaledHeight;
  } cases[] = {
      {1500000000, 2.0, 1},              // INT_MAX points: MulDiv overflows to -1, a 1-pixel cell
      {1500000000, 1e300, 1},
      {10, std::numeric_limits<double>::quiet_NaN(), -1},  // NaN scales to 0, kept at 1 point
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " at " + std::to_string(c.zoom));
    FontOwner sheet;
    TextField e(&sheet);
    sheet.font.SetSize(c.size);
    e.ScaleFont(nullptr, c.zoom);
    EXPECT_EQ(sheet.font.Height(), c.scaledHeight);
  }
}

}  // namespace
}  // namespace kelvra
