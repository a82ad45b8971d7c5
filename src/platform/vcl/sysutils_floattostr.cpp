// FloatToStrF and FloatToStr: a value as general, scientific, fixed or number text.
#include <algorithm>
#include <string>

#include "platform/vcl/sysutils.h"
#include "platform/vcl/sysutils_digits.h"

namespace vcl {
namespace {

using detail::DecimalDigits;

// "INF", "-INF" or "NAN" for the values that have no digits; empty for finite ones.
std::string Special(const DecimalDigits& d) {
  // NaN is tested first and prints without a sign, whatever its sign bit.
  if (d.kind == DecimalDigits::Kind::NaN) return "NAN";
  if (d.kind == DecimalDigits::Kind::Infinite) return d.negative ? "-INF" : "INF";
  return {};
}

// "E", the sign ("+" only when asked for) and at least minDigits exponent digits.
void AppendExponent(std::string& out, int exponent, bool plus, int minDigits) {
  out += 'E';
  if (exponent < 0) {
    out += '-';
  } else if (plus) {
    out += '+';
  }
  std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  // Pads only, never cuts: exponent 5 with minDigits 3 gives 005, while 1000 keeps its four
  // digits.
  if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
  out += digits;
}

std::string General(Extended value, int precision, int expDigits) {
  // 9999 decimals reach past the digits of even the smallest Extended, so precision alone limits
  // the rounding.
  const DecimalDigits d = detail::ToDecimal(value, precision, 9999);
  if (d.kind != DecimalDigits::Kind::Finite) return Special(d);
  if (d.IsZero()) return "0";
  const char sep = FormatSettings.DecimalSeparator;
  std::string out = d.negative ? "-" : "";
  // The exponent counts from 0.ddd, one more than in d.ddd form. 0.0001 is 0.1 x 10^-3 and stays
  // fixed, 0.00001 has exponent -4 and becomes 1E-5; with precision 15, 10^15 has exponent 16 and
  // becomes 1E15.
  if (d.exponent > precision || d.exponent < -3) {
    out += d.digits[0];
    if (d.count > 1) {
      out += sep;
      out.append(d.digits + 1, d.count - 1);
    }
    AppendExponent(out, d.exponent - 1, false, expDigits);
  } else if (d.exponent <= 0) {
    out += '0';
    out += sep;
    // Restores the zeros after the point: 0.00125 has digits 125 and exponent -2, giving "0." then
    // "00" then "125".
    out.append(-d.exponent, '0');
    out.append(d.digits, d.count);
  } else {
    // At supplies zeros beyond the stored digits, so 1500, held as 15 with exponent 4, prints in
    // full.
    for (int i = 0; i < d.exponent; ++i) out += d.At(i);
    if (d.count > d.exponent) {
      out += sep;
      out.append(d.digits + d.exponent, d.count - d.exponent);
    }
  }
  return out;
}

std::string Scientific(Extended value, int precision, int expDigits) {
  const DecimalDigits d = detail::ToDecimal(value, precision, 9999);
  if (d.kind != DecimalDigits::Kind::Finite) return Special(d);
  std::string out = d.negative && !d.IsZero() ? "-" : "";
  out += d.At(0);
  out += FormatSettings.DecimalSeparator;
  // Unlike General, keeps trailing zeros: 1.5 with precision 3 gives 1.50 before the exponent.
  for (int i = 1; i < precision; ++i) out += d.At(i);
  AppendExponent(out, d.IsZero() ? 0 : d.exponent - 1, true, expDigits);
  return out;
}

std::string Fixed(Extended value, int precision, int decimals, bool thousands) {
  const DecimalDigits d = detail::ToDecimal(value, precision, decimals);
  if (d.kind != DecimalDigits::Kind::Finite) return Special(d);
  // Tested after rounding. 123456 with precision 4 has exponent 6, so General prints 1.235E5
  // rather than padding unknown digits with zeros.
  if (d.exponent > precision) return General(value, precision, 0);
  // A result that is all zeros loses its sign.
  std::string out = d.negative && !d.IsZero() ? "-" : "";
  if (d.exponent <= 0) {
    out += '0';
  } else {
    for (int i = 0; i < d.exponent; ++i) {
      out += d.At(i);
      const int left = d.exponent - 1 - i;  // integer digits still to come
      // For 1234567 a separator follows the 1 (six digits left) and the 4 (three left); left > 0
      // prevents one after the last digit.
      if (thousands && left > 0 && left % 3 == 0) out += FormatSettings.ThousandSeparator;
    }
  }
  if (decimals > 0) {
    out += FormatSettings.DecimalSeparator;
    // A negative position reads as '0': 0.05 has digit 5 and exponent -1, so two decimals read
    // positions -1 and 0, giving 05.
    for (int i = 0; i < decimals; ++i) out += d.At(d.exponent + i);
  }
  return out;
}

}  // namespace

AnsiString FloatToStrF(Extended Value, TFloatFormat Format, int Precision, int Digits) {
  // Clamped here because the helpers also use precision directly, as a loop bound and in
  // comparisons with the exponent.
  const int precision = std::clamp(Precision, 2, detail::kMaxDigits);
  switch (Format) {
    case ffExponent:
      return AnsiString(Scientific(Value, precision, std::clamp(Digits, 0, 4)));
    case ffFixed:
      return AnsiString(Fixed(Value, precision, std::clamp(Digits, 0, detail::kMaxDigits), false));
    case ffNumber:
      return AnsiString(Fixed(Value, precision, std::clamp(Digits, 0, detail::kMaxDigits), true));
    case ffGeneral:
      break;
  }
  return AnsiString(General(Value, precision, std::clamp(Digits, 0, 4)));
}

AnsiString FloatToStr(Extended Value) { return FloatToStrF(Value, ffGeneral, 15, 0); }

}  // namespace vcl
