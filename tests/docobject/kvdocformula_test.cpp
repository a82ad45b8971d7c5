// The formula field: storing results with the rounding pattern, evaluation at each
// run-mode paint (a chain of formulas over several paints, a formula that refers to
// itself, two sheets in turn), the design look, and the record and memory image.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "docobject/formulapaintpass.h"
#include "docobject/kvdocobject.h"
#include "docobject/serialcounters.h"
#include "host/kvhostchart.h"
#include "platform/vcl/sysutils.h"
#include "support/field_fixtures.h"
#include "support/formula_sheet.h"
#include "support/record_file.h"

namespace kelvra {
namespace {

using test::DecimalSeparator;

using test::Bytes;
using test::Cat;
using test::Drawing;
using test::FormulaSheet;
using test::LE32;
using test::RecordFile;
using test::Text16;
using test::Text8;
using test::TextPart;

// Checks how KvDocFormula gets from a formula to a stored, rounded text and to a drawn one.
// PaintRunMode paints a sheet once, and each paint evaluates the formulas in list order from the
// texts stored at that moment, so several tests paint repeatedly and read GetValue between. The
// FormulaPaint tests paint one field directly and compare its pixels with a reference drawing.
// FormulaRecord builds the stream bytes of a version for the load tests. The serial counters and
// ReadVersion are global, and the tests that depend on them put them back.
KvDocFormula MakeFormula(KvDocObject* owner, const char16_t* formula, std::int32_t decimals = 2) {
  return KvDocFormula(owner, TextAlign::RightMiddle, vcl::TRect(2, 2, 110, 30), decimals, false,
                      vcl::WideString(u"user"), vcl::WideString(formula));
}

// Paints the sheet's elements in list order in run mode, as a view does.
void PaintRunMode(KvDocSheet& sheet, win32::HDC dc) {
  // Lives until the loop is done, so that the elements of one sheet are painted within one pass.
  const FormulaPaintPass pass;
  for (int i = 0; i < sheet.Elements.Count(); ++i) {
    auto* e = static_cast<KvDocElement*>(sheet.Elements.Items(i));
    e->Paint(dc, TViewStatus(), 0);
    e->PaintValue(&sheet, dc, TViewStatus(), false, false, 0, 0);
  }
}

void PaintRunMode(KvDocSheet& sheet) {
  // For tests that only want the evaluation; the picture is thrown away.
  test::GdiCanvas canvas(200, 50);
  PaintRunMode(sheet, canvas.dc());
}

TEST(KvDocFormula, SetResultRoundsWithThePattern) {
  struct Case {
    int decimals;
    const char* result;
    const char16_t* stored;
  };
  // 1E17 has exactly 18 integer digits and is still written out; 1E20 has 21 and is not. 0.125 is
  // exact in binary, a true half, and so goes up to 0.13, unlike 1.005.
  const Case cases[] = {
      {2, "0.333333333333333", u"0.33"},
      {0, "2.5", u"3"},        // half away from zero
      {0, "-2.5", u"-3"},
      {2, "1.005", u"1.00"},   // the double lies just below 1.005
      {2, "0.125", u"0.13"},
      {3, "2", u"2.000"},
      {2, "-0.001", u"0.00"},  // rounds to zero: no sign
      {0, "-0.4", u"0"},
      {1, "-0", u"0.0"},
      {2, "1E17", u"100000000000000000.00"},
      {2, "1E20", u"1E20"},  // over 18 integer digits: the general form
      {2, "", u""},
      {2, "INF", u"INF"},  // no number: stored as it is
      {2, "abc", u"abc"},
      {2, "1.79769313486232E308", u"1.79769313486232E308"},  // beyond double
  };
  FormulaSheet sheet;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.decimals << " " << c.result);
    KvDocFormula f = MakeFormula(&sheet, u"", c.decimals);
    // With an old text in place, the empty result is seen to overwrite it, not just to leave an
    // empty cell alone.
    f.SetValue(vcl::WideString(u"old"));
    f.SetResult(vcl::AnsiString(c.result));
    EXPECT_EQ(f.GetValue(), vcl::WideString(c.stored));
  }
  // A digit count from a file cannot ask for gigabytes.
  KvDocFormula wide = MakeFormula(&sheet, u"", std::numeric_limits<std::int32_t>::max());
  wide.SetResult("0.5");
  // The 2 counts the leading zero and the separator; behind them come no more digits than the cap,
  // though the field asks for the largest 32-bit number.
  EXPECT_EQ(wide.GetValue().Length(), 2 + KvDocFormula::kMaxRoundingDecimals);
}

