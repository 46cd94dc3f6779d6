/*
 * Checks PortableInt128, the 128-bit integer class, in two ways. A table of results worked out by
 * hand runs on every compiler; where the compiler has a native __int128, the class must also match
 * it bit for bit. AgreesWithNative does that second part: it converts a pair of native operands to
 * the class, applies each operation to both forms and reports the first mismatch in hex. The
 * edge-value and random tests only choose the operands to feed it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "raster/Int128.h"

namespace konturin::raster {
namespace {

using P = PortableInt128;

constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

#ifdef KONTURIN_PORTABLE_INT128
// The forced build exists to run the rasterizers on the class: make sure it really does.
static_assert(std::is_same_v<Int128, PortableInt128>);
#endif

// Results of the shapes the rasterizers compute, worked out by hand, so that compilers without
// a native type check the class too.
TEST(PortableInt128Test, KnownResults) {
  // 2^64 is the smallest positive value with a bit in the high half, so results around it show
  // carries and borrows between the halves.
  const P two64 = P{1} << 64;
  // Both sides are values of the class, but no want uses a multiplication, so a wrong product
  // cannot hide behind the same mistake in its expected value.
  struct Case {
    const char* name;
    P got;
    P want;
  };
  // For example, max64 squared is (2^63 - 1)^2 = 2^126 - 2^64 + 1, and the 128 x 128 case is (2^64
  // + 3) * 2^62 = 2^126 + 3 * 2^62.
  const Case cases[] = {
      {"min64 squared", P{kMin64} * kMin64, P{1} << 126},
      {"max64 squared", P{kMax64} * kMax64, (P{1} << 126) - (P{1} << 64) + 1},
      {"min64 * max64", P{kMin64} * kMax64, -(P{1} << 126) + (P{1} << 63)},
      {"carry into the high half", P{kMax64} + kMax64 + 2, two64},
      {"borrow from the high half", two64 - 1, P{kMax64} + kMax64 + 1},
      {"sum of squares", P{3} * 3 + P{-4} * -4, 25},
      {"128 x 128", (two64 + 3) * 4 * (P{1} << 60), (P{1} << 126) + (P{3} << 62)},
      {"negative 128 x 128", -(two64 * 5) * -(P{1} << 40), (P{5} << 104)},
      {"shift of a negative", P{-1} << 100, -(P{1} << 100)},
      {"int times class", 4 * (P{1} << 62), two64},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.got == c.want) << c.name;

  // These compare across the sign and across the halves: 2^126 against a 64-bit maximum, and 2^64
  // - 1 against 2^64, where the smaller value has the larger low half.
  EXPECT_TRUE(P{-1} < 0);
  EXPECT_TRUE(P{kMin64} * kMin64 > kMax64);
  EXPECT_TRUE(-(P{kMin64} * kMin64) < kMin64);
  EXPECT_TRUE(two64 - 1 < two64);
  EXPECT_TRUE(two64 <= two64 && two64 >= two64 && !(two64 < two64) && !(two64 > two64));
  EXPECT_FALSE(two64 == two64 + 1);

  EXPECT_EQ(static_cast<double>(P{1} << 126), 0x1p126);
  EXPECT_EQ(static_cast<double>(-(P{1} << 126)), -0x1p126);
  EXPECT_EQ(static_cast<double>(P{kMin64}), -0x1p63);
  // Ties round to even; anything past the tie rounds up.
  EXPECT_EQ(static_cast<double>(two64 + (P{1} << 11)), 0x1p64);
  // A double has 53 significant bits, so neighbours just above 2^64 are 2^12 apart and 2^11 is
  // half a step. 2^64 + 3 * 2^11 lies midway between 2^64 + 2^12 and 2^64 + 2^13, and goes to the
  // latter, whose last bit is even.
  EXPECT_EQ(static_cast<double>(two64 + (P{3} << 11)), 0x1p64 + 0x1p13);
  EXPECT_EQ(static_cast<double>(two64 + (P{1} << 11) + 1), 0x1p64 + 0x1p12);
  EXPECT_EQ(static_cast<double>(-(two64 + (P{1} << 11) + 1)), -(0x1p64 + 0x1p12));
}

#ifdef __SIZEOF_INT128__

// __extension__ keeps pedantic builds from warning about the non-standard type.
__extension__ typedef __int128 Native;
__extension__ typedef unsigned __int128 NativeBits;

// Mirrors the class's memory for std::bit_cast. The order matters as well as the size: if the
// class kept its high half first, converted values would come out with their halves swapped, and
// the assertion below checks the size alone.
struct Halves {
  std::uint64_t lo;
  std::uint64_t hi;
};
static_assert(sizeof(P) == sizeof(Halves));

// Goes through the unsigned type so that the split is a plain cut of the bits; -1 becomes two
// halves of all ones.
P ToPortable(Native v) {
  const auto bits = static_cast<NativeBits>(v);
  return std::bit_cast<P>(
      Halves{static_cast<std::uint64_t>(bits), static_cast<std::uint64_t>(bits >> 64)});
}

Native ToNative(P v) {
  const auto h = std::bit_cast<Halves>(v);
  return static_cast<Native>((static_cast<NativeBits>(h.hi) << 64) | h.lo);
}

// printf has no conversion for 128 bits, so the halves are printed separately with leading zeros.
// The text takes 2 + 32 characters and the terminator, 35 of the 40 bytes.
std::string Hex(Native v) {
  const auto bits = static_cast<NativeBits>(v);
  char text[40];
  std::snprintf(text, sizeof text, "0x%016llx%016llx", static_cast<unsigned long long>(bits >> 64),
                static_cast<unsigned long long>(bits));
  return text;
}

// The reference wraps through the unsigned type, which is defined on overflow, so operands
// of any size can be compared.
Native Wrap(NativeBits v) { return static_cast<Native>(v); }

::testing::AssertionResult SameValue(const char* op, Native a, Native b, P got, Native want) {
  // Compared as native values, so the verdict does not depend on the class's own operator==.
  if (ToNative(got) == want) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Hex(a) << ' ' << op << ' ' << Hex(b) << ": got "
                                       << Hex(ToNative(got)) << ", want " << Hex(want);
}

// Every operation the rasterizers use, on one pair, against the native type.
::testing::AssertionResult AgreesWithNative(Native a, Native b) {
  const P pa = ToPortable(a);
  const P pb = ToPortable(b);
  const auto ua = static_cast<NativeBits>(a);
  const auto ub = static_cast<NativeBits>(b);
  // The operands may be any bit patterns, so sums and products can pass 2^127; the unsigned
  // operands ua and ub make the expected value wrap instead of overflowing a signed type.
  for (const auto& [op, got, want] : {
           std::tuple{"+", pa + pb, Wrap(ua + ub)},
           std::tuple{"-", pa - pb, Wrap(ua - ub)},
           std::tuple{"*", pa * pb, Wrap(ua * ub)},
           std::tuple{"neg", -pa, Wrap(-ua)},
       }) {
    if (auto r = SameValue(op, a, b, got, want); !r) return r;
  }
  // Each pair holds the class's answer and the native one; the native side uses the signed a and
  // b, as the unsigned copies would order negative values last.
  const bool comparisons[][2] = {{pa < pb, a < b},   {pa <= pb, a <= b}, {pa > pb, a > b},
                                 {pa >= pb, a >= b}, {pa == pb, a == b}, {pa != pb, a != b}};
  for (const auto& [got, want] : comparisons) {
    if (got != want) {
      return ::testing::AssertionFailure() << "comparison of " << Hex(a) << " and " << Hex(b);
    }
  }
  // Bit-exact: both sides must round the same way.
  if (std::bit_cast<std::uint64_t>(static_cast<double>(pa)) !=
      std::bit_cast<std::uint64_t>(static_cast<double>(a))) {
    return ::testing::AssertionFailure()
           << "double of " << Hex(a) << ": got " << static_cast<double>(pa) << ", want "
           << static_cast<double>(a);
  }
  // Shifting by 128 or more is undefined, so the count is reduced to 0..127. The shifted value is
  // the low 64 bits of a, sign-extended again on both sides before the shift.
  const int shift = static_cast<int>(ub % 128);
  const auto small = static_cast<std::int64_t>(a);
  return SameValue("<<", small, shift, P{small} << shift,
                   Wrap(static_cast<NativeBits>(static_cast<Native>(small)) << shift));
}

// A factor as the rasterizers see one: a coordinate difference of any magnitude up to 2^63.
std::int64_t RandomFactor(std::mt19937_64& rng) {
  // Picks a bit length first, so small and large magnitudes are about equally common; a plain
  // 64-bit draw would hardly ever be small.
  const int bits = static_cast<int>(rng() % 64);
  // Keeps the top bits of the draw, giving a magnitude below 2^bits. The shift is split because
  // bits = 0 needs a total of 64, which is undefined as a single shift.
  const auto magnitude = static_cast<std::int64_t>(rng() >> (63 - bits) >> 1);
  if (rng() % 2 != 0) return magnitude;
  // -2^63 cannot come from negating a positive 64-bit value, so it takes the place of some of the
  // zeros.
  return magnitude == 0 && rng() % 8 == 0 ? kMin64 : -magnitude;
}

// A sparse value: few bits set, so carries run far and conversions land on rounding ties.
Native RandomSparse(std::mt19937_64& rng) {
  // Sets one to four bits, fewer when draws coincide. Taking off up to 2 at the end turns a lone
  // high bit into a long run of ones: 2^64 - 1 fills the low half.
  NativeBits v = 0;
  for (int i = static_cast<int>(rng() % 4); i >= 0; --i) v |= NativeBits{1} << (rng() % 128);
  if (rng() % 2 != 0) v = -v;
  return Wrap(v - (rng() % 3));
}

TEST(PortableInt128Test, MatchesNativeOnEdgeValues) {
  // As signed values, top is the minimum, -2^127, and top - 1 the maximum, 2^127 - 1. Negating the
  // minimum wraps back to itself.
  const NativeBits top = NativeBits{1} << 127;
  const std::vector<Native> edges = {0,
                                     1,
                                     -1,
                                     kMin64,
                                     kMax64,
                                     Native{kMax64} + 1,
                                     Native{kMin64} - 1,
                                     Native{1} << 62,
                                     -(Native{1} << 62),
                                     Native{1} << 64,
                                     (Native{1} << 64) - 1,
                                     -(Native{1} << 64),
                                     Native{kMin64} * kMin64,
                                     Wrap(top),
                                     Wrap(top - 1)};
  // All ordered pairs, since subtraction and the shift treat the two operands differently.
  for (Native a : edges) {
    for (Native b : edges) ASSERT_TRUE(AgreesWithNative(a, b));
  }
}

TEST(PortableInt128Test, MatchesNativeOnRandomOperands) {
  // A fixed seed, so that a failure comes back on the next run.
  std::mt19937_64 rng(20240611);
  for (int i = 0; i < 100000; ++i) {
    // Factors, products of factors (|p| <= 2^126) and sums of two products.
    const Native a = RandomFactor(rng);
    const Native b = RandomFactor(rng);
    // Cannot overflow, as factors reach at most 2^63 in magnitude.
    const Native ab = a * b;
    const Native cd = Native{RandomFactor(rng)} * RandomFactor(rng);
    // Two products of 2^126 add up to 2^127, one past the signed maximum, so this sum is formed in
    // the unsigned type.
    const Native sum = Wrap(static_cast<NativeBits>(ab) + static_cast<NativeBits>(cd));
    ASSERT_TRUE(AgreesWithNative(a, b));
    ASSERT_TRUE(AgreesWithNative(ab, cd));
    ASSERT_TRUE(AgreesWithNative(sum, a));
    ASSERT_TRUE(AgreesWithNative(RandomSparse(rng), RandomSparse(rng)));
  }
}

#endif  // __SIZEOF_INT128__

}  // namespace
}  // namespace konturin::raster
