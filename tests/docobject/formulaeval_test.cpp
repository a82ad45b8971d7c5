// Formula texts: the grammar and its postfix token text, evaluation on a sheet, how
// references find their fields (direct, inside inputs and charts, with and without the
// paint pass's index), sheet selectors in a book, and the comma locale.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "docobject/formulaeval.h"
#include "docobject/formulapaintpass.h"
#include "docobject/kvdocobject.h"
#include "docobject/postfix.h"
#include "docobject/referenceindex.h"
#include "support/field_fixtures.h"
#include "support/formula_sheet.h"

namespace kelvra {
namespace {

using test::DecimalSeparator;

using test::FormulaSheet;

double Eval(KvDocSheet* sheet, const std::string& formula) {
  return static_cast<double>(Evaluate(sheet, vcl::AnsiString(formula)));
}

TEST(Postfix, TokenTexts) {
  struct Case {
    const char* formula;
    int result;
    const char* tokens;
  };
  const Case cases[] = {
      {"N1*N2+F3/2", 0, "N1N2*F3I2/+"},
      {"(N1+N2)*2", 0, "N1N2+I2*"},
      {"8-2-1", 0, "I8I2-I1-"},
      {"8/2/2", 0, "I8I2/I2/"},
      {"2+3*4", 0, "I2I3I4*+"},
      {"n4*f5", 0, "n4f5*"},
      {"N", 0, "N"},  // no digits: serial 0
      {"F007", 0, "F007"},
      // Stops at the first character that cannot continue: the rest is ignored.
      {"N1 + N2", 0, "N1"},
      {"N1+N2)", 0, "N1N2+"},
      {"1e5", 0, "I1"},
      {"1.2.3", 0, "I1.2"},
      // The minus sign belongs to numbers.
      {"-N1", 0, "I-"},
      {"2*-3", 0, "I2I-3*"},
      {"5--3", 0, "I5I-3-"},
      {"-.5", 0, "I-.5"},
      {".5.", 0, "I.5"},
      {"5.", 0, "I5."},
      {"I-1.5.3", 0, "I-1.5"},
      {"I", 0, "I"},
      {"I--2", 0, "I-I2-"},
      // Sheet selectors and their operands.
      {"S2N3", 0, "S2N3"},
      {"N1-N2*S2N3", 0, "N1N2S2N3*-"},
      {"S2(1+N3)", 0, "S2I1N3+"},
      {"S1S2N1", 0, "S1S2N1"},
      {"S-5", 0, "SI-5"},
      // Syntax errors.
      {"", -1, ""},
      {"*3", -1, ""},
      {"(1+2", -1, ""},
      {"S2", -1, ""},
      {"()", -1, ""},
      {"2*", -1, ""},
      {"3-4-", -1, ""},
      {" 1", -1, ""},
      {"s2N1", -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    Postfix parser(c.formula);
    EXPECT_EQ(parser.expression(), c.result);
    if (c.result == 0) {
      EXPECT_EQ(parser.Output(), c.tokens);
    }
  }
}

TEST(Postfix, NestingIsCappedInsteadOfExhaustingTheStack) {
  const auto nested = [](int depth) {
    return std::string(static_cast<std::size_t>(depth), '(') + "1" + std::string(static_cast<std::size_t>(depth), ')');
  };
  const std::string deepestText = nested(Postfix::kMaxNesting);
  Postfix ok(deepestText.c_str());
  EXPECT_EQ(ok.expression(), 0);
  EXPECT_EQ(ok.Output(), "I1");
  const std::string tooDeep = nested(Postfix::kMaxNesting + 1);
  EXPECT_EQ(Postfix(tooDeep.c_str()).expression(), -1);
  const std::string open(200000, '(');
  EXPECT_EQ(Postfix(open.c_str()).expression(), -1);
  const std::string selectors = std::string(200000, 'S') + "N1";
  EXPECT_EQ(Postfix(selectors.c_str()).expression(), -1);
  EXPECT_EQ(Eval(nullptr, tooDeep), 0);
}

TEST(Evaluate, ValuesOnASheet) {
  FormulaSheet sheet;
  sheet.Number(1, u"2");
  sheet.Number(2, u"3");
  sheet.Formula(3, u"").SetValue(vcl::WideString(u"5"));
  sheet.Number(4, u"12abc");
  sheet.Number(5, u"");
  sheet.Number(3, u"100");  // N3 and F3 are two different fields
  struct Case {
    const char* formula;
    double value;
  };
  const Case cases[] = {
      {"N1*N2+F3/2", 8.5},
      {"(N1+N2)*2", 10},
      {"N3-F3", 95},
      {"8-2-1", 5},
      {"8/2/2", 2},
      {"2+3*4", 14},
      {"7/0", 0},
      {"7/(N1-2)", 0},
      {"7/-0", 0},  // -0 is 0 too
      {"N1 + N2", 2},
      {"", 0},
      {"*3", 0},
      {"(1+2", 0},
      {"S2", 0},
      {"N9", 0},   // no such field
      {"N4", 0},   // no number
      {"N5+1", 1}, // empty
      {"1.5", 1.5},
      {"-N1", 0},
      {"2*-3", -6},
      {"5--3", 8},
      {"0.1+0.2", 0.1 + 0.2},
      {"n1*f3", 10},
      {"N", 0},
      {"S2N3", 100},  // no book: the selector has no effect
      // Literals and references of any length.
      {"123456789012345678901234567890", 1.2345678901234568e29},
      {"0.000000000000000000000000000001", 1e-30},
      {"N00000000000000000000000000001", 2},
      {"N99999999999", 0},
      {"N4294967297", 0},  // 2^32 + 1 does not wrap around to N1
      // The token walk reads "I" followed by the "-" operator as the literal "-": the
      // value on top is that 0.
      {"5-I", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    EXPECT_EQ(Eval(&sheet, c.formula), c.value);
    const FormulaPaintPass pass;
    EXPECT_EQ(Eval(&sheet, c.formula), c.value);
  }
  // Beyond double's range: infinite, and what follows from it.
  const std::string huge = "1" + std::string(400, '0');
  EXPECT_EQ(Eval(&sheet, huge), std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(Eval(&sheet, huge + "-" + huge)));
  EXPECT_EQ(Eval(&sheet, "0." + std::string(400, '0') + "1"), 0);
  EXPECT_EQ(Eval(nullptr, "N1+2"), 2);
}

TEST(Evaluate, LiteralsAreReadWithAFullStopValueTextsWithTheLocaleSeparator) {
  const DecimalSeparator comma(',');
  FormulaSheet sheet;
  sheet.Number(1, u"1,5");
  sheet.Number(2, u"2.5");  // not a number in this locale
  EXPECT_EQ(Eval(&sheet, "1.5"), 1.5);
  EXPECT_EQ(Eval(&sheet, "N1"), 1.5);
  EXPECT_EQ(Eval(&sheet, "N2"), 0);
  EXPECT_EQ(Eval(&sheet, "1,5"), 1);
}

// Where a reference finds its field: each arrangement gives the same value with the
// walk and with the paint pass's index.
TEST(Evaluate, ReferenceResolution) {
  struct Case {
    const char* name;
    void (*build)(FormulaSheet&);
    double n4;
  };
  const Case cases[] = {
      {"direct field only", [](FormulaSheet& s) { s.Number(4, u"1"); }, 1},
      {"direct field before a chart cell",
       [](FormulaSheet& s) {
         s.Number(4, u"1");
         s.Number(4, u"2", &s.Chart());
       },
       1},
      {"direct field after a chart cell",
       [](FormulaSheet& s) {
         s.Number(4, u"2", &s.Chart());
         s.Number(4, u"1");
       },
       1},
      {"empty direct field after a chart cell with a value: the chart's",
       [](FormulaSheet& s) {
         s.Number(4, u"7", &s.Chart());
         s.Number(4, u"");
         s.Number(4, u"9", &s.Chart());
       },
       7},
      {"empty direct field before a chart cell: 0",
       [](FormulaSheet& s) {
         s.Number(4, u"");
         s.Number(4, u"7", &s.Chart());
       },
       0},
      {"the second of two direct fields is never reached",
       [](FormulaSheet& s) {
         s.Number(4, u"");
         s.Number(4, u"3");
       },
       0},
      {"two charts: the last one with a value",
       [](FormulaSheet& s) {
         s.Number(4, u"3", &s.Chart());
         s.Number(4, u"5", &s.Chart());
         s.Number(4, u"", &s.Chart());
       },
       5},
      {"a chart's first cell counts, even when empty",
       [](FormulaSheet& s) {
         KvHostChart& c = s.Chart();
         s.Number(4, u"", &c);
         s.Number(4, u"9", &c);
       },
       0},
      {"a chart's later cells never count",
       [](FormulaSheet& s) {
         s.Number(4, u"1", &s.Chart());
         KvHostChart& c = s.Chart();
         s.Number(4, u"3", &c);
         s.Number(4, u"9", &c);
         s.Number(4, u"", &s.Chart());
       },
       3},
      {"a chart cell that is no number is 0 and still the value",
       [](FormulaSheet& s) {
         s.Number(4, u"3", &s.Chart());
         s.Number(4, u"abc", &s.Chart());
       },
       0},
      {"a direct field that is no number wins as 0",
       [](FormulaSheet& s) {
         s.Number(4, u"3", &s.Chart());
         s.Number(4, u"x");
       },
       0},
      {"inside an input",
       [](FormulaSheet& s) {
         s.Number(4, u"2", &s.Chart());
         s.WrappedNumber(4, u"6");
         s.Number(4, u"1");
       },
       6},
      {"an input's empty field ends the walk",
       [](FormulaSheet& s) {
         s.WrappedNumber(4, u"");
         s.Number(4, u"1");
       },
       0},
      {"other serial numbers and kinds are passed over",
       [](FormulaSheet& s) {
         s.Number(40, u"1");
         s.Formula(4, u"").SetValue(vcl::WideString(u"2"));
         s.WrappedNumber(5, u"3");
         s.Number(4, u"4");
       },
       4},
      {"nothing matches", [](FormulaSheet& s) { s.Number(5, u"1", &s.Chart()); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormulaSheet sheet;
    c.build(sheet);
    EXPECT_EQ(WalkReference(sheet, ElementKind::Number, 4), c.n4);
    EXPECT_EQ(ReferenceIndex(sheet).Value(ElementKind::Number, 4), c.n4);
    EXPECT_EQ(Eval(&sheet, "N4"), c.n4);
    const FormulaPaintPass pass;
    EXPECT_EQ(Eval(&sheet, "N4"), c.n4);
  }
}

TEST(Evaluate, ThePaintPassReadsValuesLive) {
  FormulaSheet sheet;
  KvDocNumber& n1 = sheet.Number(1, u"2");
  KvHostChart& chart = sheet.Chart();
  KvDocNumber& cell = sheet.Number(2, u"", &chart);
  const FormulaPaintPass pass;
  EXPECT_EQ(Eval(&sheet, "N1+N2"), 2);
  n1.SetValue(vcl::WideString(u"5"));
  cell.SetValue(vcl::WideString(u"1"));
  EXPECT_EQ(Eval(&sheet, "N1+N2"), 6);
  {
    const FormulaPaintPass nested;  // uses the outer pass's index
    EXPECT_EQ(Eval(&sheet, "N1*N2"), 5);
  }
  EXPECT_NE(FormulaPaintPass::IndexFor(sheet), nullptr);
}

TEST(Evaluate, SheetSelectorsInABook) {
  KvDocBook book;
  FormulaSheet own(1), second(2), third(3);
  for (FormulaSheet* s : {&own, &second, &third}) {
    s->Book = &book;
    book.Sheets.Add(s);
  }
  own.Number(1, u"10");
  own.Number(2, u"2");
  own.Number(3, u"1000");
  second.Number(1, u"20");
  second.Number(3, u"4");
  third.Number(1, u"30");
  third.Number(3, u"5");
  struct Case {
    const char* formula;
    double value;
  };
  const Case cases[] = {
      {"N1-N2*S2N3", 10 - 2 * 4},
      {"S2(1+N3)", 5},         // the selector holds until the next reference
      {"S2(N3+N3)", 1004},     // ...and no further
      {"S2N1+N1", 30},
      {"S2S3N1", 30},
      {"S1N1", 10},
      {"S9N1", 30},            // no sheet 9: the last sheet of the list
      {"S99999999999N1", 30},  // beyond 32 bits: names no sheet
      {"S2I5+N1", 25},         // the literal leaves the selector for the next reference
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    EXPECT_EQ(Eval(&own, c.formula), c.value);
    EXPECT_EQ(static_cast<double>(EvaluateInBook(&book, vcl::AnsiString(c.formula), &own)), c.value);
    const FormulaPaintPass pass;
    EXPECT_EQ(Eval(&own, c.formula), c.value);
  }
  // A book without sheets leaves the own sheet current.
  KvDocBook empty;
  EXPECT_EQ(static_cast<double>(EvaluateInBook(&empty, vcl::AnsiString("S2N1"), &own)), 10);
}

}  // namespace
}  // namespace kelvra
