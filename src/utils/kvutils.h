#pragma once
// KvUtils: small numeric helpers shared by the number fields, the ruler and the host:
// decimal-to-fraction conversion, a 2-D affine transform, a weighted vote counter, gcd,
// the version packer and a byte filler for 8-bit bitmaps. No global state.
#include <cstdint>
#include <vector>

#include "kelvraexport.h"
#include "platform/vcl/types.h"
#include "utils/extended.h"

namespace vcl {
class TBitmap;
}

namespace kelvra {

// One-byte enumerations used by the ruler and the host; the values are stored.
enum TUnit : std::uint8_t { uDot = 0, uInch = 1, uCm = 2 };
enum TCoordinateSystem : std::uint8_t { csTopLeft = 0, csBottomLeft = 1, csBottomRight = 2 };
enum eSign : std::uint8_t { plus = 0, minus = 1 };

// Decimal to improper fraction in lowest terms. After Value(x): Sign holds the sign of x,
// Numerator / Denominator its magnitude (whole part included), Denominator >= 1.
// Digits caps the number of decimal digits taken (0: only the overflow guards, which stop
// at nine digits); the digit after the last one taken rounds half up.
//
// Inputs the 32-bit numerator cannot hold: a NaN gives plus 0/1; a magnitude of 2^31 or
// more (infinities included) gives 2147483647/1 with the sign of x; a round-up that would
// pass 2147483647 leaves the numerator at 2147483647.
class KELVRA_API TFraction {
 public:
  explicit TFraction(std::int32_t digits) : Digits(digits) {}

  void Value(double x);
  // Appends decimal digits of remainder (expected in [0, 1)) to Numerator/Denominator
  // while the limits allow and returns the first digit not appended (10 when remainder
  // times 10 rounds up to 10). Any other remainder appends nothing and returns 0.
  std::int32_t Process(double remainder, std::int32_t depth);

  std::int32_t Digits;
  eSign Sign = plus;
  std::int32_t Numerator = 0;
  std::int32_t Denominator = 0;
};

// 2-D affine transform on row vectors: x' = x*M[0][0] + y*M[1][0] + M[2][0],
// y' = x*M[0][1] + y*M[1][1] + M[2][1]. Each step is post-multiplied, so steps act on a
// point in the order they were called. All arithmetic is in extended precision.
class KELVRA_API TTransfer {
 public:
  TTransfer() { init(); }

  void init();
  void scaling(Extended sx, Extended sy);
  void translation(Extended tx, Extended ty);
  void rotation(Extended angle);  // radians; (1, 0) turns towards (0, 1)
  void convert(Extended& x, Extended& y) const;
  void convert2(Extended x, Extended y, Extended& outX, Extended& outY) const;

  Extended Matrix[3][3];
};

struct TMaxValueData {
  std::int32_t Key;
  std::int32_t Total;
};
using PMaxValueData = TMaxValueData*;

// Weighted vote counter: Append adds amounts per key, Maximum returns the key with the
// strictly greatest total (the earliest among equals) and starts a new round. SetSize
// allocates the expected number of distinct keys; more keys grow the table. Totals
// saturate at the 32-bit limits instead of wrapping.
class KELVRA_API TMaxValue {
 public:
  void SetSize(std::int32_t n);  // fresh zero-filled table of n entries, Count 0
  void Append(std::int32_t key, std::int32_t amount);
  // On an empty round returns the key left in the first slot (0 right after SetSize, and
  // 0 when no table was ever allocated).
  std::int32_t Maximum();

  const TMaxValueData* Data() const { return data_.empty() ? nullptr : data_.data(); }
  std::int32_t Size() const { return static_cast<std::int32_t>(data_.size()); }
  std::int32_t Count() const { return count_; }

 private:
  std::vector<TMaxValueData> data_;
  std::int32_t count_ = 0;
};

// Greatest common divisor of |a| and |b|; gcd(a, 0) = |a|, gcd(0, 0) = 0. The one result
// a 32-bit integer cannot hold, 2^31 (from -2^31 with 0 or with itself), comes back as
// -2^31.
KELVRA_API std::int32_t gcd(std::int32_t a, std::int32_t b);

// Packs a version number: a in bits 0-7, b in bits 8-15, c in bits 16-31.
KELVRA_API std::uint32_t KelVersion(char a, char b, std::uint16_t c);

// Sets every byte of rect (half-open, corners in either order) in the bitmap's scan lines
// to value. x counts bytes of a row, so it addresses pixels only in 8-bit bitmaps. Rows
// outside the image and bytes beyond those holding a row's pixels are left alone, as is a
// null or empty bitmap.
KELVRA_API void FillRect(vcl::TBitmap* bitmap, const vcl::TRect& rect, std::uint8_t value);

}  // namespace kelvra