TEST(KvDocFormula, SetResultInTheCommaLocale) {
  const DecimalSeparator comma(',');
  FormulaSheet sheet;
  KvDocFormula f = MakeFormula(&sheet, u"");
  // FloatToStr writes the separator in force, so the field is given "0,125" and has to read and
  // store with the comma.
  f.SetResult(vcl::FloatToStr(0.125));
  EXPECT_EQ(f.GetValue(), vcl::WideString(u"0,13"));
}

TEST(KvDocFormula, ChainOfFormulasOverPaints) {
  FormulaSheet sheet;
  // F2 is painted before F1, which it refers to: it sees F1's previous result.
  KvDocFormula& f2 = sheet.Formula(2, u"F1*3");
  sheet.Number(1, u"1");
  sheet.Number(2, u"3");
  KvDocFormula& f1 = sheet.Formula(1, u"N1/N2");
  PaintRunMode(sheet);
  EXPECT_EQ(f1.GetValue(), vcl::WideString(u"0.33"));
  EXPECT_EQ(f2.GetValue(), vcl::WideString(u"0.00"));
  PaintRunMode(sheet);
  EXPECT_EQ(f2.GetValue(), vcl::WideString(u"0.99"));  // from the rounded 0.33, not 1.00
  // A formula that refers to itself counts up, one paint at a time.
  KvDocFormula& counter = sheet.Formula(7, u"F7+1", 0);
  // F7 reads its own stored text, empty at first and so 0, and stores the sum. Using the stored
  // text rather than evaluating F7 again is what keeps the reference from going round for ever.
  for (const char16_t* expected : {u"1", u"2", u"3"}) {
    PaintRunMode(sheet);
    EXPECT_EQ(counter.GetValue(), vcl::WideString(expected));
  }
}

// A repaint of an unchanged value stores nothing new, but every change of what the
// stored text comes from shows: the cell's own text, the decimals, the separator.
TEST(KvDocFormula, RepaintsStoreTheResultOfWhatChanged) {
  FormulaSheet sheet;
  KvDocNumber& n = sheet.Number(1, u"2.5");
  KvDocFormula& f = sheet.Formula(1, u"N1*1.5");
  PaintRunMode(sheet);
  EXPECT_EQ(f.GetValue(), vcl::WideString(u"3.75"));
  PaintRunMode(sheet);
  EXPECT_EQ(f.GetValue(), vcl::WideString(u"3.75"));
  // A field that compared only with its last result would keep this text; it has to notice that
  // the cell no longer holds what it stored.
  f.SetValue(vcl::WideString(u"host text"));
  PaintRunMode(sheet);
  EXPECT_EQ(f.GetValue(), vcl::WideString(u"3.75")) << "the cell changed under the field";
  f.SetDecimals(1);
  PaintRunMode(sheet);
  EXPECT_EQ(f.GetValue(), vcl::WideString(u"3.8"));
  {
    const DecimalSeparator comma(',');
    // The number is set in the new notation as well, since its text is parsed with the separator
    // in force.
    n.SetValue(vcl::WideString(u"2,5"));
    PaintRunMode(sheet);
    EXPECT_EQ(f.GetValue(), vcl::WideString(u"3,8"));
  }
  n.SetValue(vcl::WideString(u"2.5"));
  PaintRunMode(sheet);
  EXPECT_EQ(f.GetValue(), vcl::WideString(u"3.8"));
}

TEST(KvDocFormula, InsideAnInputField) {
  // The input paints its inner formula on the sheet; other formulas reach it through
  // the input.
  FormulaSheet sheet;
  sheet.Number(1, u"4");
  KvDocFormula& inner = sheet.WrappedFormula(2, u"N1*2");
  // Added after the input field and so painted after it, which is why one paint is enough: F2
  // already holds 8.00 when F2+1 is evaluated.
  KvDocFormula& outer = sheet.Formula(3, u"F2+1");
  PaintRunMode(sheet);
  EXPECT_EQ(inner.GetValue(), vcl::WideString(u"8.00"));
  EXPECT_EQ(outer.GetValue(), vcl::WideString(u"9.00"));
}

