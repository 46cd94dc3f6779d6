#pragma once

#include <bit>
#include <cmath>
#include <compare>
#include <cstdint>

namespace konturin::raster {

// A signed 128-bit integer for the exact pixel tests, which square and multiply 64-bit
// coordinate differences. MSVC has no 128-bit integer type, so where the compiler lacks one this
// class stands in: two's complement in two 64-bit halves, with just the operations the
// rasterizers use. It wraps like the native type and agrees with it on every result that does
// not overflow. Defining KONTURIN_PORTABLE_INT128 selects it everywhere, so that GCC and Clang
// builds can test it.
class PortableInt128 {
 public:
  constexpr PortableInt128() = default;
  // Implicit, as for a built-in integer: the geometry mixes it freely with int64 operands.
  constexpr PortableInt128(std::int64_t v)
      : lo_(static_cast<std::uint64_t>(v)), hi_(v < 0 ? ~std::uint64_t{0} : 0) {}

  // Rounds to nearest, ties to even, as the conversion of a built-in integer does.
  explicit operator double() const {
    const bool negative = Negative();
    const PortableInt128 m = negative ? -*this : *this;  // 2^127 stays right as unsigned
    if (m.hi_ == 0) {
      const double d = static_cast<double>(m.lo_);
      return negative ? -d : d;
    }
    // Keep the top 64 bits and fold the dropped ones into the lowest kept bit: that bit lies
    // below the rounding position, so the one conversion to double still rounds correctly.
    const int dropped = 64 - std::countl_zero(m.hi_);
    std::uint64_t top = m.hi_;
    std::uint64_t rest = m.lo_;
    if (dropped < 64) {
      top = (m.hi_ << (64 - dropped)) | (m.lo_ >> dropped);
      rest = m.lo_ & ((std::uint64_t{1} << dropped) - 1);
    }
    const double d = std::ldexp(static_cast<double>(top | (rest != 0 ? 1 : 0)), dropped);
    return negative ? -d : d;
  }

  friend constexpr PortableInt128 operator+(PortableInt128 a, PortableInt128 b) {
    const std::uint64_t lo = a.lo_ + b.lo_;
    return {lo, a.hi_ + b.hi_ + (lo < a.lo_ ? 1 : 0)};
  }

  friend constexpr PortableInt128 operator-(PortableInt128 a, PortableInt128 b) {
    return {a.lo_ - b.lo_, a.hi_ - b.hi_ - (a.lo_ < b.lo_ ? 1 : 0)};
  }

  constexpr PortableInt128 operator-() const { return PortableInt128{} - *this; }

  // The low 128 bits of the product, which for two's complement are the same for signed and
  // unsigned operands: the high halves' cross terms only reach the upper 64 bits.
  friend constexpr PortableInt128 operator*(PortableInt128 a, PortableInt128 b) {
    PortableInt128 p = MultiplyWide(a.lo_, b.lo_);
    p.hi_ += a.hi_ * b.lo_ + a.lo_ * b.hi_;
    return p;
  }

  constexpr PortableInt128 operator<<(int shift) const {  // 0 <= shift < 128
    if (shift == 0) return *this;
    if (shift >= 64) return {0, lo_ << (shift - 64)};
    return {lo_ << shift, (hi_ << shift) | (lo_ >> (64 - shift))};
  }

  friend constexpr bool operator==(const PortableInt128&, const PortableInt128&) = default;

  friend constexpr std::strong_ordering operator<=>(PortableInt128 a, PortableInt128 b) {
    if (a.hi_ != b.hi_) {
      return static_cast<std::int64_t>(a.hi_) <=> static_cast<std::int64_t>(b.hi_);
    }
    return a.lo_ <=> b.lo_;
  }

 private:
  constexpr PortableInt128(std::uint64_t lo, std::uint64_t hi) : lo_(lo), hi_(hi) {}

  constexpr bool Negative() const { return (hi_ >> 63) != 0; }

  // The full 128-bit product of two unsigned 64-bit numbers, from 32-bit limbs, whose partial
  // products fit in 64 bits.
  static constexpr PortableInt128 MultiplyWide(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t kLow = 0xffffffff;
    const std::uint64_t a0 = a & kLow, a1 = a >> 32;
    const std::uint64_t b0 = b & kLow, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0;
    const std::uint64_t p01 = a0 * b1;
    const std::uint64_t p10 = a1 * b0;
    const std::uint64_t p11 = a1 * b1;
    // The middle column: at most three 32-bit values, so no carry is lost.
    const std::uint64_t middle = (p00 >> 32) + (p01 & kLow) + (p10 & kLow);
    return {(middle << 32) | (p00 & kLow), p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32)};
  }

  std::uint64_t lo_ = 0;
  std::uint64_t hi_ = 0;
};

#if defined(__SIZEOF_INT128__) && !defined(KONTURIN_PORTABLE_INT128)
__extension__ typedef __int128 Int128;
#else
using Int128 = PortableInt128;
#endif

}  // namespace konturin::raster
