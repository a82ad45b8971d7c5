// Format beyond the oracle table: argument kinds, indices, "*", and the errors with the
// framework's messages.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/vcl/sysutils.h"

namespace {

using vcl::AnsiString;
using vcl::Format;
using vcl::WideString;

// Compares what Format returns with fixed texts, then checks the calls that must raise
// EConvertError. The first test calls Format while its table is being built, so the loop only
// compares finished strings. The second changes the global vcl::FormatSettings, which the number
// routines read at call time, and puts it back at its end. The third hands over TVarRec lists, so
// that kind and count can disagree with the format.
TEST(Format, ArgumentKindsAndDirectives) {
  // U+00E9 has to come out as the single byte E9 once the wide text is joined into the AnsiString
  // result.
  const WideString wide(u"w\u00E9");
  struct Case {
    AnsiString got;
    const char* want;
  };
  const Case cases[] = {
      {Format("N%d", 3), "N3"},
      {Format("%%.%df", 2), "%.2f"},  // the number field builds its format this way
      {Format("%d %d/%d", 2, 3, 4), "2 3/4"},
      {Format("%x|%u", -1, -1), "FFFFFFFF|4294967295"},  // an int shows its 32 bits
      {Format("%x", std::int64_t{-1}), "FFFFFFFFFFFFFFFF"},
      {Format("%.4x", 255), "00FF"},
      {Format("%s%s%s", 'a', AnsiString("b"), wide), "ab" "w\xE9"},
      {Format("%.2s|", "abc"), "ab|"},
      {Format("%1:s %0:s %s", "a", "b", "c"), "b a b"},  // after an index, on from it
      {Format("%*d|%-*d|", 4, 7, 3, 8), "   7|8  |"},
      {Format("%.*f", 1, 2.25), "2.3"},
      {Format("%D %S", 5, "x"), "5 x"},  // type letters in either case
      {Format("%3s|%-3s|", "abcd", "abcd"), "abcd|abcd|"},  // width never cuts
      {Format("no directives"), "no directives"},
      {Format("%f", 1.5f), "1.50"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, AnsiString(c.want));
}

TEST(Format, UsesTheDecimalAndThousandsSeparators) {
  // The checks below are EXPECT, which carries on after a mismatch, so the restoring line is still
  // reached; a failed ASSERT would return before it and leave the swapped separators to later
  // tests.
  const vcl::TFormatSettings saved = vcl::FormatSettings;
  vcl::FormatSettings.DecimalSeparator = ',';
  vcl::FormatSettings.ThousandSeparator = '.';
  EXPECT_EQ(Format("%.2f", 1234.5), AnsiString("1234,50"));
  // Unlike %.2f above, %n groups the thousands.
  EXPECT_EQ(Format("%n", 1234.5), AnsiString("1.234,50"));
  EXPECT_EQ(Format("%e", 1.5), AnsiString("1,50000000000000E+000"));
  EXPECT_EQ(vcl::FloatToStr(0.25), AnsiString("0,25"));
  // In the pattern, comma and full stop keep their fixed roles; only the output takes the swapped
  // separators.
  EXPECT_EQ(vcl::FormatFloat("#,##0.00", 1234567.891), AnsiString("1.234.567,89"));
  vcl::FormatSettings = saved;
}

TEST(Format, MismatchedOrMissingArgumentsRaiseConvertError) {
  struct Case {
    const char* fmt;
    std::vector<vcl::TVarRec> args;
    const char* message;
  };
  const Case cases[] = {
      {"%d", {2.5}, "Format '%d' invalid or incompatible with argument"},
      {"%f", {100}, "Format '%f' invalid or incompatible with argument"},
      {"%s", {7}, "Format '%s' invalid or incompatible with argument"},
      {"%k", {7}, "Format '%k' invalid or incompatible with argument"},
      {"ab%", {7}, "Format 'ab%' invalid or incompatible with argument"},
      {"%*d", {1.0, 2}, "Format '%*d' invalid or incompatible with argument"},
      {"%d %d", {1}, "No argument for format '%d %d'"},
      {"%2:d", {1, 2}, "No argument for format '%2:d'"},
  };
  for (const Case& c : cases) {
    try {
      Format(c.fmt, c.args);
      ADD_FAILURE() << c.fmt << " raised nothing";
    } catch (const vcl::EConvertError& e) {
      EXPECT_EQ(e.Message, AnsiString(c.message));
      // Both ways of reading the error must give the same text.
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
