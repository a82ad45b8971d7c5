// Float conversions beyond the oracle table: FloatToStrF's forms, FormatFloat pictures,
// values without digits, StrToFloat's errors and range, Trunc's limits, IntToStr.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/vcl/sysutils.h"

namespace {

using vcl::AnsiString;
using vcl::Extended;

TEST(FloatToStrF, EachFormWithPrecisionAndDigits) {
  struct Case {
    Extended value;
    vcl::TFloatFormat format;
    int precision, digits;
    const char* want;
  };
  const Case cases[] = {
      {123456789012345.678L, vcl::ffFixed, 15, 3, "123456789012346.000"},  // precision cuts first
      {1234567.891, vcl::ffFixed, 6, 2, "1.23457E6"},  // more integer digits than precision
      {-0.004, vcl::ffFixed, 15, 2, "0.00"},            // no sign on an all-zero result
      {1234567.891, vcl::ffNumber, 18, 1, "1,234,567.9"},
      {-999.5, vcl::ffNumber, 18, 0, "-1,000"},
      {1.5e-7, vcl::ffExponent, 4, 2, "1.500E-07"},
      {1.5e300, vcl::ffExponent, 3, 0, "1.50E+300"},
      {0, vcl::ffExponent, 3, 1, "0.00E+0"},
      {1.5e-7, vcl::ffGeneral, 15, 3, "1.5E-007"},
      {0.5, vcl::ffGeneral, 1, 0, "0.5"},  // precision is at least 2
      {1.0L / 3, vcl::ffGeneral, 30, 0, "0.333333333333333333"},  // and at most 18
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vcl::FloatToStrF(c.value, c.format, c.precision, c.digits), AnsiString(c.want)) << c.want;
  }
}

TEST(FloatToStr, ValuesWithoutDigits) {
  const Extended inf = std::numeric_limits<Extended>::infinity();
  EXPECT_EQ(vcl::FloatToStr(inf), AnsiString("INF"));
  EXPECT_EQ(vcl::FloatToStr(-inf), AnsiString("-INF"));
  EXPECT_EQ(vcl::FloatToStr(std::numeric_limits<Extended>::quiet_NaN()), AnsiString("NAN"));
  EXPECT_EQ(vcl::Format("%.2f", -inf), AnsiString("-INF"));
  EXPECT_EQ(vcl::FormatFloat("0.00", inf), AnsiString("INF"));
  // Extended reaches beyond double: its own largest value prints in full.
  EXPECT_EQ(vcl::FloatToStr(std::numeric_limits<Extended>::max()), AnsiString("1.18973149535723E4932"));
}

TEST(FormatFloat, Pictures) {
  struct Case {
    const char* picture;
    Extended value;
    const char* want;
  };
  const Case cases[] = {
      {"00", 12345, "12345"},              // digits beyond the placeholders are all printed
      {"0'x'0", 12345, "1234x5"},          // literal between placeholders
      {"\"N=\"0.0", 2.25, "N=2.3"},        // quoted text, quotes dropped
      {"0.#0", 1.5, "1.50"},               // zeros to the last 0 stay
      {"##0.0##", 1.23456, "1.235"},
      {"0,000", 1234567, "1,234,567"},     // a comma anywhere asks for separators
      {"0.0.0", 1.25, "1.25"},             // a second point is ignored
      {"00.00E+0", 12345.678, "12.35E+3"},
      {"0.00E-00", 12345.678, "1.23E04"},  // E- prints only a negative sign
      {"0.00E-00", 0.00012345, "1.23E-04"},
      {"0.0E+00", 0, "0.0E+00"},
      {"0E", 5, "5E"},                     // E without a sign is literal
      {"0;;z", -5, "-5"},                  // empty negative section: the first, with '-'
      {"0;;z", 0, "z"},
      {";(0)", -5, "(5)"},
      {"E+", -1, "-E+"},                   // no placeholders: literal text only
      {"E+00", 1.5, "E+00"},               // the exponent's zeros are no placeholders either
      {"x E-00", -2, "-x E-00"},
      {"#", -0.4, "-"},
  };
  for (const Case& c : cases) EXPECT_EQ(vcl::FormatFloat(c.picture, c.value), AnsiString(c.want)) << c.picture;
  // Found by the text fuzz target: "E+" and a hundred zeros read past the digits.
  const std::string zeros = "E+" + std::string(100, '0');
  EXPECT_EQ(vcl::FormatFloat(AnsiString(zeros), 7), AnsiString(zeros));
}

TEST(StrToFloat, RejectsWithTheFrameworksMessage) {
  for (const char* text : {"abc", "1,5", "", "1e5x", "\t1", "1e99999"}) {
    try {
      vcl::StrToFloat(text);
      ADD_FAILURE() << text << " was read";
    } catch (const vcl::EConvertError& e) {
      EXPECT_EQ(e.Message, AnsiString("'") + text + "' is not a valid floating point value");
    }
  }
}

TEST(StrToFloat, ReadsTheWholeExtendedRange) {
  EXPECT_EQ(vcl::StrToFloat("1e400"), 1e400L);
  EXPECT_EQ(vcl::StrToFloat("-1.5e-4000"), -1.5e-4000L);
  EXPECT_EQ(vcl::StrToFloat("1e-99999"), 0);  // below the range: quietly 0
  Extended v = 7;
  EXPECT_FALSE(vcl::TryStrToFloat("1..2", v));
  EXPECT_EQ(v, 7) << "a failed read leaves the value";
  EXPECT_TRUE(vcl::TryStrToFloat("  2.5  ", v));
  EXPECT_EQ(v, 2.5);
}

TEST(StrToFloat, FollowsTheDecimalSeparatorSetting) {
  const vcl::TFormatSettings saved = vcl::FormatSettings;
  vcl::FormatSettings.DecimalSeparator = ',';
  EXPECT_EQ(vcl::StrToFloat("1,5"), 1.5);
  EXPECT_THROW(vcl::StrToFloat("1.5"), vcl::EConvertError);
  vcl::FormatSettings = saved;
  EXPECT_EQ(vcl::StrToFloat("1.5"), 1.5);
}

TEST(Trunc, Int64Limits) {
  EXPECT_EQ(vcl::Trunc(-9223372036854775808.0L), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(vcl::Trunc(9223372036854775807.5L), std::numeric_limits<std::int64_t>::max());
  EXPECT_THROW(vcl::Trunc(9223372036854775808.0L), vcl::EInvalidOp);
  EXPECT_THROW(vcl::Trunc(-9223372036854775809.0L), vcl::EInvalidOp);
  EXPECT_THROW(vcl::Trunc(std::numeric_limits<Extended>::infinity()), vcl::EInvalidOp);
}

TEST(IntToStr, BothWidths) {
  EXPECT_EQ(vcl::IntToStr(std::numeric_limits<int>::min()), AnsiString("-2147483648"));
  EXPECT_EQ(vcl::IntToStr(std::numeric_limits<std::int64_t>::min()), AnsiString("-9223372036854775808"));
  EXPECT_EQ(vcl::IntToStr(0), AnsiString("0"));
}

}  // namespace
