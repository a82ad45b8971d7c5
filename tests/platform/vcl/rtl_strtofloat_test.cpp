// Short number texts are read without the C library, into Extended and into double; the
// values must be the C library's correctly rounded ones, bit for bit, over millions of
// texts of every shape it takes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "platform/vcl/sysutils.h"
#include "support/sanitizer.h"

namespace vcl {
namespace {

constexpr int kCount = kelvra::test::kUnderSanitizer ? 100000 : 2000000;

bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

// A text of up to 22 digits with the point anywhere, an optional exponent and sign:
// mostly within the short form, some past it (20 digits and more, large exponents).
std::string RandomText(std::mt19937_64& rng) {
  std::string t;
  if (rng() % 4 == 0) t += rng() % 2 ? '-' : '+';
  const int digits = 1 + static_cast<int>(rng() % 22);
  const int point = static_cast<int>(rng() % (digits + 1));
  for (int i = 0; i < digits; ++i) {
    if (i == point && i > 0) t += '.';
    t += static_cast<char>('0' + rng() % 10);
  }
  if (rng() % 3 == 0) {
    t += rng() % 2 ? 'e' : 'E';
    if (rng() % 2) t += rng() % 2 ? '-' : '+';
    t += std::to_string(rng() % 40);
  }
  return t;
}

TEST(StrToFloatShortTexts, MatchTheCorrectlyRoundedValue) {
  std::mt19937_64 rng(1224);
  int mismatches = 0;
  for (int i = 0; i < kCount; ++i) {
    const std::string text = RandomText(rng);
    const Extended exact = std::strtold(text.c_str(), nullptr);  // the tests run in the C locale
    const Extended read = StrToFloat(AnsiString(text));
    if (!SameBits(read, exact) && ++mismatches <= 10) {
      ADD_FAILURE() << text << ": " << static_cast<double>(read) << " vs " << static_cast<double>(exact);
    }
    // And straight into a double (every fourth text: beyond the short form the exact
    // reader is slow).
    if (i % 4 != 0) continue;
    double readDouble = 0;
    const double exactDouble = std::strtod(text.c_str(), nullptr);
    if ((!TryStrToFloat(AnsiString(text), readDouble) || std::memcmp(&readDouble, &exactDouble, sizeof readDouble) != 0) &&
        ++mismatches <= 10) {
      ADD_FAILURE() << text << ": " << readDouble << " vs " << exactDouble << " (double)";
    }
  }
  EXPECT_EQ(mismatches, 0);
  // The edges of the short form and what lies just beyond it.
  for (const char* text : {"18446744073709551615", "9999999999999999999", "99999999999999999999", "1e27",
                           "1e28", "1e-27", "1e-28", "123456789.0123456789", "-0", "0.000", "  7.5e+3 ", "1e",
                           "000000000000000000000001"}) {
    EXPECT_TRUE(SameBits(StrToFloat(AnsiString(text)), std::strtold(text, nullptr))) << text;
    double d = 0;
    EXPECT_TRUE(TryStrToFloat(AnsiString(text), d) && d == std::strtod(text, nullptr)) << text;
  }
  EXPECT_TRUE(std::signbit(StrToFloat("-0")));
  EXPECT_THROW(StrToFloat("1.5x"), EConvertError) << "a text the fast path declines still fails as before";
}

}  // namespace
}  // namespace vcl
