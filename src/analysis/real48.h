// Real48: the 6-byte real of the analysis program (exponent biased by 129, 39-bit fraction,
// sign). A Real48 holds the bits of a double whose value is always exactly representable in the
// 6 bytes; arithmetic runs in long double (through the implicit conversion) and every stored
// result is rounded once by R().
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace tav {

class Real48 {
 public:
  constexpr Real48() = default;
  // Rounds to 39 fraction bits, ties away from zero; underflow gives 0; overflow is run-time
  // error 205 and NaN 207.
  explicit Real48(long double x) : bits_(Round(x)) {}

  operator long double() const { return ToDouble(); }
  double ToDouble() const { return std::bit_cast<double>(bits_); }
  // A Real48 is never -0, so zero is all bits clear (a test that stays out of the FPU).
  bool IsZero() const { return bits_ == 0; }

  std::array<unsigned char, 6> ToBytes() const;
  // The same 6 bytes, stored at out.
  void PutBytes(unsigned char* out) const;
  static Real48 FromBytes(const unsigned char* bytes);
  // Rounds a 113-bit value once (for results kept exact beyond long double).
  static Real48 FromQuad(__float128 x);

 private:
  // The double's fraction bits below Real48's 39, and half of the last kept one.
  static constexpr std::uint64_t kDropped = (std::uint64_t{1} << 13) - 1;
  static constexpr std::uint64_t kHalf = std::uint64_t{1} << 12;
  static constexpr std::uint64_t kFraction = (std::uint64_t{1} << 39) - 1;
  // Real48's exponent bias is 129, the double's 1023.
  static constexpr std::uint64_t kRebias = 1023 - 129;
  template <typename Wide>
  static std::uint64_t Round(Wide x);
  template <typename Wide>
  static std::uint64_t RoundCarefully(Wide x);
  [[noreturn]] static void Fail(long double x);
  // The double's bits: rounding yields them in an integer register, and zero tests read them.
  std::uint64_t bits_ = 0;
};

// The stored form of a wide intermediate result.
inline Real48 R(long double x) { return Real48(x); }

// a / b, with b = 0 as run-time error 200 (207 when a is 0 too, the 0/0 of a zero-length bar).
long double Divide(long double a, long double b);

// The bytes are one little-endian 48-bit word: the biased exponent in the low byte, the 39
// fraction bits above it and the sign on top; the double has the same fraction, 13 bits
// longer. Zero is all bytes clear, and an exponent byte of 0 reads as zero.
inline void Real48::PutBytes(unsigned char* out) const {
  const std::uint64_t word = (((bits_ >> 52) - kRebias) & 0xFF) | ((bits_ >> 13) & kFraction) << 8 |
                             (bits_ >> 63) << 47;
  const std::uint64_t kept = bits_ == 0 ? 0 : word;
  if constexpr (std::endian::native == std::endian::little) {  // two stores, not six
    const auto low = static_cast<std::uint32_t>(kept);
    const auto high = static_cast<std::uint16_t>(kept >> 32);
    std::memcpy(out, &low, 4);
    std::memcpy(out + 4, &high, 2);
  } else {
    for (int i = 0; i < 6; ++i) out[i] = static_cast<unsigned char>(kept >> (8 * i));
  }
}

inline std::array<unsigned char, 6> Real48::ToBytes() const {
  std::array<unsigned char, 6> out;
  PutBytes(out.data());
  return out;
}

inline Real48 Real48::FromBytes(const unsigned char* bytes) {
  std::uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {  // two loads, not six
    std::uint32_t low;
    std::uint16_t high;
    std::memcpy(&low, bytes, 4);
    std::memcpy(&high, bytes + 4, 2);
    word = low | std::uint64_t{high} << 32;
  } else {
    for (int i = 0; i < 6; ++i) word |= std::uint64_t{bytes[i]} << (8 * i);
  }
  const std::uint64_t exponent = word & 0xFF;
  Real48 r;
  if (exponent != 0)
    r.bits_ = (word >> 47) << 63 | (exponent + kRebias) << 52 | ((word >> 8) & kFraction) << 13;
  return r;
}

// Rounds to 40 significant bits: first to the nearest double (53 bits), then on the double's
// bits, where adding half of the last kept bit carries into the exponent by itself. The first
// rounding cannot cross a 40-bit tie point (it is a double), but it can land on one from a
// smaller x: only then does the comparison with x decide, towards zero.
template <typename Wide>
inline std::uint64_t Real48::RoundCarefully(Wide x) {
  const double y = static_cast<double>(x);
  std::uint64_t bits = std::bit_cast<std::uint64_t>(y);
  const bool landedOnTie = (bits & kDropped) == kHalf && (x < 0 ? -x : x) < (y < 0 ? -y : y);
  if (!landedOnTie) bits += kHalf;
  bits &= ~kDropped;
  // Real48's biased exponent must come to 1..255 (one unsigned test for both bounds).
  const unsigned exponent = static_cast<unsigned>((bits >> 52) & 0x7FF) - (1023 - 129);
  if (exponent - 1 > 254) [[unlikely]] {
    if (static_cast<int>(exponent) > 255) Fail(static_cast<long double>(x));  // also inf, NaN
    return 0;
  }
  return bits;
}

// The common case, with the same result: the double's dropped bits are not exactly one half,
// so no tie can arise, and the rounded exponent is in range (a test on the bits without the
// sign). Everything else goes the careful way. The double is stored straight to memory and read
// back as an integer: routing it through an SSE register costs more than the arithmetic.
template <typename Wide>
inline std::uint64_t Real48::Round(Wide x) {
  std::uint64_t bits;
#if defined(__x86_64__) || defined(__i386__)
  if constexpr (std::is_same_v<Wide, long double>) {
    asm("fstl %0" : "=m"(bits) : "t"(x));
  } else
#endif
  {
    bits = std::bit_cast<std::uint64_t>(static_cast<double>(x));
  }
  const std::uint64_t rounded = (bits + kHalf) & ~kDropped;
  constexpr std::uint64_t kLowest = std::uint64_t{1023 - 128} << 53;  // Real48 exponent 1
  constexpr std::uint64_t kSpan = std::uint64_t{255} << 53;
  if ((bits & kDropped) == kHalf || (rounded << 1) - kLowest >= kSpan) [[unlikely]]
    return RoundCarefully(x);
  return rounded;
}

}  // namespace tav
