// Format: directives %[index:][-][width][.precision]type over an argument list.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/vcl/sysutils.h"

namespace vcl {
namespace {

// One directive of the format text, as parsed.
struct Directive {
  bool left = false;   // "-": pad on the right
  // Stays 0 when the directive names no width, which makes Pad add nothing.
  int width = 0;
  int precision = -1;  // -1: none given
  char type = 0;       // lower case
};

// Makes one left-to-right pass over the text. Parse and Convert share two cursors, pos_ in the
// text and next_ in the arguments, so the order of calls decides which argument each directive
// gets.
class Formatter {
 public:
  Formatter(const AnsiString& fmt, std::span<const TVarRec> args) : fmt_(fmt), args_(args) {}

  // Good for one call per object, since it moves out_ into the result and leaves the cursors at
  // their ends.
  AnsiString Run() {
    const std::string_view s = fmt_.view();
    for (pos_ = 0; pos_ < s.size();) {
      const char c = s[pos_++];
      if (c != '%') {
        out_ += c;
      } else if (pos_ < s.size() && s[pos_] == '%') {
        // A lone '%' at the very end of the text doesn't match here; it goes to Parse, which
        // rejects it.
        out_ += '%';
        ++pos_;
      } else {
        // Parse finishes before Convert takes the value, so "*" arguments come first: "%*.*f"
        // takes width, precision, then the number.
        Convert(Parse());
      }
    }
    return AnsiString(std::move(out_));
  }

 private:
  // The message goes through Format too; its fixed text has one %s for one string, so the nested
  // run doesn't end up here again.
  [[noreturn]] void Invalid() const {
    throw EConvertError(Format("Format '%s' invalid or incompatible with argument", fmt_));
  }

  // The bound is tested here, when an argument is taken, so an index past the end passes Parse and
  // fails only now.
  const TVarRec& Next() {
    if (next_ >= args_.size()) {
      throw EConvertError(Format("No argument for format '%s'", fmt_));
    }
    return args_[next_++];
  }

  bool At(char c) const { return pos_ < fmt_.view().size() && fmt_.view()[pos_] == c; }

  // Digits, or "*" for the next argument (which must be an integer); none when neither.
  std::optional<int> Number() {
    const std::string_view s = fmt_.view();
    if (At('*')) {
      ++pos_;
      const TVarRec& a = Next();
      // An Int64 argument is refused as well, even if its value would fit.
      if (a.kind() != TVarRec::Kind::Integer) Invalid();
      return static_cast<int>(a.integer());
    }
    // Leaves pos_ alone when no digit follows, so Parse can tell an absent number from a 0.
    if (pos_ >= s.size() || s[pos_] < '0' || s[pos_] > '9') return std::nullopt;
    long long n = 0;
    while (pos_ < s.size() && s[pos_] >= '0' && s[pos_] <= '9') {
      // Clamping at each step keeps n * 10 far inside long long, however many digits follow.
      n = std::min<long long>(n * 10 + (s[pos_++] - '0'), INT_MAX);
    }
    return static_cast<int>(n);
  }

  // A leading number is an index or a width, and only the next character tells. For "%1:-8.3f", 1
  // is followed by ':' and moves next_, then '-' sets left, 8 becomes the width and 3 the
  // precision.
  Directive Parse() {
    Directive d;
    std::optional<int> n = Number();
    if (n && At(':')) {
      next_ = static_cast<std::size_t>(std::max(*n, 0));  // later directives go on from here
      ++pos_;
      n.reset();
    }
    // Looked for only while no width has been read; in "%8-d" the '-' becomes the type and Convert
    // rejects it.
    if (!n && At('-')) {
      d.left = true;
      ++pos_;
    }
    if (!n) n = Number();
    // Only "*" can give a negative number; it counts as 0 and does not switch to left alignment.
    d.width = n ? std::max(*n, 0) : 0;
    if (At('.')) {
      ++pos_;
      // A bare "." means precision 0, not "none given", so "%.f" doesn't get the default two
      // decimals.
      d.precision = std::max(Number().value_or(0), 0);
    }
    const std::string_view s = fmt_.view();
    if (pos_ >= s.size()) Invalid();
    const char t = s[pos_++];
    d.type = t >= 'A' && t <= 'Z' ? static_cast<char>(t - 'A' + 'a') : t;
    return d;
  }

