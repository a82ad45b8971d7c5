// The exact decimal reader. The text's digits form an integer N and its point and exponent
// a power of ten, value = N x 10^E. With E >= 0 the integer N x 10^E is rounded to the
// format's mantissa; with E < 0 the quotient (N x 2^s) / 10^-E is taken to a few bits more
// than the mantissa, its remainder kept as a sticky bit, and rounded the same way.
#include "platform/vcl/sysutils_readdecimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace vcl::detail {
namespace {

// An unsigned integer of any size, in 32-bit limbs, least significant first, no leading
// zero limbs.
class BigUint {
 public:
  bool IsZero() const { return limbs_.empty(); }

  void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t v = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(v);
      carry = v >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }

  void MultiplyByPowerOfTen(std::int64_t n) {
    for (; n >= 9; n -= 9) MultiplyAdd(1000000000u, 0);
    std::uint32_t rest = 1;
    for (; n > 0; --n) rest *= 10;
    if (rest != 1) MultiplyAdd(rest, 0);
  }

  void ShiftLeft(std::int64_t bits) {
    if (IsZero() || bits == 0) return;
    const auto whole = static_cast<std::size_t>(bits / 32);
    const int part = static_cast<int>(bits % 32);
    if (part != 0) {
      std::uint32_t carry = 0;
      for (std::uint32_t& limb : limbs_) {
        const std::uint32_t next = limb >> (32 - part);
        limb = (limb << part) | carry;
        carry = next;
      }
      if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole, 0u);
  }

  void ShiftRightOne() {
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      limbs_[i] >>= 1;
      if (i + 1 < limbs_.size()) limbs_[i] |= limbs_[i + 1] << 31;
    }
    Trim();
  }

  // this -= other, which must not be larger.
  void Subtract(const BigUint& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t v = std::int64_t{limbs_[i]} - borrow - (i < other.limbs_.size() ? std::int64_t{other.limbs_[i]} : 0);
      borrow = v < 0 ? 1 : 0;
      limbs_[i] = static_cast<std::uint32_t>(v + (borrow << 32));
    }
    Trim();
  }

  friend int Compare(const BigUint& a, const BigUint& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

  std::int64_t BitLength() const {
    if (IsZero()) return 0;
    return 32 * static_cast<std::int64_t>(limbs_.size() - 1) + (32 - std::countl_zero(limbs_.back()));
  }
  bool Bit(std::int64_t i) const {
    if (i < 0 || i >= BitLength()) return false;
    return (limbs_[static_cast<std::size_t>(i / 32)] >> (i % 32)) & 1u;
  }
  // Whether any bit below position i is set.
  bool AnyBelow(std::int64_t i) const {
    if (i <= 0) return false;
    i = std::min(i, BitLength());
    const auto whole = static_cast<std::size_t>(i / 32);
    for (std::size_t k = 0; k < whole; ++k) {
      if (limbs_[k] != 0) return true;
    }
    const int part = static_cast<int>(i % 32);
    return part != 0 && (limbs_[whole] & ((1u << part) - 1)) != 0;
  }
  // The bits from position `from` up, at most 64 of them.
  std::uint64_t BitsFrom(std::int64_t from) const {
    std::uint64_t v = 0;
    for (int k = 63; k >= 0; --k) v = (v << 1) | (Bit(from + k) ? 1u : 0u);
    return v;
  }

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;
};

// Significant digits beyond this many are folded into a sticky bit. Every value halfway
// between two neighbouring 80-bit (or 64-bit) values is m x 2^e with m below 2^66 and
// e >= -16446, which has fewer significant decimal digits than this, so no halfway point
// lies strictly inside the truncated interval and the rounding decision is unchanged.
constexpr std::size_t kMaxDigits = 12000;

// Decimal magnitudes beyond which every 80-bit result is infinite or zero; narrower
// formats are decided by the rounding below.
constexpr std::int64_t kOverflowMagnitude = 4934;    // value >= 10^4933 > the largest
constexpr std::int64_t kUnderflowMagnitude = -4952;  // value < 10^-4952 < a denormal's half

