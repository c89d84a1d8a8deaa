// Real48: the 6-byte real of the analysis program (exponent biased by 129, 39-bit fraction,
// sign). A Real48 holds a double whose value is always exactly representable in the 6 bytes;
// arithmetic runs in long double (through the implicit conversion) and every stored result is
// rounded once by R().
#pragma once

#include <array>
#include <cfloat>
#include <cstdint>

namespace tav {

static_assert(LDBL_MANT_DIG == 64, "Real48 rounding expects the x87 80-bit long double");

class Real48 {
 public:
  constexpr Real48() = default;
  // Rounds to 39 fraction bits, ties away from zero; underflow gives 0; overflow is run-time
  // error 205 and NaN 207.
  explicit Real48(long double x) : value_(Round(x)) {}

  operator long double() const { return value_; }
  double ToDouble() const { return value_; }

  std::array<unsigned char, 6> ToBytes() const;
  static Real48 FromBytes(const unsigned char* bytes);

 private:
  static double Round(long double x);
  [[noreturn]] static void Fail(long double x);
  double value_ = 0.0;
};

// The stored form of a wide intermediate result.
inline Real48 R(long double x) { return Real48(x); }

// a / b, with b = 0 as run-time error 200 (207 when a is 0 too, the 0/0 of a zero-length bar).
long double Divide(long double a, long double b);

// Rounds to 40 significant bits in x87 registers, without taking the number apart in memory:
// Veltkamp's split c - (c - x) with c = (2^24 + 1)·x keeps the upper 40 of the 64 bits,
// rounded to nearest. A value that fits 41 bits but not 40 is an exact tie, which goes away
// from zero.
inline double Real48::Round(long double x) {
  constexpr long double kSplit40 = 16777217.0L;  // 2^24 + 1
  constexpr long double kSplit41 = 8388609.0L;   // 2^23 + 1
  constexpr long double kOverflow = 0x1p127L;    // biased exponent 256
  constexpr long double kSmallest = 0x1p-128L;   // biased exponent 1
  if (!(x < kOverflow && x > -kOverflow)) Fail(x);  // also NaN and infinities
  const long double c = kSplit40 * x;
  long double hi = c - (c - x);
  const long double d = x - hi;
  if (d != 0) {
    const long double c41 = kSplit41 * x;
    if (c41 - (c41 - x) == x && (d > 0) == (x > 0)) hi += 2 * d;
  }
  if (!(hi < kOverflow && hi > -kOverflow)) Fail(x);
  if (hi < kSmallest && hi > -kSmallest) return 0.0;
  return static_cast<double>(hi);
}

}  // namespace tav
