// StrToFloat and TryStrToFloat: decimal text, in the current settings, to Extended.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vcl/sysutils.h"
#include "platform/vcl/sysutils_readdecimal.h"

namespace vcl {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Checks s against the accepted form and, when it fits, rewrites it as C text
// ([-]digits[.digits][e[-]digits]) for the exact reader.
bool ToCText(std::string_view s, char decimalSeparator, std::string& c) {
  std::size_t i = 0;
  std::size_t end = s.size();
  while (i < end && s[i] == ' ') ++i;
  while (end > i && s[end - 1] == ' ') --end;
  if (i < end && (s[i] == '+' || s[i] == '-')) c += s[i++];
  bool mantissa = false;
  while (i < end && IsDigit(s[i])) {
    c += s[i++];
    mantissa = true;
  }
  if (i < end && s[i] == decimalSeparator) {
    c += '.';
    ++i;
    while (i < end && IsDigit(s[i])) {
      c += s[i++];
      mantissa = true;
    }
  }
  if (!mantissa) return false;
  if (i < end && (s[i] == 'e' || s[i] == 'E')) {
    // The exponent's sign and digits are both optional: "1e" and "1e+" read as 1.
    ++i;
    std::string exponent = "e";
    if (i < end && (s[i] == '+' || s[i] == '-')) exponent += s[i++];
    bool digits = false;
    while (i < end && IsDigit(s[i])) {
      exponent += s[i++];
      digits = true;
    }
    if (digits) c += exponent;
  }
  return i == end;
}

// Powers of ten that an Extended holds exactly (5^27 < 2^64).
constexpr int kExactPowers = 27;
const Extended kPowersOfTen[kExactPowers + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
    1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// The short texts numbers are typed as: at most 19 significant digits (an integer below
// 2^64) and a power of ten below 1000 either way. False, reading nothing, for any other
// text (the exact reader then decides, errors included).
struct ShortText {
  bool negative = false;
  std::uint64_t mantissa = 0;
  int scale = 0;  // power of ten of the mantissa's last digit
};

bool ParseShortText(std::string_view s, char decimalSeparator, ShortText& t) {
  std::size_t i = 0;
  std::size_t end = s.size();
  while (i < end && s[i] == ' ') ++i;
  while (end > i && s[end - 1] == ' ') --end;
  if (i < end && (s[i] == '+' || s[i] == '-')) t.negative = s[i++] == '-';
  int digits = 0;  // significant digits taken into the mantissa
  bool any = false;
  auto take = [&](char c) {
    any = true;
    if (t.mantissa == 0 && c == '0') return;  // leading zeros carry nothing
    t.mantissa = t.mantissa * 10 + static_cast<unsigned>(c - '0');
    ++digits;
  };
  while (i < end && IsDigit(s[i])) take(s[i++]);
  if (i < end && s[i] == decimalSeparator) {
    ++i;
    while (i < end && IsDigit(s[i])) {
      take(s[i++]);
      --t.scale;
    }
  }
  if (!any || digits > 19) return false;
  if (i < end && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool minus = false;
    if (i < end && (s[i] == '+' || s[i] == '-')) minus = s[i++] == '-';
    int exponent = 0;
    while (i < end && IsDigit(s[i])) {
      if (exponent > 1000) return false;
      exponent = exponent * 10 + (s[i++] - '0');
    }
    t.scale += minus ? -exponent : exponent;
  }
  return i == end;
}

// A short text whose power of ten an Extended holds exactly (10^0..10^27): the mantissa
// is exact too, and one multiplication or division of two exact values rounds once, to
// nearest, so the result is the correctly rounded value the exact reader gives.
bool ReadShortText(std::string_view s, char decimalSeparator, Extended& value) {
  ShortText t;
  if (!ParseShortText(s, decimalSeparator, t) || t.scale < -kExactPowers || t.scale > kExactPowers) return false;
  Extended v = static_cast<Extended>(t.mantissa);
  v = t.scale < 0 ? v / kPowersOfTen[-t.scale] : v * kPowersOfTen[t.scale];
  value = t.negative ? -v : v;
  return true;
}

// A short text read straight into a double, in integers (a double computed through
// Extended could round twice).
bool ReadShortText(std::string_view s, char decimalSeparator, double& value) {
  ShortText t;
  return ParseShortText(s, decimalSeparator, t) && detail::ReadShortDecimal(t.negative, t.mantissa, t.scale, value);
}

}  // namespace

bool TryStrToFloat(const AnsiString& S, Extended& Value) {
  if (ReadShortText(S.view(), FormatSettings.DecimalSeparator, Value)) return true;
  std::string c;
  if (!ToCText(S.view(), FormatSettings.DecimalSeparator, c)) return false;
  // Beyond Extended's range is an error; below it, the value quietly becomes 0 (or a
  // denormal), as the FPU gives it.
  return detail::ReadDecimal(c, Value);
}

bool TryStrToFloat(const AnsiString& S, double& Value) {
  if (ReadShortText(S.view(), FormatSettings.DecimalSeparator, Value)) return true;
  std::string c;
  if (!ToCText(S.view(), FormatSettings.DecimalSeparator, c)) return false;
  // Straight into a double: going through Extended first could round twice.
  return detail::ReadDecimal(c, Value);
}

Extended StrToFloat(const AnsiString& S) {
  Extended v = 0;
  if (!TryStrToFloat(S, v)) throw EConvertError(Format("'%s' is not a valid floating point value", S));
  return v;
}

}  // namespace vcl
