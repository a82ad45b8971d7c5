#pragma once
// The framework's run-time library routines that the library uses: exceptions, the
// process's number-format settings, Format, and conversions between numbers and text.
//
// Numbers come out exactly as the framework printed them, because stored files and
// formula results depend on the text: a value's digits are its exact binary value rounded
// to 18 significant digits (ties to even), then rounded half away from zero to the digits
// asked for. docs/rtl.md lists the rules and where they were mended.
#include <cstdint>
#include <exception>
#include <span>
#include <string_view>
#include <type_traits>

#include "kelvraexport.h"
#include "platform/vcl/astring.h"

namespace vcl {

// The framework's 80-bit floating-point type.
using Extended = long double;

// ---- Exceptions -------------------------------------------------------------------------

class KELVRA_API Exception : public std::exception {
 public:
  explicit Exception(const AnsiString& Msg) : Message(Msg) {}
  const char* what() const noexcept override;  // Message

  AnsiString Message;
};

// A text that is no number, or a Format directive that does not fit its argument.
class KELVRA_API EConvertError : public Exception {
 public:
  using Exception::Exception;
};

class KELVRA_API EMathError : public Exception {
 public:
  using Exception::Exception;
};

// An invalid floating-point operation, such as truncating a value outside Int64.
class KELVRA_API EInvalidOp : public EMathError {
 public:
  using EMathError::EMathError;
};

// ---- Settings ---------------------------------------------------------------------------

// The process's number-format settings. Every routine below reads them when it runs;
// like the framework's, they are one unguarded process-wide value.
struct TFormatSettings {
  char DecimalSeparator = '.';
  char ThousandSeparator = ',';
};
extern KELVRA_API TFormatSettings FormatSettings;

// ---- Format -----------------------------------------------------------------------------

// One argument of Format, as an element of the framework's "array of const": a 32-bit or
// 64-bit integer, a floating-point value, a character or a string. It only points at a
// string argument, so it lives no longer than the call it is built for. bool (and so any
// pointer other than const char*) is refused at compile time.
class KELVRA_API TVarRec {
 public:
  enum class Kind : unsigned char { Integer, Int64, Extended, Char, Ansi, Wide };

  TVarRec(int v) : kind_(Kind::Integer), integer_(v) {}
  TVarRec(long v) : kind_(Kind::Int64), integer_(v) {}
  TVarRec(long long v) : kind_(Kind::Int64), integer_(v) {}
  TVarRec(unsigned v) : kind_(Kind::Int64), integer_(v) {}
  TVarRec(unsigned long v) : kind_(Kind::Int64), integer_(static_cast<std::int64_t>(v)) {}
  TVarRec(unsigned long long v) : kind_(Kind::Int64), integer_(static_cast<std::int64_t>(v)) {}
  TVarRec(double v) : kind_(Kind::Extended), real_(v) {}
  TVarRec(long double v) : kind_(Kind::Extended), real_(v) {}
  TVarRec(char v) : kind_(Kind::Char), integer_(static_cast<unsigned char>(v)) {}
  TVarRec(const char* v) : kind_(Kind::Ansi), text_(v ? v : "") {}
  TVarRec(std::string_view v) : kind_(Kind::Ansi), text_(v) {}
  TVarRec(const AnsiString& v) : kind_(Kind::Ansi), text_(v.view()) {}
  TVarRec(const WideString& v) : kind_(Kind::Wide), wide_(&v) {}
  TVarRec(bool) = delete;

  Kind kind() const { return kind_; }
  std::int64_t integer() const { return integer_; }  // Integer, Int64, Char
  Extended real() const { return real_; }             // Extended
  std::string_view text() const { return text_; }     // Ansi
  const WideString& wide() const { return *wide_; }   // Wide