TEST(KvDocFormula, TwoSheetsPaintedInTurn) {
  // Both sheets have an N1 and an F1. A name has to be looked up on the sheet being painted, and
  // the second round shows that nothing found on one sheet is carried over to the other.
  FormulaSheet a, b;
  a.Number(1, u"2");
  b.Number(1, u"5");
  KvDocFormula& fa = a.Formula(1, u"N1*10");
  KvDocFormula& fb = b.Formula(1, u"N1*10");
  for (int round = 0; round < 2; ++round) {
    PaintRunMode(a);
    PaintRunMode(b);
    EXPECT_EQ(fa.GetValue(), vcl::WideString(u"20.00"));
    EXPECT_EQ(fb.GetValue(), vcl::WideString(u"50.00"));
  }
}

// TextDrawn gives the reference picture for a text and ValueDrawn the field's own run-mode
// picture. ValueDrawn does more than draw: painting evaluates the formula and stores the result,
// so it has to run before GetValue is checked. The fields are built apart from the sheet's own
// elements; the sheet supplies the numbers their formulas name.
class FormulaPaint : public testing::Test {
 protected:
  std::vector<win32::COLORREF> TextDrawn(KvDocFormula& f, const char16_t* text, std::uint8_t alignment,
                                         bool design = false) {
    return Drawing([&](win32::HDC dc) {
      const vcl::TRect r = f.ControlRect(nullptr);
      if (design) {
        PaintDesignFrame(dc, r);
        PaintBackgroundAndFrame(f, dc, false, 1.0, r);
      }
      PaintText(&f, dc, f.Font(), false, vcl::WideString(text), alignment, 1.0, r);
    });
  }
  std::vector<win32::COLORREF> ValueDrawn(KvDocFormula& f, bool suppress = false) {
    return Drawing([&](win32::HDC dc) { f.PaintValue(&sheet, dc, TViewStatus(), suppress, false, 0, 0); });
  }

  FormulaSheet sheet;
};

TEST_F(FormulaPaint, ShowsTheResultFromTheUnroundedValue) {
  sheet.Number(1, u"1");
  sheet.Number(2, u"3");
  sheet.Number(3, u"2.5");
  struct Case {
    const char16_t* formula;
    int decimals;
    bool decimal;
    const char16_t* shown;
    const char16_t* stored;
  };
  // The drawn text comes from the full value and the stored text is rounded separately. 1/3 is
  // drawn as a fraction with nine digits, which the stored 0.33 could not give, and 2.5 without
  // decimals is drawn as 2 but stored as 3. With Decimal false the decimals count only for the
  // stored text: -2.5 is drawn as -2 1/2 and stored as -3.
  const Case cases[] = {
      {u"N1/N2", 2, true, u"0.33", u"0.33"},
      {u"N1/N2", 2, false, u"333333333/1000000000", u"0.33"},
      {u"N3", 0, true, u"2", u"3"},  // shown truncated, stored rounded
      {u"N3*-1", 0, false, u"-2 1/2", u"-3"},
      {u"*", 2, true, u"0.00", u"0.00"},  // no parse: 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(vcl::AnsiString(vcl::WideString(c.formula)).c_str());
    KvDocFormula f = MakeFormula(&sheet, c.formula, c.decimals);
    f.Decimal = c.decimal;
    const auto drawn = ValueDrawn(f);
    EXPECT_EQ(f.GetValue(), vcl::WideString(c.stored));
    EXPECT_EQ(drawn, TextDrawn(f, c.shown, f.Alignment));
  }
}

TEST_F(FormulaPaint, WithoutAFormulaShowsTheStoredValueAsANumberFieldDoes) {
  KvDocFormula f = MakeFormula(&sheet, u"", 1);
  f.SetValue(vcl::WideString(u"4.25"));
  // Rounded for display, unlike a formula's result, which is cut off: 4.25 with one decimal shows
  // as 4.3.
  EXPECT_EQ(ValueDrawn(f), TextDrawn(f, u"4.3", f.Alignment));
  EXPECT_EQ(f.GetValue(), vcl::WideString(u"4.25"));  // untouched
  f.SetValue(vcl::WideString(u"n/a"));
  EXPECT_EQ(ValueDrawn(f), TextDrawn(f, u"n/a", f.Alignment));
  f.SetValue(vcl::WideString());
  EXPECT_FALSE(test::HasInk(ValueDrawn(f)));
}

