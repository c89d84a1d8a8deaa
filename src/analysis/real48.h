// Real48: the 6-byte real of the analysis program (exponent biased by 129, 39-bit fraction,
// sign). A Real48 holds a double whose value is always exactly representable in the 6 bytes;
// arithmetic runs in long double (through the implicit conversion) and every stored result is
// rounded once by R().
#pragma once

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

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

// The x87 long double: 64-bit significand with explicit integer bit, 15-bit biased exponent.
inline double Real48::Round(long double x) {
  struct Bits {
    std::uint64_t mantissa;
    std::uint16_t signExponent;
  } bits{};
  std::memcpy(&bits, &x, 10);
  int exponent = bits.signExponent & 0x7FFF;
  if (exponent == 0 || bits.mantissa == 0) return 0.0;  // zero, -0 and denormals
  if (exponent == 0x7FFF) Fail(x);
  // Keep 40 significant bits (bits 63..24): add half of the last kept bit, truncate.
  std::uint64_t m = bits.mantissa + (std::uint64_t{1} << 23);
  if (m < bits.mantissa) {  // carry out of the significand
    m = std::uint64_t{1} << 63;
    ++exponent;
  }
  m &= ~((std::uint64_t{1} << 24) - 1);
  // Real48 biased exponent = unbiased + 129, valid 1..255.
  const int unbiased = exponent - 16383;
  if (unbiased + 129 <= 0) return 0.0;
  if (unbiased + 129 > 255) Fail(x);
  const std::uint64_t sign = (bits.signExponent & 0x8000) ? std::uint64_t{1} << 63 : 0;
  const std::uint64_t d = sign | (static_cast<std::uint64_t>(unbiased + 1023) << 52) |
                          ((m << 1) >> 12);
  double out;
  std::memcpy(&out, &d, 8);
  return out;
}

}  // namespace tav
