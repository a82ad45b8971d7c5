// FormatFloat: a value through a picture of digit placeholders and literal text.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/sysutils.h"
#include "platform/vcl/sysutils_digits.h"

namespace vcl {
namespace {

using detail::DecimalDigits;

// What one section of the picture asks for.
struct Picture {
  std::string_view text;  // the section, quotes and all
  int intPlaces = 0;      // 0/# before the decimal point
  int intRequired = 0;    // integer places from the first 0 on: always printed
  int fracPlaces = 0;     // 0/# after the decimal point
  int fracRequired = 0;   // fraction places up to the last 0: always printed
  bool thousands = false;
  bool scientific = false;
};

bool IsExponentMark(std::string_view s, std::size_t i) {
  return (s[i] == 'E' || s[i] == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-');
}

// Index just past a quoted literal that opens at i.
std::size_t SkipQuoted(std::string_view s, std::size_t i) {
  const std::size_t close = s.find(s[i], i + 1);
  return close == std::string_view::npos ? s.size() : close + 1;
}

// The picture's sections, split at ";" outside quotes.
std::vector<std::string_view> Sections(std::string_view format) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < format.size();) {
    if (format[i] == '"' || format[i] == '\'') {
      i = SkipQuoted(format, i);
    } else if (format[i] == ';') {
      out.push_back(format.substr(start, i - start));
      start = ++i;
    } else {
      ++i;
    }
  }
  out.push_back(format.substr(start));
  return out;
}

Picture Scan(std::string_view s) {
  Picture p;
  p.text = s;
  bool afterPoint = false;
  int firstIntZero = -1;
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == '"' || c == '\'') {
      i = SkipQuoted(s, i);
      continue;
    }
    if (IsExponentMark(s, i)) {
      // The exponent's own 0s are not digit places of the mantissa.
      p.scientific = true;
      i += 2;
      while (i < s.size() && s[i] == '0') ++i;
      continue;
    }
    if (c == '0' || c == '#') {
      if (afterPoint) {
        ++p.fracPlaces;
        if (c == '0') p.fracRequired = p.fracPlaces;
      } else {
        if (c == '0' && firstIntZero < 0) firstIntZero = p.intPlaces;
        ++p.intPlaces;
      }
    } else if (c == '.') {
      afterPoint = true;
    } else if (c == ',') {
      p.thousands = true;
    }
    ++i;
  }
  if (firstIntZero >= 0) p.intRequired = p.intPlaces - firstIntZero;
  return p;
}

// The digits to print: integer digits (at least intRequired) and fraction digits (between
// fracRequired and fracPlaces, trailing optional zeros dropped), and the exponent to print
// in scientific form.
struct Parts {
  std::string integer;
  std::string fraction;
  int exponent = 0;
};

Parts Split(const DecimalDigits& d, const Picture& p) {
  Parts out;
  // Position of the decimal point among the digits.
  const int point = p.scientific ? p.intPlaces : d.exponent;
  if (p.scientific && !d.IsZero()) out.exponent = d.exponent - p.intPlaces;
  for (int i = 0; i < point; ++i) out.integer += d.At(i);
  if (static_cast<int>(out.integer.size()) < p.intRequired) {
    out.integer.insert(0, p.intRequired - out.integer.size(), '0');
  }
  for (int i = 0; i < p.fracPlaces; ++i) out.fraction += d.At(point + i);
  while (static_cast<int>(out.fraction.size()) > p.fracRequired && out.fraction.back() == '0') {
    out.fraction.pop_back();
  }
  return out;
}

// Walks the picture, putting digits at its placeholders and copying its literals. A
// picture without placeholders is all literal, "E+" included.
std::string Render(const Picture& p, const Parts& parts, bool minus) {
  const bool literal = p.intPlaces + p.fracPlaces == 0;
  std::string out = minus ? "-" : "";
  const int intLen = static_cast<int>(parts.integer.size());
  int intSeen = 0;   // integer placeholders passed
  int fracSeen = 0;  // fraction placeholders passed
  bool afterPoint = false;

  // The integer digit at place `place` (1 = just left of the point), with its separator.
  auto putInteger = [&](int place) {
    out += parts.integer[intLen - place];
    if (p.thousands && place > 1 && (place - 1) % 3 == 0) out += FormatSettings.ThousandSeparator;
  };
  auto putAllIntegers = [&] {
    for (int place = intLen; place >= 1; --place) putInteger(place);
  };

  const std::string_view s = p.text;
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == '"' || c == '\'') {
      // Quoted text is copied without its quotes; an unclosed quote runs to the end.
      const std::size_t close = std::min(s.find(c, i + 1), s.size());
      out.append(s.substr(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    if (!literal && IsExponentMark(s, i)) {
      const bool plus = s[i + 1] == '+';
      std::size_t j = i + 2;
      while (j < s.size() && s[j] == '0') ++j;
      const int minDigits = static_cast<int>(std::min<std::size_t>(j - i - 2, 4));
      out += c;
      if (parts.exponent < 0) {
        out += '-';
      } else if (plus) {
        out += '+';
      }
      std::string e = std::to_string(parts.exponent < 0 ? -parts.exponent : parts.exponent);
      if (static_cast<int>(e.size()) < minDigits) out.append(minDigits - e.size(), '0');
      out += e;
      i = j;
      continue;
    }
    if ((c == '0' || c == '#') && literal) {
      out += c;  // the zeros after "E+" of a picture without placeholders
    } else if ((c == '0' || c == '#') && !afterPoint) {
      const int place = p.intPlaces - intSeen;  // this placeholder's place left of the point
      ++intSeen;
      if (place == p.intPlaces) {
        // The first placeholder also takes every digit beyond the picture's places.
        for (int q = intLen; q >= place && q >= 1; --q) putInteger(q);
      } else if (place <= intLen) {
        putInteger(place);
      }
    } else if (c == '0' || c == '#') {
      if (fracSeen < static_cast<int>(parts.fraction.size())) out += parts.fraction[fracSeen];
      ++fracSeen;
    } else if (c == '.') {
      if (!afterPoint) {
        if (p.intPlaces == 0) putAllIntegers();
        if (!parts.fraction.empty()) out += FormatSettings.DecimalSeparator;
      }
      afterPoint = true;
    } else if (c != ',') {
      out += c;
    }
    ++i;
  }
  return out;
}

}  // namespace

AnsiString FormatFloat(const AnsiString& Format, Extended Value) {
  const std::vector<std::string_view> sections = Sections(Format.view());
  // The section by the value's sign; an empty or missing one falls back to the first.
  std::string_view section = sections[0];
  bool minus = Value < 0;
  if (Value < 0 && sections.size() > 1 && !sections[1].empty()) {
    section = sections[1];
    minus = false;
  } else if (Value == 0 && sections.size() > 2 && !sections[2].empty()) {
    section = sections[2];
  }
  const Picture p = Scan(section);
  if (section.empty() || !std::isfinite(Value)) return FloatToStrF(Value, ffGeneral, 15, 0);

  const int places = p.intPlaces + p.fracPlaces;
  if (places == 0) return AnsiString(Render(p, Parts{}, minus));
  const DecimalDigits d = p.scientific ? detail::ToDecimal(Value, places, 9999)
                                       : detail::ToDecimal(Value, detail::kMaxDigits, p.fracPlaces);
  if (!p.scientific && d.exponent > detail::kMaxDigits) return FloatToStrF(Value, ffGeneral, 15, 0);
  return AnsiString(Render(p, Split(d, p), minus));
}

}  // namespace vcl