TEST_F(FormulaPaint, SuppressedNeitherEvaluatesNorShows) {
  KvDocFormula f(&sheet, 0, vcl::TRect(2, 2, 110, 30), 2, true, vcl::WideString(), vcl::WideString(u"1+1"));
  f.SetValue(vcl::WideString(u"old"));
  EXPECT_FALSE(test::HasInk(ValueDrawn(f, true)));
  EXPECT_EQ(f.GetValue(), vcl::WideString(u"old"));
  ValueDrawn(f, false);
  EXPECT_EQ(f.GetValue(), vcl::WideString(u"2.00"));
}

TEST_F(FormulaPaint, DesignLook) {
  KvDocFormula f = MakeFormula(&sheet, u"6/4");
  // Set by hand because the constructor takes the number from a counter, and the name drawn below
  // contains it.
  f.Serial = 12;
  // Names shown: the name, nothing evaluated.
  EXPECT_EQ(Drawing([&](win32::HDC dc) { f.DesignPaint(&sheet, dc, TViewStatus(), false, false, 0, true); }),
            TextDrawn(f, u"F12", TextAlign::LeftTop, true));
  EXPECT_TRUE(f.GetValue().IsEmpty());
  // Names hidden: evaluated, stored and shown.
  EXPECT_EQ(Drawing([&](win32::HDC dc) { f.DesignPaint(&sheet, dc, TViewStatus(), false, false, 0, false); }),
            TextDrawn(f, u"1.50", f.Alignment, true));
  EXPECT_EQ(f.GetValue(), vcl::WideString(u"1.50"));
  // No formula and no value: the name whatever show names says.
  KvDocFormula empty = MakeFormula(&sheet, u"");
  empty.Serial = 4;
  EXPECT_FALSE(empty.HasValue());
  EXPECT_EQ(Drawing([&](win32::HDC dc) { empty.DesignPaint(&sheet, dc, TViewStatus(), false, false, 0, false); }),
            TextDrawn(empty, u"F4", TextAlign::LeftTop, true));
}

TEST(KvDocFormula, SerialNumbersCountApartFromNumberFields) {
  // The counters are shared by the whole test program; fields built by earlier tests would
  // otherwise have moved them on.
  ResetSerialCounters();
  FormulaSheet sheet;
  const KvDocFormula f1 = MakeFormula(&sheet, u"");
  const KvDocNumber n1(&sheet, 0, vcl::TRect(0, 0, 1, 1), 0, false, vcl::WideString());
  const KvDocFormula f2 = MakeFormula(&sheet, u"");
  EXPECT_EQ(f1.Serial, 1);
  EXPECT_EQ(n1.Serial, 1);
  EXPECT_EQ(f2.Serial, 2);
  KvHostChart& chart = sheet.Chart();
  // A field owned by the chart takes its number from the sheet's counter, not the global one.
  // Starting at 8 keeps the two apart: the sheet's gives 9, while the global one would have given
  // 3.
  sheet.FormulaCounter = 8;
  const KvDocFormula cell = MakeFormula(&chart, u"");
  EXPECT_EQ(cell.Serial, 9);
  EXPECT_EQ(sheet.NumberCounter, 0);
  EXPECT_EQ(FormulaSerialCounter, 3);
  ResetSerialCounters();
}

TEST(KvDocFormula, CopyFrom) {
  FormulaSheet sheet;
  KvDocFormula source(&sheet, TextAlign::CenterTop, vcl::TRect(0, 0, 9, 9), 3, true, vcl::WideString(u"u"),
                      vcl::WideString(u"N1+1"));
  source.Decimal = false;
  source.SetValue(vcl::WideString(u"2"));
  source.HostData1 = 1;
  source.HostData2 = 2;
  source.FormulaFlag = true;
  source.HostFlag2 = true;
  KvDocFormula copy = MakeFormula(&sheet, u"");
  const std::int32_t serial = copy.Serial;
  // The second argument decides whether the serial number is copied: false keeps the copy's own,
  // true below takes the source's. HostFlag2 is set in the source and still not copied, so a copy
  // is not a full duplicate.
  EXPECT_TRUE(copy.CopyFrom(source, false));
  EXPECT_EQ(copy.Serial, serial);
  EXPECT_EQ(copy.Formula, vcl::WideString(u"N1+1"));
  EXPECT_EQ(copy.Decimals, 3);
  EXPECT_TRUE(copy.Suppressible);
  EXPECT_FALSE(copy.Decimal);
  EXPECT_EQ(copy.UserText, vcl::WideString(u"u"));
  EXPECT_EQ(copy.GetValue(), vcl::WideString(u"2"));
  EXPECT_EQ(copy.HostData1, 1);
  EXPECT_EQ(copy.HostData2, 2);
  EXPECT_TRUE(copy.FormulaFlag);
  EXPECT_FALSE(copy.HostFlag2);
  EXPECT_EQ(copy.Alignment, TextAlign::CenterTop);
  EXPECT_TRUE(copy.CopyFrom(source, true));
  EXPECT_EQ(copy.Serial, source.Serial);
}

