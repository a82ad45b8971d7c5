// StrToFloat and TryStrToFloat: decimal text, in the current settings, to Extended.
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <new>
#include <string>
#include <string_view>

#include "platform/vcl/sysutils.h"

namespace vcl {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The "C" locale, for the C library's number readers whatever locale the process runs in.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (!c) throw std::bad_alloc();  // the "C" locale always exists: only memory can lack
  return c;
}

// Checks s against the accepted form and, when it fits, rewrites it as C text
// ([-]digits[.digits][e[-]digits]) for the C library to convert exactly.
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

}  // namespace

bool TryStrToFloat(const AnsiString& S, Extended& Value) {
  std::string c;
  if (!ToCText(S.view(), FormatSettings.DecimalSeparator, c)) return false;
  const Extended v = strtold_l(c.c_str(), nullptr, CLocale());
  // Beyond Extended's range is an error; below it, the value quietly becomes 0 (or a
  // denormal), as the FPU gives it.
  if (std::isinf(v)) return false;
  Value = v;
  return true;
}

bool TryStrToFloat(const AnsiString& S, double& Value) {
  std::string c;
  if (!ToCText(S.view(), FormatSettings.DecimalSeparator, c)) return false;
  // Read straight into a double: going through Extended first could round twice.
  const double v = strtod_l(c.c_str(), nullptr, CLocale());
  if (std::isinf(v)) return false;
  Value = v;
  return true;
}

Extended StrToFloat(const AnsiString& S) {
  Extended v = 0;
  if (!TryStrToFloat(S, v)) throw EConvertError(Format("'%s' is not a valid floating point value", S));
  return v;
}

}  // namespace vcl
