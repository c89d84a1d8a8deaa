// Real48: bytes, rounding of the 39-bit fraction, underflow, overflow.
#include "analysis/real48.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "analysis/run_time_error.h"

namespace tav {
namespace {

using Bytes = std::array<unsigned char, 6>;

TEST(Real48, BytesOfTheExamples) {
  const struct {
    long double value;
    Bytes bytes;
  } kCases[] = {
      {1.0L, {0x81, 0, 0, 0, 0, 0}},
      {-1.0L, {0x81, 0, 0, 0, 0, 0x80}},
      {0.5L, {0x80, 0, 0, 0, 0, 0}},
      {1.0L / 12, {0x7D, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A}},
      {0.0L, {0, 0, 0, 0, 0, 0}},
      {-0.0L, {0, 0, 0, 0, 0, 0}},
      {3.0L, {0x82, 0, 0, 0, 0, 0x40}},
  };
  for (const auto& c : kCases) {
    const Real48 r(c.value);
    EXPECT_EQ(r.ToBytes(), c.bytes) << static_cast<double>(c.value);
    EXPECT_EQ(Real48::FromBytes(c.bytes.data()).ToDouble(), r.ToDouble());
  }
}

// The value of six bytes, field by field as the layout reads: exponent biased by 129, 39
// fraction bits from the lowest byte up, the sign in the top bit of the last byte.
double ReferenceValue(const Bytes& b) {
  if (b[0] == 0) return 0;
  std::uint64_t fraction = 0;
  for (int i = 0; i < 5; ++i) fraction |= static_cast<std::uint64_t>(b[1 + i]) << (8 * i);
  fraction &= (std::uint64_t{1} << 39) - 1;
  const double magnitude = std::ldexp(1.0 + std::ldexp(static_cast<double>(fraction), -39), b[0] - 129);
  return (b[5] & 0x80) ? -magnitude : magnitude;
}

// Every exponent byte with random and extreme fractions, both signs: bytes to value and back.
TEST(Real48, BytesAgreeWithTheLayoutOnEveryExponent) {
  std::mt19937_64 random(48);
  for (int exponent = 0; exponent <= 255; ++exponent)
    for (int i = 0; i < 4000; ++i) {
      std::uint64_t word = random();
      if (i == 0) word = 0;
      if (i == 1) word = ~std::uint64_t{0};
      if (i == 2) word = std::uint64_t{1} << 47;  // the sign alone
      Bytes b;
      for (int k = 0; k < 6; ++k) b[k] = static_cast<unsigned char>(word >> (8 * k));
      b[0] = static_cast<unsigned char>(exponent);
      const Real48 r = Real48::FromBytes(b.data());
      ASSERT_EQ(std::bit_cast<std::uint64_t>(r.ToDouble()), std::bit_cast<std::uint64_t>(ReferenceValue(b)))
          << exponent << " " << word;
      const Bytes expected = exponent == 0 ? Bytes{} : b;  // every byte kept, or zero
      ASSERT_EQ(r.ToBytes(), expected);
      unsigned char put[7] = {1, 1, 1, 1, 1, 1, 1};
      r.PutBytes(put);
      ASSERT_TRUE(std::equal(expected.begin(), expected.end(), put));
      ASSERT_EQ(put[6], 1);  // nothing past the sixth byte
    }
}

TEST(Real48, ZeroExponentMeansZeroWhateverTheOtherBytes) {
  const unsigned char bytes[6] = {0, 0x12, 0x34, 0x56, 0x78, 0xFF};
  EXPECT_EQ(Real48::FromBytes(bytes).ToDouble(), 0.0);
  EXPECT_FALSE(std::signbit(Real48(-1e-50L).ToDouble()));
}

TEST(Real48, RoundsTheFractionHalfAwayFromZero) {
  const long double ulp = std::ldexp(1.0L, -39);  // last fraction bit of values in [1, 2)
  EXPECT_EQ(Real48(1 + ulp / 2).ToDouble(), static_cast<double>(1 + ulp));  // tie goes up
  EXPECT_EQ(Real48(-(1 + ulp / 2)).ToDouble(), static_cast<double>(-(1 + ulp)));
  EXPECT_EQ(Real48(1 + ulp / 2 - ulp / 1024).ToDouble(), 1.0);
  EXPECT_EQ(Real48(1 + 1.5L * ulp).ToDouble(), static_cast<double>(1 + 2 * ulp));
  // A carry out of the fraction raises the exponent.
  EXPECT_EQ(Real48(2 - ulp / 4).ToBytes(), (Bytes{0x82, 0, 0, 0, 0, 0}));
}

TEST(Real48, UnderflowGivesZeroAndOverflowIsError205) {
  EXPECT_EQ(Real48(std::ldexp(1.0L, -128)).ToBytes()[0], 1);  // the smallest exponent
  EXPECT_EQ(Real48(std::ldexp(1.0L, -129)).ToDouble(), 0.0);
  EXPECT_EQ(Real48(std::ldexp(1.0L, 126) * 1.5L).ToBytes()[0], 255);
  try {
    Real48(std::ldexp(1.0L, 127));
    FAIL();
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code, 205);
  }
  // Rounding up past the largest value overflows too.
  EXPECT_THROW(Real48(std::ldexp(2.0L - std::ldexp(1.0L, -45), 126)), RunTimeError);
}

TEST(Real48, DivisionFailures) {
  const auto code = [](long double a, long double b) {
    try {
      Divide(a, b);
    } catch (const RunTimeError& e) {
      return e.code;
    }
    return 0;
  };
  EXPECT_EQ(code(1, 0), 200);
  EXPECT_EQ(code(0, 0), 207);
  EXPECT_EQ(code(1, 4), 0);
  try {
    Real48(std::nanl(""));
    FAIL();
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code, 207);
  }
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

// The rule written out plainly: scale the significand to 40 bits, add one half, truncate.
double ReferenceRound(long double x) {
  if (x == 0) return 0;
  int exponent;
  const long double m = std::frexp(std::fabs(x), &exponent);  // [0.5, 1)
  long double q = std::floor(std::ldexp(m, 40) + 0.5L);
  const long double v = std::ldexp(q, exponent - 40);
  if (v < std::ldexp(1.0L, -128)) return 0;
  return static_cast<double>(x < 0 ? -v : v);
}

TEST(Real48, AgreesWithThePlainRuleOnManyValues) {
  std::uint64_t state = 12345;
  auto next = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t bits = next();
    long double x = std::ldexp(static_cast<long double>(bits | (std::uint64_t{1} << 63)),
                               static_cast<int>(next() % 240) - 64 - 120);
    if (i % 3 == 0) {  // ties and near-ties: 41 significant bits, then a nudge
      x = std::ldexp(static_cast<long double>((bits >> 23) | (std::uint64_t{1} << 40) | 1),
                     static_cast<int>(next() % 200) - 140);
      if (i % 2) x = std::nextafter(x, (i % 4) ? 0.0L : 1e300L);
    }
    if (next() & 1) x = -x;
    if (std::fabs(x) >= std::ldexp(1.0L, 127)) continue;
    ASSERT_EQ(Real48(x).ToDouble(), ReferenceRound(x)) << static_cast<double>(x);
    ASSERT_EQ(Real48::FromQuad(static_cast<__float128>(x)).ToDouble(), ReferenceRound(x));
  }
}