// ---- Stream record and memory image -----------------------------------------------------

Bytes FormulaRecord(std::int32_t version) {
  // Version 5 stops after the value, at 33 bytes; version 7 has 38 and version 16, with two bytes
  // a character, 55.
  auto text = [&](const std::string& s) { return version >= 16 ? Text16(s) : Text8(s); };
  Bytes record = Cat({{0, 5}});
  if (version >= 12) record = Cat({record, text("")});
  record = Cat({record, LE32(3), text("N1*2"), LE32(1), {1, 0}, text("ut"), text("4.0")});
  if (version >= 6) record = Cat({record, LE32(61)});
  if (version >= 8) record = Cat({record, LE32(62)});
  // The flag is the last byte wherever it is present, so from version 8 on HostData2 lies between
  // HostData1 and the flag.
  if (version >= 7) record = Cat({record, {1}});
  return record;
}

TEST(KvDocFormulaRecord, Written) {
  FormulaSheet sheet;
  KvDocFormula f(&sheet, 5, vcl::TRect(0, 0, 9, 9), 1, true, vcl::WideString(u"ut"), vcl::WideString(u"N1*2"));
  f.Serial = 3;
  // Differs from Suppressible, so that the two neighbouring flag bytes are 1 and 0 and a swap
  // would show.
  f.Decimal = false;
  f.SetValue(vcl::WideString(u"4.0"));
  f.HostData1 = 61;
  f.HostData2 = 62;
  f.FormulaFlag = true;
  RecordFile file;
  ASSERT_TRUE(f.SaveToFile(file.WriteTo()));
  EXPECT_EQ(file.Contents(), Cat({TextPart(5), LE32(3), Text8("N1*2"), LE32(1), {1, 0}, Text8("ut"), Text8("4.0"),
                                  LE32(61), LE32(62), {1}}));
  EXPECT_FALSE(f.SaveToFile(file.ReadFrom({})));
}

TEST(KvDocFormulaRecord, EveryVersionRead) {
  FormulaSheet sheet;
  for (const std::int32_t version : {5, 6, 7, 8, 12, 15, 16}) {
    SCOPED_TRACE(testing::Message() << "version " << version);
    KvDocFormula f = MakeFormula(&sheet, u"old");
    RecordFile file;
    ASSERT_TRUE(f.LoadFromFile(file.ReadFrom(FormulaRecord(version)), version));
    EXPECT_EQ(f.Serial, 3);
    EXPECT_EQ(f.Formula, vcl::WideString(u"N1*2"));
    EXPECT_EQ(f.Decimals, 1);
    EXPECT_TRUE(f.Suppressible);
    EXPECT_FALSE(f.Decimal);
    EXPECT_EQ(f.UserText, vcl::WideString(u"ut"));
    EXPECT_EQ(f.GetValue(), vcl::WideString(u"4.0"));
    EXPECT_EQ(f.HostData1, version >= 6 ? 61 : -1);
    EXPECT_EQ(f.HostData2, version >= 8 ? 62 : -1);
    EXPECT_EQ(f.FormulaFlag, version >= 7);  // a version-7 record ends with HostData1 and the flag
  }
  ReadVersion = 0;
}