  void Convert(const Directive& d) {
    switch (d.type) {
      case 'd':
      case 'u':
      case 'x':
        Pad(d, Integer(d, Next()));
        return;
      case 's':
        Pad(d, Text(d, Next()));
        return;
      case 'f':
      case 'n':
      case 'e':
      case 'g':
        Pad(d, Real(d, Next()));
        return;
      default:
        Invalid();
    }
  }

  std::string Integer(const Directive& d, const TVarRec& a) const {
    const bool is64 = a.kind() == TVarRec::Kind::Int64;
    if (!is64 && a.kind() != TVarRec::Kind::Integer) Invalid();
    const std::int64_t v = a.integer();
    // %u and %x show the bits of the argument's own width.
    const std::uint64_t bits = is64 ? static_cast<std::uint64_t>(v) : static_cast<std::uint32_t>(v);
    std::string digits;
    bool minus = false;
    if (d.type == 'x') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      std::uint64_t u = bits;
      // Runs at least once, so zero prints as "0".
      do {
        digits.insert(digits.begin(), kHex[u & 15]);
        u >>= 4;
      } while (u != 0);
    } else if (d.type == 'u') {
      digits = std::to_string(bits);
    } else {
      minus = v < 0;
      // Negating in unsigned arithmetic also gives the right magnitude for the lowest Int64, which
      // has no positive counterpart.
      digits = std::to_string(minus ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v));
    }
    // Precision is a minimum digit count here. Zeros go in before the sign is attached, so "%.5d"
    // of -42 gives "-00042".
    if (static_cast<int>(digits.size()) < d.precision) digits.insert(0, d.precision - digits.size(), '0');
    return minus ? "-" + digits : digits;
  }

  std::string Text(const Directive& d, const TVarRec& a) const {
    std::string text;
    switch (a.kind()) {
      case TVarRec::Kind::Ansi:
        text = a.text();
        break;
      case TVarRec::Kind::Wide:
        text = AnsiString(a.wide()).str();
        break;
      case TVarRec::Kind::Char:
        text = std::string(1, static_cast<char>(a.integer()));
        break;
      default:
        Invalid();
    }
    // For text, precision is a maximum length, counted after a wide string has been converted.
    if (d.precision >= 0 && static_cast<int>(text.size()) > d.precision) text.resize(d.precision);
    return text;
  }

  // Integer arguments are not converted: "%f" with an Integer raises the error.
  std::string Real(const Directive& d, const TVarRec& a) const {
    if (a.kind() != TVarRec::Kind::Extended) Invalid();
    const Extended v = a.real();
    switch (d.type) {
      case 'f':
        return FloatToStrF(v, ffFixed, 18, d.precision < 0 ? 2 : d.precision).str();
      case 'n':
        return FloatToStrF(v, ffNumber, 18, d.precision < 0 ? 2 : d.precision).str();
      case 'e':
        return FloatToStrF(v, ffExponent, d.precision < 0 ? 15 : d.precision, 3).str();
      default:  // 'g'
        return FloatToStrF(v, ffGeneral, d.precision < 0 ? 15 : d.precision, 0).str();
    }
  }

  void Pad(const Directive& d, const std::string& text) {
    // Text longer than the width is kept whole; 42 under "%6d" gets four spaces.
    const std::size_t fill = static_cast<int>(text.size()) < d.width ? d.width - text.size() : 0;
    if (!d.left) out_.append(fill, ' ');
    out_ += text;
    if (d.left) out_.append(fill, ' ');
  }

  // Held by reference, so the caller's text must outlive this object.
  const AnsiString& fmt_;
  std::span<const TVarRec> args_;
  std::size_t pos_ = 0;
  std::size_t next_ = 0;  // the next argument
  std::string out_;
};

}  // namespace

// The temporary Formatter ends with this expression, while Fmt and Args are still alive.
AnsiString Format(const AnsiString& Fmt, std::span<const TVarRec> Args) { return Formatter(Fmt, Args).Run(); }

}  // namespace vcl
