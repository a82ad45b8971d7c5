#pragma once
// Internal to the library: exact wide products of the geometry code.
// Int128: an exact signed 128-bit integer for the few geometric tests whose products
// pass 64 bits (squared cross products, squared widths times squared lengths). Two's
// complement in two 64-bit halves, so it behaves the same on 32- and 64-bit targets and
// needs no compiler extension. Sums, differences and products are exact as long as the
// true result fits 128 bits, which the callers' bounds guarantee.
#include <compare>
#include <cstdint>

namespace kelvra {

class Int128 {
 public:
  constexpr Int128() = default;
  constexpr Int128(std::int64_t v) : hi_(v < 0 ? ~std::uint64_t{0} : 0), lo_(static_cast<std::uint64_t>(v)) {}

  friend constexpr Int128 operator+(Int128 a, Int128 b) {
    Int128 r;
    r.lo_ = a.lo_ + b.lo_;
    r.hi_ = a.hi_ + b.hi_ + (r.lo_ < a.lo_ ? 1 : 0);
    return r;
  }
  friend constexpr Int128 operator-(Int128 a) { return Int128{} - a; }
  friend constexpr Int128 operator-(Int128 a, Int128 b) {
    Int128 r;
    r.lo_ = a.lo_ - b.lo_;
    r.hi_ = a.hi_ - b.hi_ - (a.lo_ < b.lo_ ? 1 : 0);
    return r;
  }
  // The product modulo 2^128, which for two's complement is the signed product.
  friend constexpr Int128 operator*(Int128 a, Int128 b) {
    Int128 r = MultiplyHalves(a.lo_, b.lo_);
    r.hi_ += a.hi_ * b.lo_ + a.lo_ * b.hi_;
    return r;
  }
  Int128& operator+=(Int128 b) { return *this = *this + b; }
  Int128& operator-=(Int128 b) { return *this = *this - b; }
  Int128& operator*=(Int128 b) { return *this = *this * b; }

  friend constexpr bool operator==(Int128 a, Int128 b) = default;
  friend constexpr std::strong_ordering operator<=>(Int128 a, Int128 b) {
    // The high halves compare as signed values, the low halves as unsigned ones.
    if (a.hi_ != b.hi_) return static_cast<std::int64_t>(a.hi_) <=> static_cast<std::int64_t>(b.hi_);
    return a.lo_ <=> b.lo_;
  }

  // The nearest long double (to 64 bits), for first estimates such as square roots.
  long double ToLongDouble() const {
    constexpr long double k2to64 = 18446744073709551616.0L;
    return static_cast<long double>(static_cast<std::int64_t>(hi_)) * k2to64 + static_cast<long double>(lo_);
  }
  constexpr std::int64_t High() const { return static_cast<std::int64_t>(hi_); }
  constexpr std::uint64_t Low() const { return lo_; }

 private:
  // The full 128-bit product of two unsigned 64-bit values, from 32-bit pieces.
  static constexpr Int128 MultiplyHalves(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    Int128 r;
    r.lo_ = (middle << 32) | (p00 & 0xFFFFFFFFu);
    r.hi_ = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
    return r;
  }

  std::uint64_t hi_ = 0;
  std::uint64_t lo_ = 0;
};

}  // namespace kelvra