TEST(KvDocFormulaRecord, EveryCutFailsCleanly) {
  FormulaSheet sheet;
  for (const std::int32_t version : {6, 7, 16}) {
    const Bytes full = FormulaRecord(version);
    // The offsets below tell where each item is complete. Version 7 gives 6, 14, 20 and 33,
    // version 16 gives 10, 22, 28 and 46. The load sets a member as soon as its item is complete,
    // so after a failed load the field holds a mixture of new and old.
    const std::size_t unit = version >= 16 ? 2 : 1;
    const std::size_t serialEnd = 2 + (version >= 12 ? 4 : 0) + 4;
    const std::size_t formulaEnd = serialEnd + 4 + 4 * unit;
    const std::size_t flagsEnd = formulaEnd + 4 + 2;
    const std::size_t valueEnd = flagsEnd + 4 + 2 * unit + 4 + 3 * unit;
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
      SCOPED_TRACE(testing::Message() << "version " << version << ", cut at " << cut);
      KvDocFormula f = MakeFormula(&sheet, u"old", 4);
      f.Serial = 1;
      RecordFile file;
      EXPECT_FALSE(f.LoadFromFile(file.ReadFrom(Bytes(full.begin(), full.begin() + cut)), version));
      EXPECT_EQ(f.Serial, cut >= serialEnd ? 3 : 1);
      EXPECT_EQ(f.Formula, vcl::WideString(cut >= formulaEnd ? u"N1*2" : u"old"));
      EXPECT_EQ(f.Decimals, cut >= formulaEnd + 4 ? 1 : 4);
      EXPECT_EQ(f.Decimal, cut < flagsEnd);
      EXPECT_EQ(f.GetValue(), vcl::WideString(cut >= valueEnd ? u"4.0" : u""));
      EXPECT_EQ(f.HostData1, cut >= valueEnd + 4 ? 61 : -1);
      // The flag is the last byte at versions 7 and 16, and version 6 has none, so no cut record
      // can set it.
      EXPECT_FALSE(f.FormulaFlag);
    }
  }
  ReadVersion = 0;
}

TEST(KvDocFormulaMemory, LayoutAndRoundTrip) {
  FormulaSheet sheet;
  KvDocFormula f(&sheet, 5, vcl::TRect(0, 0, 9, 9), 1, true, vcl::WideString(u"ut"), vcl::WideString(u"N1*2"));
  f.Serial = 3;
  f.SetValue(vcl::WideString(u"4.0"));
  f.FormulaFlag = true;
  f.HostData1 = 8;
  // Two bytes of text part, 11 for the serial number, the decimals and three flags, and the three
  // texts with a four-byte length and two bytes a unit: 12, 8 and 10, so 43 in all.
  ASSERT_EQ(f.BufferSize(), 2 + 11 + 12 + 8 + 10);
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(f.BufferSize()));
  EXPECT_EQ(f.SaveToBuffer(buffer.data()), buffer.data() + buffer.size());
  EXPECT_EQ(buffer, Cat({{0, 5}, LE32(3), Text16("N1*2"), LE32(1), {1, 1}, Text16("ut"), Text16("4.0"), {1}}));

  KvDocFormula copy = MakeFormula(&sheet, u"x");
  EXPECT_EQ(copy.LoadFromBuffer(buffer.data()), buffer.data() + buffer.size());
  EXPECT_EQ(copy.Serial, 3);
  EXPECT_EQ(copy.Formula, vcl::WideString(u"N1*2"));
  EXPECT_EQ(copy.Decimals, 1);
  EXPECT_TRUE(copy.Suppressible);
  EXPECT_TRUE(copy.Decimal);
  EXPECT_EQ(copy.UserText, vcl::WideString(u"ut"));
  EXPECT_EQ(copy.GetValue(), vcl::WideString(u"4.0"));
  EXPECT_TRUE(copy.FormulaFlag);
  EXPECT_EQ(copy.HostData1, -1);  // not part of the image

  // Empty texts in the image empty the field's.
  KvDocFormula empty(&sheet, 0, vcl::TRect(0, 0, 9, 9), 0, false, vcl::WideString(), vcl::WideString());
  std::vector<std::uint8_t> small(static_cast<std::size_t>(empty.BufferSize()));
  // Here the 12 is the three lengths of the empty texts, four bytes each.
  ASSERT_EQ(small.size(), 2u + 11 + 12);
  empty.SaveToBuffer(small.data());
  copy.LoadFromBuffer(small.data());
  EXPECT_TRUE(copy.Formula.IsEmpty());
  EXPECT_TRUE(copy.UserText.IsEmpty());
  EXPECT_TRUE(copy.GetValue().IsEmpty());
  EXPECT_FALSE(copy.FormulaFlag);
}

}  // namespace
}  // namespace kelvra
