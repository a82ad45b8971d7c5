// The number field: the text a value is shown as, the serial numbers, the run-mode and
// design looks, and the stream record and memory image in every version.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "docobject/kvdocobject.h"
#include "docobject/numberfield.h"
#include "docobject/serialcounters.h"
#include "host/kvhostchart.h"
#include "host/kvhostsheet.h"
#include "platform/vcl/sysutils.h"
#include "support/gdi_canvas.h"
#include "support/record_file.h"
#include "support/field_fixtures.h"

namespace kelvra {
namespace {

using test::DecimalSeparator;

using test::Bytes;
using test::Cat;
using test::Drawing;
using test::LE32;
using test::RecordFile;
using test::Text8;
using test::Text16;
using test::TextPart;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Each field made here also uses up one number of the process-wide serial counter, so tests that
// check serials reset it first or set Serial themselves.
KvDocNumber MakeNumber(KvDocObject* owner = nullptr, std::int32_t decimals = 2, bool suppressible = false) {
  return KvDocNumber(owner, TextAlign::RightMiddle, vcl::TRect(2, 2, 100, 30), decimals, suppressible,
                     vcl::WideString(u"user"));
}

TEST(NumberText, DecimalAndFractionDisplay) {
  struct Case {
    bool decimal;
    int decimals;
    double value;
    const char* expected;
  };
  // The truncating form works as far as a signed 64-bit integer reaches: -0x1p63 is its lowest
  // value and is still shown whole, while 0x1p63 is one above its highest and falls back to the
  // form with 15 digits. A negative value that ends up as zero loses its sign, so -0.4 gives "0"
  // and -0.001 gives "0.00".
  const Case cases[] = {
      // Whole numbers are truncated toward zero, never rounded.
      {true, 0, 2.7, "2"},
      {true, 0, -2.7, "-2"},
      {true, 0, -0.4, "0"},
      {true, -3, 12.9, "12"},
      {true, 0, 9.2e18, "9200000000000000000"},
      {true, 0, -0x1p63, "-9223372036854775808"},
      // Fixed decimals, rounded half away from zero on the value's 18 significant digits.
      {true, 2, 2.7, "2.70"},
      {true, 1, 0.25, "0.3"},
      {true, 2, 2.675, "2.67"},  // the double lies just below 2.675
      {true, 2, -0.001, "0.00"},
      {true, 3, -1.5, "-1.500"},
      {true, 25, 0.5, "0.500000000000000000"},  // at most 18 decimals
      // Mixed fractions of |value| with digit limit 10.
      {false, 2, 2.75, "2 3/4"},
      {false, 2, 0.5, "1/2"},
      {false, 2, -0.5, "-1/2"},
      {false, 2, -2.75, "-2 3/4"},
      {false, 2, 3, "3"},
      {false, 2, -3, "-3"},
      {false, 0, 0.333333333333, "333333333/1000000000"},
      {false, 0, 0.0, "0"},
      {false, 0, -3.7, "-3 7/10"},
      {false, 0, 2.9999999999, "2"},  // the fraction rounds to 3/1: a whole, shown truncated
      // Nothing to truncate: shown as FloatToStr gives it.
      {true, 0, 1e20, "1E20"},
      {true, 0, 0x1p63, "9.22337203685478E18"},
      {true, 0, kInf, "INF"},
      {true, 0, -kInf, "-INF"},
      {true, 0, std::nan(""), "NAN"},
      {true, 2, kInf, "INF"},
      {false, 0, 1e20, "1E20"},
      {false, 0, -kInf, "-INF"},
      {false, 0, std::nan(""), "NAN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.decimal << " " << c.decimals << " " << c.value);
    EXPECT_EQ(NumberText(c.decimal, c.decimals, c.value), c.expected);
  }
}

TEST(NumberText, UsesTheLocaleDecimalSeparator) {
  // The comma applies from here to the end of the test. A mixed fraction has no decimal separator,
  // so its text stays the same.
  const DecimalSeparator comma(',');
  EXPECT_EQ(NumberText(true, 2, 2.7), "2,70");
  EXPECT_EQ(NumberText(false, 2, 2.75), "2 3/4");
}

TEST(ReadValueText, StrToFloatsFormCorrectlyRoundedToDouble) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // Blanks around the number and an exponent sign without digits are accepted, but other trailing
  // characters are not. Too large a number is refused, while one too small for a double is read as
  // 0.
  const Case cases[] = {
      {"12.5", true, 12.5},
      {"  -3e2 ", true, -300},
      {"+.5", true, 0.5},
      {"1e", true, 1},
      {"12abc", false, 0},
      {"", false, 0},
      {"1,5", false, 0},
      {"1e400", false, 0},  // beyond double: no value a field can show or compute with
      {"1e-400", true, 0},
      // Just above the midpoint of 1 and the next double: an Extended in between would
      // land on the midpoint and round to 1.
      {"1.00000000000000011102230246251565404236316680908203125000000001", true, 1.0000000000000002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The -7 is a marker: a refused text must leave the variable as it was, so a failed row
    // expects -7 back and not 0.
    double v = -7;
    EXPECT_EQ(ReadValueText(vcl::WideString(vcl::AnsiString(c.text)), v), c.ok);
    EXPECT_EQ(v, c.ok ? c.value : -7);
  }
  // The comma is set only after the table, whose rows are read with the point. Now the roles
  // change: "1,5" is a number and "1.5" is refused.
  const DecimalSeparator comma(',');
  double v = 0;
  EXPECT_TRUE(ReadValueText(vcl::WideString(u"1,5"), v));
  EXPECT_EQ(v, 1.5);
  EXPECT_FALSE(ReadValueText(vcl::WideString(u"1.5"), v));
}

TEST(KvDocNumber, Construction) {
  const KvDocNumber n(nullptr, TextAlign::LeftBottom, vcl::TRect(1, 2, 3, 4), 3, true, vcl::WideString(u"u"));
  EXPECT_EQ(n.Kind, ElementKind::Number);
  EXPECT_EQ(n.Alignment, TextAlign::LeftBottom);
  EXPECT_EQ(n.Left, 1);
  EXPECT_EQ(n.Top, 2);
  EXPECT_EQ(n.Right, 3);
  EXPECT_EQ(n.Bottom, 4);
  EXPECT_EQ(n.Decimals, 3);
  EXPECT_TRUE(n.Suppressible);
  EXPECT_TRUE(n.Decimal);
  EXPECT_EQ(n.UserText, vcl::WideString(u"u"));
  EXPECT_EQ(n.HostData1, -1);
  EXPECT_EQ(n.HostData2, -1);
  EXPECT_FALSE(n.HostFlag1);
  EXPECT_FALSE(n.HostFlag2);
  EXPECT_TRUE(n.GetValue().IsEmpty());
  // A new field has a value cell of its own and shares one only after an explicit Share.
  EXPECT_FALSE(n.ValueCell.Shared());
  // HasValue is not a const method, hence the cast. As n itself is const, the call is valid only
  // as long as HasValue changes nothing in the field.
  EXPECT_FALSE(const_cast<KvDocNumber&>(n).HasValue());
}

TEST(KvDocNumber, SerialNumbers) {
  // The counters outlive a single test, so the numbers expected below hold only after this reset.
  ResetSerialCounters();
  KvHostSheet sheet(0, 0, 500, 500);
  KvDocNumber first = MakeNumber(&sheet);
  KvDocNumber second = MakeNumber(&sheet);
  EXPECT_EQ(first.Serial, 1);
  EXPECT_EQ(second.Serial, 2);

  // Inside a chart the sheet's counter numbers the field; the process-wide counter still
  // counts it.
  auto* chartA = new KvHostChart(&sheet, 0, 0, 100, 100);
  auto* chartB = new KvHostChart(&sheet, 100, 0, 200, 100);
  sheet.AddElement(chartA);
  sheet.AddElement(chartB);
  // The start value 40 is far from the process-wide count of 2, so the serials 41 and 42 show
  // which counter they came from.
  sheet.NumberCounter = 40;
  auto* cellA = new KvDocNumber(chartA, 0, vcl::TRect(0, 0, 10, 10), 0, false, vcl::WideString());
  chartA->AddCell(cellA);
  auto* cellB = new KvDocNumber(chartB, 0, vcl::TRect(0, 0, 10, 10), 0, false, vcl::WideString());
  chartB->AddCell(cellB);
  EXPECT_EQ(cellA->Serial, 41);
  EXPECT_EQ(cellB->Serial, 42);  // two charts of one sheet never repeat a number
  EXPECT_EQ(sheet.NumberCounter, 42);
  // Two free fields and two chart cells make 4. The cells count here too, although their serials
  // came from the sheet.
  EXPECT_EQ(NumberSerialCounter, 4);
  EXPECT_EQ(sheet.FormulaCounter, 0);

  // A chart without a sheet leaves the process-wide number.
  KvHostChart loose(nullptr, 0, 0, 10, 10);
  loose.Owner = nullptr;
  // The fifth field gets the process-wide number because the lookup from the chart to its sheet
  // finds none.
  EXPECT_EQ(MakeNumber(&loose).Serial, 5);

  // A sheet counter at its limit wraps instead of overflowing.
  sheet.NumberCounter = std::numeric_limits<std::int32_t>::max();
  // The constructor alone gives the number, without AddCell. Adding 1 to the highest value as a
  // signed integer would be undefined behaviour, so the step has to wrap to the lowest one in a
  // defined way.
  const KvDocNumber wrapped(chartA, 0, vcl::TRect(0, 0, 10, 10), 0, false, vcl::WideString());
  EXPECT_EQ(wrapped.Serial, std::numeric_limits<std::int32_t>::min());

  ResetSerialCounters();
  EXPECT_EQ(MakeNumber().Serial, 1);
  EXPECT_EQ(FormulaSerialCounter, 0);
}

TEST(KvDocNumber, SharedValueCellAndCopy) {
  KvHostSheet sheet(0, 0, 500, 500);
  KvDocNumber owner = MakeNumber(&sheet);
  auto borrower = std::make_unique<KvDocNumber>(&sheet, 0, vcl::TRect(0, 0, 9, 9), 2, false, vcl::WideString());
  // From here on both fields work on one cell, so what the borrower sets is read through the
  // owner. The owner must outlive the borrower.
  borrower->ValueCell.Share(owner.ValueCell.Cell());
  borrower->SetValue(vcl::WideString(u"4.5"));
  EXPECT_EQ(owner.GetValue(), vcl::WideString(u"4.5"));
  borrower.reset();  // leaves the borrowed cell alone
  EXPECT_EQ(owner.GetValue(), vcl::WideString(u"4.5"));

  // The source differs from MakeNumber's defaults in alignment, decimals, suppressibility, display
  // form and texts, so each value found in the copy must have come from CopyFrom.
  KvDocNumber source(&sheet, TextAlign::CenterTop, vcl::TRect(0, 0, 9, 9), 4, true, vcl::WideString(u"src"));
  source.Decimal = false;
  source.SetValue(vcl::WideString(u"7"));
  source.HostData1 = 11;
  source.HostData2 = 12;
  source.HostFlag1 = true;
  source.Back.Used = true;
  KvDocNumber copy = MakeNumber(&sheet);
  const std::int32_t ownSerial = copy.Serial;
  // The second argument decides about the serial number: with false the copy keeps its own, with
  // true it takes the source's.
  EXPECT_TRUE(copy.CopyFrom(source, false));
  EXPECT_EQ(copy.Serial, ownSerial);
  EXPECT_EQ(copy.Alignment, TextAlign::CenterTop);
  EXPECT_TRUE(copy.Back.Used);
  // The source has no font of its own, yet the copy ends up with one.
  EXPECT_TRUE(copy.OwnFont());
  EXPECT_EQ(copy.Decimals, 4);
  EXPECT_TRUE(copy.Suppressible);
  EXPECT_FALSE(copy.Decimal);
  EXPECT_EQ(copy.UserText, vcl::WideString(u"src"));
  EXPECT_EQ(copy.GetValue(), vcl::WideString(u"7"));
  // The value is copied into the target's own cell; the cells are not shared, so a later change to
  // one field does not show in the other.
  EXPECT_NE(copy.ValueCell.Cell(), source.ValueCell.Cell());
  EXPECT_EQ(copy.HostData1, 11);
  EXPECT_EQ(copy.HostData2, 12);
  EXPECT_FALSE(copy.HostFlag1);  // not copied
  EXPECT_TRUE(copy.CopyFrom(source, true));
  EXPECT_EQ(copy.Serial, source.Serial);
}

// ---- Painting -------------------------------------------------------------------------

class NumberPaint : public testing::Test {
 protected:
  // What PaintText draws for `text` in the field's font, at `alignment`.
  std::vector<win32::COLORREF> TextDrawn(KvDocNumber& field, const char16_t* text, std::uint8_t alignment,
                                         const TViewStatus& view = TViewStatus()) {
    return Drawing([&](win32::HDC dc) {
      PaintText(&field, dc, field.Font(), false, vcl::WideString(text), alignment, ZoomOf(view),
                field.ControlRect(&view));
    });
  }
  std::vector<win32::COLORREF> ValueDrawn(KvDocNumber& field, bool suppress = false,
                                          const TViewStatus& view = TViewStatus()) {
    return Drawing([&](win32::HDC dc) { field.PaintValue(&sheet, dc, view, suppress, false, 0, 0); });
  }
  std::vector<win32::COLORREF> DesignDrawn(KvDocNumber& field, bool showNames, bool selected = false) {
    return Drawing([&](win32::HDC dc) { field.DesignPaint(&sheet, dc, TViewStatus(), false, selected, 0, showNames); });
  }

  // Each test gets a new sheet, and the fields made inside a test are gone before the sheet they
  // point to.
  KvHostSheet sheet{0, 0, 500, 500};
};

TEST_F(NumberPaint, RunModeShowsTheFormattedValue) {
  struct Case {
    const char16_t* value;
    bool decimal;
    int decimals;
    const char16_t* shown;
  };
  // The stored text is read as a number first and then formatted, so " 1e2 " with one decimal is
  // shown as 100.0.
  const Case cases[] = {
      {u"2.7", true, 0, u"2"},     {u"2.7", true, 2, u"2.70"}, {u"-0.4", true, 0, u"0"},
      {u"2.75", false, 2, u"2 3/4"}, {u"-0.5", false, 2, u"-1/2"}, {u" 1e2 ", true, 1, u"100.0"},
      {u"12abc", true, 2, u"12abc"},  // no number: the text itself, unformatted
      {u"1e400", true, 2, u"1e400"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(vcl::AnsiString(vcl::WideString(c.value)).c_str());
    KvDocNumber field = MakeNumber(&sheet, c.decimals);
    field.Decimal = c.decimal;
    field.SetValue(vcl::WideString(c.value));
    const auto drawn = ValueDrawn(field);
    // Without this check two empty drawings would count as equal and the comparison would prove
    // nothing.
    EXPECT_TRUE(test::HasInk(drawn));
    EXPECT_EQ(drawn, TextDrawn(field, c.shown, field.Alignment));
  }
}

TEST_F(NumberPaint, RunModeFollowsTheZoomAndTheCommaLocale) {
  const DecimalSeparator comma(',');
  KvDocNumber field = MakeNumber(&sheet, 1);
  field.SetValue(vcl::WideString(u"3,25"));
  TViewStatus view;
  // The zoom is 3/2, which turns the rectangle (2, 2, 100, 30) into (3, 3, 150, 45). The comma is
  // used both to read "3,25" and to write it with one decimal as "3,3", rounded half away from
  // zero.
  view.ZoomNum = 3;
  view.ZoomDen = 2;
  EXPECT_EQ(ValueDrawn(field, false, view), TextDrawn(field, u"3,3", field.Alignment, view));
}

TEST_F(NumberPaint, RunModeLeavesOutSuppressedAndEmptyValues) {
  KvDocNumber field = MakeNumber(&sheet, 2, true);
  field.SetValue(vcl::WideString(u"5"));
  // A value is left out only when both sides agree: the caller asks for suppression and the field
  // is suppressible. The other combinations tried here draw it.
  EXPECT_FALSE(test::HasInk(ValueDrawn(field, true)));
  EXPECT_TRUE(test::HasInk(ValueDrawn(field, false)));
  KvDocNumber plain = MakeNumber(&sheet, 2, false);
  plain.SetValue(vcl::WideString(u"5"));
  EXPECT_TRUE(test::HasInk(ValueDrawn(plain, true)));  // not suppressible: drawn
  plain.SetValue(vcl::WideString());
  EXPECT_FALSE(test::HasInk(ValueDrawn(plain)));

  // The highlight mark is drawn over the field even when the value is not.
  field.Highlight = true;
  const auto marked = ValueDrawn(field, true);
  const auto mark = Drawing([&](win32::HDC dc) { PaintHighlight(dc, field.ControlRect(nullptr)); });
  EXPECT_EQ(marked, mark);
}

TEST_F(NumberPaint, RunModeBackgroundAndFrame) {
  KvDocNumber field = MakeNumber(&sheet);
  field.Back.Used = true;
  SetColorRecord(field.Back, vcl::clRed);
  field.FrameSides = {10, 10, 10, 10};
  const auto painted = Drawing([&](win32::HDC dc) { field.Paint(dc, TViewStatus(), 1); });
  const auto expected = Drawing(
      [&](win32::HDC dc) { PaintBackgroundAndFrame(field, dc, true, 1.0, field.ControlRect(nullptr)); });
  EXPECT_EQ(painted, expected);
  // In a COLORREF red is the lowest byte, so 0x0000FF is red. The count makes sure that the two
  // equal drawings really contain the background.
  EXPECT_EQ(std::count(painted.begin(), painted.end(), win32::COLORREF{0x0000FF}) > 100, true);
}

TEST_F(NumberPaint, DesignShowsTheNameOrTheValue) {
  KvDocNumber field = MakeNumber(&sheet);
  // The name shown at design time is "N" followed by the serial, so a fixed serial of 3 makes it
  // "N3" whatever the counter says.
  field.Serial = 3;
  const auto frame = Drawing([&](win32::HDC dc) {
    PaintDesignFrame(dc, field.ControlRect(nullptr));
    PaintBackgroundAndFrame(field, dc, false, 1.0, field.ControlRect(nullptr));
  });
  const auto withText = [&](const char16_t* text, std::uint8_t alignment) {
    return Drawing([&](win32::HDC dc) {
      PaintDesignFrame(dc, field.ControlRect(nullptr));
      PaintBackgroundAndFrame(field, dc, false, 1.0, field.ControlRect(nullptr));
      PaintText(&field, dc, field.Font(), false, vcl::WideString(text), alignment, 1.0, field.ControlRect(nullptr));
    });
  };
  // Empty: the name at the top left, whatever show names says and whatever the alignment.
  EXPECT_EQ(DesignDrawn(field, false), withText(u"N3", TextAlign::LeftTop));
  EXPECT_EQ(DesignDrawn(field, true), withText(u"N3", TextAlign::LeftTop));
  // With a value: the value when names are hidden, else the name.
  field.SetValue(vcl::WideString(u"1.5"));
  EXPECT_EQ(DesignDrawn(field, false), withText(u"1.50", field.Alignment));
  EXPECT_EQ(DesignDrawn(field, true), withText(u"N3", TextAlign::LeftTop));
  // The name must have left ink on the bare frame; otherwise the comparisons above could hold with
  // no text drawn at all.
  EXPECT_NE(DesignDrawn(field, true), frame);

  // The highlight mark once, over the value: never inverted twice.
  field.Highlight = true;
  // The mark comes last, over the finished value. Inverting the same area a second time would
  // restore the pixels and make the mark vanish, so it must be drawn exactly once.
  const auto marked = Drawing([&](win32::HDC dc) {
    PaintDesignFrame(dc, field.ControlRect(nullptr));
    PaintBackgroundAndFrame(field, dc, false, 1.0, field.ControlRect(nullptr));
    PaintText(&field, dc, field.Font(), false, vcl::WideString(u"1.50"), field.Alignment, 1.0,
              field.ControlRect(nullptr));
    PaintHighlight(dc, field.ControlRect(nullptr));
  });
  EXPECT_EQ(DesignDrawn(field, false), marked);
  // Painting must not leave the flag changed, or the next repaint would lose the mark.
  EXPECT_TRUE(field.Highlight);

  // While dragged, only the rubber band.
  field.BeginTrack({}, 0, 0);
  field.Handle = TrackHandle::Move;
  field.MoveHandle(4, 0);
  const auto band = Drawing([&](win32::HDC dc) { field.DrawTrack(dc, TViewStatus()); });
  EXPECT_EQ(DesignDrawn(field, false, true), band);
}

// ---- Stream record ----------------------------------------------------------------------

// The record of a field with serial 7, 2 decimals, suppressible, fraction display, the
// user text "ut" and the value "1.5", as version `version` stores it.
Bytes NumberRecord(std::int32_t version, std::int32_t hostData1 = 21, std::int32_t hostData2 = 22) {
  // Versions from 16 on store texts as 2 byte characters, which changes the size of the text items
  // but not that of the numbers.
  const bool wide = version >= 16;
  auto text = [&](const std::string& s) { return wide ? Text16(s) : Text8(s); };
  Bytes record = Cat({{0, TextAlign::RightMiddle}});
  if (version >= 12) record = Cat({record, text("")});
  // The bytes {1, 0} are the suppressible flag and the decimal flag, in that order; 0 in the
  // second means fraction display. The record is 25 bytes long in version 5 and 33 in version 8.
  record = Cat({record, LE32(7), LE32(2), {1, 0}, text("ut"), text("1.5")});
  if (version >= 6) record = Cat({record, LE32(hostData1)});
  if (version >= 8) record = Cat({record, LE32(hostData2)});
  return record;
}

TEST(KvDocNumberRecord, Written) {
  KvDocNumber field = MakeNumber(nullptr, 2, true);
  field.Serial = 7;
  field.Decimal = false;
  field.UserText = vcl::WideString(u"ut");
  field.SetValue(vcl::WideString(u"1.5"));
  field.HostData1 = 21;
  field.HostData2 = 22;
  RecordFile file;
  ASSERT_TRUE(field.SaveToFile(file.WriteTo()));
  // Texts are written in the 8-bit form; all eight items always.
  EXPECT_EQ(file.Contents(), Cat({TextPart(TextAlign::RightMiddle), LE32(7), LE32(2), {1, 0}, Text8("ut"),
                                  Text8("1.5"), LE32(21), LE32(22)}));
  // The file is open for reading here, so the write fails, and SaveToFile has to pass that on as
  // false.
  EXPECT_FALSE(field.SaveToFile(file.ReadFrom({})));
}

TEST(KvDocNumberRecord, EveryVersionRead) {
  // The list has the versions on both sides of each change in the layout, 5 and 6, 7 and 8, 11 and
  // 12, 15 and 16, and the two ends 0 and 20.
  for (const std::int32_t version : {0, 5, 6, 7, 8, 11, 12, 15, 16, 20}) {
    SCOPED_TRACE(testing::Message() << "version " << version);
    KvDocNumber field = MakeNumber();
    field.SetValue(vcl::WideString(u"old"));
    RecordFile file;
    ASSERT_TRUE(field.LoadFromFile(file.ReadFrom(NumberRecord(version)), version));
    EXPECT_EQ(ReadVersion, version);
    EXPECT_EQ(field.Serial, 7);
    EXPECT_EQ(field.Decimals, 2);
    EXPECT_TRUE(field.Suppressible);
    EXPECT_FALSE(field.Decimal);
    EXPECT_EQ(field.UserText, vcl::WideString(u"ut"));
    EXPECT_EQ(field.GetValue(), vcl::WideString(u"1.5"));
    // Integers that an older record lacks keep the -1 from the constructor.
    EXPECT_EQ(field.HostData1, version >= 6 ? 21 : -1);
    EXPECT_EQ(field.HostData2, version >= 8 ? 22 : -1);
  }
  ReadVersion = 0;
}

TEST(KvDocNumberRecord, LoadWritesIntoTheSharedCellAndEmptiesStoredEmptyTexts) {
  KvDocNumber owner = MakeNumber();
  KvDocNumber field = MakeNumber();
  field.ValueCell.Share(owner.ValueCell.Cell());
  RecordFile file;
  // The load puts the value into the cell the field uses at that moment, which is the owner's, so
  // the owner shows it without having been loaded.
  ASSERT_TRUE(field.LoadFromFile(file.ReadFrom(NumberRecord(8)), 8));
  EXPECT_EQ(owner.GetValue(), vcl::WideString(u"1.5"));

  const Bytes empty =
      Cat({TextPart(0), LE32(1), LE32(0), {0, 1}, Text8(""), Text8(""), LE32(-1), LE32(-1)});
  // The field holds "ut" and "1.5" from the first load. A stored length of 0 must clear both
  // texts, not be taken as nothing to read.
  ASSERT_TRUE(field.LoadFromFile(file.ReadFrom(empty), 12));
  EXPECT_TRUE(field.UserText.IsEmpty());
  EXPECT_TRUE(owner.GetValue().IsEmpty());
  ReadVersion = 0;
}

TEST(KvDocNumberRecord, EveryCutFailsCleanly) {
  for (const std::int32_t version : {5, 7, 8, 16}) {
    const Bytes full = NumberRecord(version);
    // Where each item ends in the record.
    const std::size_t unit = version >= 16 ? 2 : 1;
    // The ends add up item by item. In version 5 the serial ends at 6, the flags at 12, the user
    // text at 18 and the value at 25, the whole record. In version 16 the extra empty text and the
    // wide characters move these to 10, 16, 24 and 34.
    const std::size_t serialEnd = 2 + (version >= 12 ? 4 : 0) + 4;
    const std::size_t flagsEnd = serialEnd + 4 + 2;
    const std::size_t userEnd = flagsEnd + 4 + 2 * unit;
    const std::size_t valueEnd = userEnd + 4 + 3 * unit;
    // The cuts run from 0 to one byte less than the full record, so at least one item is
    // incomplete each time and the load must fail.
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
      SCOPED_TRACE(testing::Message() << "version " << version << ", cut at " << cut);
      // The 4 decimals and serial 1 differ from the stored 2 and 7, so each check can tell an item
      // that was read from one that was not.
      KvDocNumber field = MakeNumber(nullptr, 4);
      field.Serial = 1;
      RecordFile file;
      EXPECT_FALSE(field.LoadFromFile(file.ReadFrom(Bytes(full.begin(), full.begin() + cut)), version));
      // Items read whole stay; the rest keep their values.
      EXPECT_EQ(field.Serial, cut >= serialEnd ? 7 : 1);
      EXPECT_EQ(field.Decimals, cut >= serialEnd + 4 ? 2 : 4);
      // Decimal starts as true and the record stores false, so it changes exactly when the second
      // flag byte has been read.
      EXPECT_EQ(field.Decimal, cut < flagsEnd);
      EXPECT_EQ(field.UserText, vcl::WideString(cut >= userEnd ? u"ut" : u"user"));
      EXPECT_EQ(field.GetValue(), vcl::WideString(cut >= valueEnd ? u"1.5" : u""));
      EXPECT_EQ(field.HostData1, version >= 6 && cut >= valueEnd + 4 ? 21 : -1);
      // The second integer is the last item where a version has it at all, so no cut leaves it
      // whole.
      EXPECT_EQ(field.HostData2, -1);
    }
  }
  ReadVersion = 0;
}

// ---- Memory image -----------------------------------------------------------------------

TEST(KvDocNumberMemory, LayoutAndRoundTrip) {
  KvDocNumber field = MakeNumber(nullptr, -2, true);
  field.Serial = 9;
  field.Decimal = false;
  field.UserText = vcl::WideString(u"ab");
  field.SetValue(vcl::WideString(u"3.5"));
  field.HostData1 = 5;
  // Text part 2, the items 10, the texts 8 and 10, and 4 more.
  ASSERT_EQ(field.BufferSize(), 2 + 14 + 8 + 10);
  // The 0xEE filling would show up in the comparison wherever the save left a byte unwritten.
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(field.BufferSize()), 0xEE);
  const std::uint8_t* end = field.SaveToBuffer(buffer.data());
  // The returned end lies 4 bytes before the end of the buffer, yet those 4 bytes are set to 0. A
  // caller must therefore provide the full BufferSize and must not trim the buffer to the returned
  // position.
  EXPECT_EQ(end, buffer.data() + buffer.size() - 4);
  EXPECT_EQ(buffer, Cat({{0, TextAlign::RightMiddle}, LE32(9), LE32(-2), {1, 0}, Text16("ab"), Text16("3.5"),
                         LE32(0)}));

  KvDocNumber copy = MakeNumber();
  copy.SetValue(vcl::WideString(u"old"));
  // The load stops where the save did, so an image that follows can be read from the same position
  // by which it was written.
  EXPECT_EQ(copy.LoadFromBuffer(buffer.data()), end);
  EXPECT_EQ(copy.Serial, 9);
  EXPECT_EQ(copy.Decimals, -2);
  EXPECT_TRUE(copy.Suppressible);
  EXPECT_FALSE(copy.Decimal);
  EXPECT_EQ(copy.UserText, vcl::WideString(u"ab"));
  EXPECT_EQ(copy.GetValue(), vcl::WideString(u"3.5"));
  EXPECT_EQ(copy.HostData1, -1);  // not part of the memory image

  // Empty texts in the image empty the field's.
  KvDocNumber empty = MakeNumber();
  // With both texts empty the image has just their zero lengths, and loading it must clear the
  // "ab" and "3.5" left in copy.
  empty.UserText = vcl::WideString();
  std::vector<std::uint8_t> small(static_cast<std::size_t>(empty.BufferSize()));
  empty.SaveToBuffer(small.data());
  copy.LoadFromBuffer(small.data());
  EXPECT_TRUE(copy.UserText.IsEmpty());
  EXPECT_TRUE(copy.GetValue().IsEmpty());
}

TEST(KvDocNumberMemory, WithAnOwnFont) {
  KvDocNumber field = MakeNumber();
  vcl::TFont font;
  font.SetName("Courier New");
  font.SetSize(13);
  field.SetFont(&font);
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(field.BufferSize()));
  // The own font brings the text part to 16 bytes plus 11 for the letters of "Courier New". With
  // "user" taking 4 + 8 = 12, the total is 27 + 14 + 12 + 4 = 57.
  ASSERT_EQ(buffer.size(), static_cast<std::size_t>(16 + 11 + 14 + TextSize(field.UserText) + 4));
  const std::uint8_t* end = field.SaveToBuffer(buffer.data());
  KvDocNumber copy = MakeNumber();
  EXPECT_EQ(copy.LoadFromBuffer(buffer.data()), end);
  // The target had no font of its own before, so the load has to create one from the stored data.
  ASSERT_TRUE(copy.OwnFont());
  EXPECT_EQ(copy.Font()->Name(), "Courier New");
  EXPECT_EQ(copy.Font()->Size(), 13);
}

}  // namespace
}  // namespace kelvra