struct Parsed {
  bool negative = false;
  std::string_view digits;  // significant: no leading or trailing zeros; empty for 0
  std::int64_t exponent = 0;
  bool sticky = false;  // nonzero digits were dropped past kMaxDigits
  std::string digitBuffer;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool Parse(std::string_view s, Parsed& p) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) p.negative = s[i++] == '-';
  bool any = false;
  std::int64_t pointShift = 0;
  for (; i < s.size() && IsDigit(s[i]); ++i) {
    any = true;
    if (!p.digitBuffer.empty() || s[i] != '0') p.digitBuffer += s[i];
  }
  if (i < s.size() && s[i] == '.') {
    for (++i; i < s.size() && IsDigit(s[i]); ++i) {
      any = true;
      --pointShift;
      if (!p.digitBuffer.empty() || s[i] != '0') p.digitBuffer += s[i];
    }
  }
  if (!any) return false;
  std::int64_t exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool minus = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) minus = s[i++] == '-';
    bool digits = false;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
      digits = true;
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (s[i] - '0');  // far past any range
    }
    if (!digits) return false;
    if (minus) exponent = -exponent;
  }
  if (i != s.size()) return false;
  // The digits kept count from the first significant one; those after the point moved
  // the exponent.
  std::string& d = p.digitBuffer;
  std::int64_t e = exponent + pointShift;
  // Leading zeros after the point were skipped but still moved pointShift: correct, as
  // value = digits x 10^(exponent + pointShift) with digits read from the first nonzero.
  while (!d.empty() && d.back() == '0') {
    d.pop_back();
    ++e;
  }
  if (d.size() > kMaxDigits) {
    e += static_cast<std::int64_t>(d.size() - kMaxDigits);
    d.resize(kMaxDigits);
    p.sticky = true;  // the dropped part ends in a nonzero digit
  }
  p.digits = d;
  p.exponent = e;
  return true;
}

// The value rounded to `bits` of mantissa with binary exponents of the last bit no lower
// than minUlpExponent: mantissa and exponent of that last bit.
struct Rounded {
  std::uint64_t mantissa = 0;
  std::int64_t exponent = 0;
  bool overflow = false;
};

Rounded Round(const Parsed& p, int bits, std::int64_t minUlpExponent) {
  Rounded r;
  if (p.digits.empty()) return r;
  const auto count = static_cast<std::int64_t>(p.digits.size());
  if (count + p.exponent > kOverflowMagnitude) {
    r.overflow = true;
    return r;
  }
  if (count + p.exponent < kUnderflowMagnitude) return r;

  BigUint q;
  for (std::size_t at = 0; at < p.digits.size(); at += 9) {
    const std::size_t n = std::min<std::size_t>(9, p.digits.size() - at);
    std::uint32_t chunk = 0, scale = 1;
    for (std::size_t k = 0; k < n; ++k) {
      chunk = chunk * 10 + static_cast<std::uint32_t>(p.digits[at + k] - '0');
      scale *= 10;
    }
    q.MultiplyAdd(scale, chunk);
  }
  bool sticky = p.sticky;
  std::int64_t s = 0;  // value = q x 2^-s (+ sticky)
  if (p.exponent >= 0) {
    q.MultiplyByPowerOfTen(p.exponent);
  } else {
    BigUint divisor;
    divisor.MultiplyAdd(1, 1);
    divisor.MultiplyByPowerOfTen(-p.exponent);
    s = std::max<std::int64_t>(0, divisor.BitLength() - q.BitLength() + bits + 2);
    q.ShiftLeft(s);
    // The quotient has at most bits + 3 bits; restoring division, one bit at a time.
    const std::int64_t top = q.BitLength() - divisor.BitLength() + 1;
    BigUint quotient;
    divisor.ShiftLeft(top);
    for (std::int64_t k = top; k >= 0; --k) {
      quotient.ShiftLeft(1);
      if (Compare(q, divisor) >= 0) {
        q.Subtract(divisor);
        quotient.MultiplyAdd(1, 1);  // the quotient's new low bit
      }
      divisor.ShiftRightOne();
    }
    sticky = sticky || !q.IsZero();
    q = quotient;
  }

  const std::int64_t length = q.BitLength();
  const std::int64_t ulp = std::max<std::int64_t>(length - s - bits, minUlpExponent);
  const std::int64_t drop = ulp + s;  // bits of q below the last kept one
  if (drop <= 0) {
    r.mantissa = q.BitsFrom(0) << -drop;
    r.exponent = ulp;
    return r;
  }
  r.mantissa = q.BitsFrom(drop);
  const bool half = q.Bit(drop - 1);
  const bool rest = sticky || q.AnyBelow(drop - 1);
  r.exponent = ulp;
  if (half && (rest || (r.mantissa & 1u))) {
    ++r.mantissa;
    // Rounding up to the next power of two: one bit more than the mantissa holds (for a
    // 64-bit mantissa the sum wrapped to 0).
    const bool carried = bits == 64 ? r.mantissa == 0 : r.mantissa == (std::uint64_t{1} << bits);
    if (carried) {
      r.mantissa = std::uint64_t{1} << (bits - 1);
      ++r.exponent;
    }
  }
  return r;
}

