#pragma once
// Set<E>: the framework's small sets of enumeration values (TShiftState, TFontStyles,
// TControlStyle, TComponentState), held as a bit mask. Members are added with << and
// removed with >>, tested with Contains, as the framework's set template does.
#include <cstdint>
#include <initializer_list>

namespace vcl {

template <typename E>
class Set {
 public:
  constexpr Set() = default;
  constexpr Set(std::initializer_list<E> members) {
    for (E e : members) bits_ |= Bit(e);
  }

  constexpr bool Contains(E e) const { return (bits_ & Bit(e)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr Set& operator<<(E e) {
    bits_ |= Bit(e);
    return *this;
  }
  constexpr Set& operator>>(E e) {
    bits_ &= ~Bit(e);
    return *this;
  }
  constexpr Set operator+(const Set& o) const { return FromBits(bits_ | o.bits_); }
  constexpr Set operator-(const Set& o) const { return FromBits(bits_ & ~o.bits_); }
  constexpr Set operator*(const Set& o) const { return FromBits(bits_ & o.bits_); }
  friend constexpr bool operator==(const Set& a, const Set& b) { return a.bits_ == b.bits_; }

  // The mask, bit n for the member of ordinal n; used by property tables to store sets.
  constexpr std::uint32_t ToInt() const { return bits_; }
  static constexpr Set FromBits(std::uint32_t bits) {
    Set s;
    s.bits_ = bits;
    return s;
  }

 private:
  static constexpr std::uint32_t Bit(E e) { return std::uint32_t{1} << static_cast<unsigned>(e); }
  std::uint32_t bits_ = 0;
};

}  // namespace vcl