 private:
  Kind kind_;
  std::int64_t integer_ = 0;
  Extended real_ = 0;
  std::string_view text_;
  const WideString* wide_ = nullptr;
};

// Formats Args by the directives in Fmt: %[index:][-][width][.precision]type, where width
// and precision may be * (taken from the next integer argument) and type is
//   d  decimal integer; precision = minimum digits, zero-padded after the sign
//   u  the integer's bits as unsigned; x  the same in upper-case hexadecimal
//   s  string or character; precision = maximum characters
//   f  fixed, precision decimals (default 2); n  the same with thousands separators
//   e  scientific, precision significant digits (default 15), exponent E+ddd
//   g  general, the shortest of fixed and scientific with precision digits (default 15)
// and %% is "%". width pads with blanks on the left (on the right after "-"). An
// unknown directive, an argument of the wrong kind or a missing argument raises
// EConvertError. (The framework's %m and %p are not provided.)
KELVRA_API AnsiString Format(const AnsiString& Fmt, std::span<const TVarRec> Args);

template <class... Args>
  requires(std::is_constructible_v<TVarRec, const Args&> && ...)
AnsiString Format(const AnsiString& Fmt, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return Format(Fmt, std::span<const TVarRec>());
  } else {
    const TVarRec list[] = {TVarRec(args)...};
    return Format(Fmt, std::span<const TVarRec>(list));
  }
}

// ---- Numbers to text --------------------------------------------------------------------

KELVRA_API AnsiString IntToStr(int Value);
KELVRA_API AnsiString IntToStr(std::int64_t Value);

enum TFloatFormat : unsigned char { ffGeneral, ffExponent, ffFixed, ffNumber };

// Value as text in Format:
//   ffGeneral   Precision significant digits, trailing zeros dropped; scientific form
//               (1.5E-7, 1E15) when the value has more integer digits than Precision or is
//               below 0.0001; Digits = minimum exponent digits (0 to 4)
//   ffExponent  d.ddd...E+ddd with Precision digits; Digits = minimum exponent digits
//   ffFixed     Digits decimals (0 to 18); the general form when the value has more
//               integer digits than Precision
//   ffNumber    as ffFixed, with thousands separators
// Precision is taken between 2 and 18. Infinities and NaN print as INF, -INF and NAN.
KELVRA_API AnsiString FloatToStrF(Extended Value, TFloatFormat Format, int Precision, int Digits);

// FloatToStrF(Value, ffGeneral, 15, 0).
KELVRA_API AnsiString FloatToStr(Extended Value);

// Value through a picture such as "0", "0.00", "#,##0.00", "0.00E+00" or
// "0.00;(0.00);zero" (sections for positive, negative and zero values):
//   0 digit, # optional digit, . decimal point (the first one), , thousands separators,
//   E+ E- e+ e- scientific form with up to four 0s for the exponent digits,
//   "..." and '...' literal text; any other character is copied.
// Halves round away from zero on the value's 18 significant digits. A value with more
// than 18 integer digits, or an empty picture, gives the ffGeneral form with 15 digits.
KELVRA_API AnsiString FormatFloat(const AnsiString& Format, Extended Value);

// ---- Text to numbers --------------------------------------------------------------------

// Reads [blanks][+|-]digits[.digits][(E|e)[+|-][digits]][blanks], "." being
// FormatSettings.DecimalSeparator; at least one mantissa digit is needed and thousands
// separators are not allowed. Raises EConvertError "'S' is not a valid floating point
// value" otherwise, and for a value beyond the range of Extended.
KELVRA_API Extended StrToFloat(const AnsiString& S);
// As StrToFloat, reporting failure by the result; Value is unchanged then.
KELVRA_API bool TryStrToFloat(const AnsiString& S, Extended& Value);
// The same text correctly rounded to the nearest double; false also for a value beyond
// the range of double.
KELVRA_API bool TryStrToFloat(const AnsiString& S, double& Value);

// X with its fraction cut off (toward zero). Raises EInvalidOp for NaN and for values
// outside Int64.
KELVRA_API std::int64_t Trunc(Extended X);

}  // namespace vcl