template <typename Real>
bool ReadInto(std::string_view text, Real& value) {
  constexpr int kBits = std::numeric_limits<Real>::digits;
  constexpr std::int64_t kMinUlp = std::numeric_limits<Real>::min_exponent - kBits;  // the denormals' step
  Parsed p;
  if (!Parse(text, p)) return false;
  const Rounded r = Round(p, kBits, kMinUlp);
  if (r.overflow) return false;
  Real v = std::ldexp(static_cast<Real>(r.mantissa), static_cast<int>(r.exponent));
  if (std::isinf(v)) return false;
  value = p.negative ? -v : v;
  return true;
}

constexpr int kMaxShortScale = 19;

// 5^0 .. 5^19 (below 2^45).
constexpr auto kPowersOfFive = [] {
  std::array<std::uint64_t, kMaxShortScale + 1> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
  return p;
}();

int BitLength(std::uint64_t v) { return 64 - std::countl_zero(v); }

// q x 2^exponent, plus less than one unit of q's last bit when `sticky`, rounded to a
// double's 53 bits, ties to even. q carries at least two bits below the kept ones whenever
// `sticky` is set, so the half and the rest are known.
double RoundedDouble(std::uint64_t q, bool sticky, int exponent) {
  constexpr int kBits = std::numeric_limits<double>::digits;
  const int drop = BitLength(q) - kBits;
  if (drop <= 0) return std::ldexp(static_cast<double>(q), exponent);
  std::uint64_t mantissa = q >> drop;
  const bool half = ((q >> (drop - 1)) & 1u) != 0;
  const bool rest = sticky || (q & ((std::uint64_t{1} << (drop - 1)) - 1)) != 0;
  if (half && (rest || (mantissa & 1u) != 0)) ++mantissa;  // 2^53 at most, still exact
  return std::ldexp(static_cast<double>(mantissa), exponent + drop);
}

// mantissa / 10^k = (mantissa x 2^u / 5^k) x 2^-(k+u), with u chosen so the quotient has
// 55 bits or more; the dividend has at most 100 bits and the divisor fewer than 45, so
// long division in 16-bit steps keeps every partial remainder below 2^61.
double Quotient(std::uint64_t mantissa, int k) {
  const std::uint64_t divisor = kPowersOfFive[static_cast<std::size_t>(k)];
  const int u = std::max(0, 55 + BitLength(divisor) - BitLength(mantissa));
  std::uint64_t high = 0, low = mantissa;  // mantissa x 2^u in two halves
  if (u >= 64) {
    high = mantissa << (u - 64);
    low = 0;
  } else if (u > 0) {
    high = mantissa >> (64 - u);
    low = mantissa << u;
  }
  std::uint64_t quotient = 0, remainder = 0;
  for (int i = 7; i >= 0; --i) {
    const std::uint64_t part = ((i >= 4 ? high : low) >> (16 * (i % 4))) & 0xFFFFu;
    const std::uint64_t current = (remainder << 16) | part;
    quotient = (quotient << 16) | (current / divisor);
    remainder = current % divisor;
  }
  return RoundedDouble(quotient, remainder != 0, -(k + u));
}

}  // namespace

bool ReadDecimal(std::string_view text, Extended& value) { return ReadInto(text, value); }
bool ReadDecimal(std::string_view text, double& value) { return ReadInto(text, value); }

bool ReadShortDecimal(bool negative, std::uint64_t mantissa, int scale, double& value) {
  if (scale < -kMaxShortScale || scale > kMaxShortScale) return false;
  double v = 0;
  if (mantissa == 0) {
    v = 0;
  } else if (scale >= 0) {
    std::uint64_t power = 1;
    for (int i = 0; i < scale; ++i) power *= 10;
    if (mantissa > std::numeric_limits<std::uint64_t>::max() / power) return false;
    v = RoundedDouble(mantissa * power, false, 0);
  } else {
    v = Quotient(mantissa, -scale);
  }
  value = negative ? -v : v;
  return true;
}

}  // namespace vcl::detail