// The rounded exponent decides between a value, 0 and error 205, carries included: random,
// tie and nearly all-ones significands just inside and outside both ends of the range.
TEST(Real48, AgreesWithThePlainRuleAtBothEndsOfTheRange) {
  std::uint64_t state = 987654321;
  auto next = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  const long double largest = std::ldexp(1.0L, 127);
  for (int i = 0; i < 200000; ++i) {
    const bool top = i % 2;
    const int shift = static_cast<int>(next() % 5);  // five binades from 2^-131 or from 2^123
    long double x;
    if (i % 3 == 0) {  // a 41-bit tie, sometimes nudged off it
      x = std::ldexp(static_cast<long double>((next() >> 23) | (std::uint64_t{1} << 40) | 1),
                     (top ? 83 : -171) + shift);
      if (i % 4 == 1) x = std::nextafter(x, 0.0L);
      if (i % 4 == 3) x = std::nextafter(x, 1e300L);
    } else {
      std::uint64_t m = next() | (std::uint64_t{1} << 63);
      if (i % 3 == 1) m |= ~std::uint64_t{0} << (24 + next() % 16);  // rounding carries out
      x = std::ldexp(static_cast<long double>(m), (top ? 60 : -194) + shift);
    }
    if (next() & 1) x = -x;
    const double expected = ReferenceRound(x);
    if (std::fabs(static_cast<long double>(expected)) >= largest) {
      try {
        Real48 r(x);
        FAIL() << static_cast<double>(x);
      } catch (const RunTimeError& e) {
        ASSERT_EQ(e.code, 205);
      }
    } else {
      ASSERT_EQ(Real48(x).ToDouble(), expected) << static_cast<double>(x);
    }
  }
}

}  // namespace
}  // namespace tav
