// Grisu2 as nlohmann::json runs it (its to_chars.hpp, after Loitsch), step for step in result,
// with its loops replaced by closed forms: the same digits, exponent and layout, byte for byte.
#include "analysis/json_numbers.h"

#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

#include "analysis/decimal_digits.h"

namespace tav {

namespace {

__extension__ typedef unsigned __int128 U128;  // a GCC and Clang type

// floor(x·log10 2) as x·78913 / 2^18, exact wherever it is used (x ≤ 63): 10^f ≤ 2^x < 10^(f+1).
constexpr int FloorLog10Pow2(int x) { return (x * 78913) >> 18; }
constexpr bool FloorLog10Pow2IsExact() {
  for (int x = 0; x <= 63; ++x) {
    const int f = FloorLog10Pow2(x);
    if (kPowersOf10[f] > std::uint64_t{1} << x || (f < 19 && kPowersOf10[f + 1] <= std::uint64_t{1} << x))
      return false;
  }
  return true;
}
static_assert(FloorLog10Pow2IsExact());

// diyfp::mul: the upper 64 bits of the product, rounded half up. Its four 32-bit products
// with their carries add up to exactly this.
std::uint64_t TimesRounded(std::uint64_t a, std::uint64_t b) {
  const U128 p = static_cast<U128>(a) * b;
  return static_cast<std::uint64_t>(p >> 64) + (static_cast<std::uint64_t>(p) >> 63);
}

// v ≈ digits·10^exponent, digits with length decimal digits (at most 17).
struct Decimal {
  std::uint64_t digits;
  int length;
  int exponent;
};

// grisu2_round: steps the last digit down while that brings the text nearer to w.
void Weed(std::uint64_t& digits, std::uint64_t dist, std::uint64_t delta, std::uint64_t rest,
          std::uint64_t ten) {
  while (rest < dist && delta - rest >= ten &&
         (rest + ten < dist || dist - rest > rest + ten - dist)) {
    --digits;  // grisu2 never steps below a 0
    rest += ten;
  }
}

// grisu2(value) for a finite v > 0.
Decimal Grisu2(double v) {
  // compute_boundaries: v = f·2^e and its neighbours' midpoints m- and m+, normalised to the
  // exponent of m+. 2f+1 has one leading zero less than f, so v, m+ and m- all take m+'s shift.
  const auto bits = std::bit_cast<std::uint64_t>(v);
  const std::uint64_t biased = bits >> 52;
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t f = biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
  const int e = biased == 0 ? -1074 : static_cast<int>(biased) - 1075;
  const int shift = std::countl_zero(2 * f + 1);
  const bool lowerIsCloser = fraction == 0 && biased > 1;  // the gap below is half the gap above
  const std::uint64_t plus = (2 * f + 1) << shift;
  const std::uint64_t minus = lowerIsCloser ? (4 * f - 1) << (shift - 1) : (2 * f - 1) << shift;
  const std::uint64_t mid = f << (shift + 1);
  const int binaryExponent = e - 1 - shift;

  // Scaled by the cached power c ≈ 10^-k to the binary exponent -s, -60 ≤ -s ≤ -32; M- and
  // M+ one unit inside, for the error of the products.
  const auto cached =
      nlohmann::detail::dtoa_impl::get_cached_power_for_binary_exponent(binaryExponent);
  const std::uint64_t upper = TimesRounded(plus, cached.f) - 1;
  const std::uint64_t lower = TimesRounded(minus, cached.f) + 1;
  const std::uint64_t delta = upper - lower;
  const std::uint64_t dist = upper - TimesRounded(mid, cached.f);
  const int s = -(binaryExponent + cached.e + 64);
  const std::uint64_t one = std::uint64_t{1} << s;
  const auto p1 = static_cast<std::uint32_t>(upper >> s);  // M+'s integral part
  const std::uint64_t p2 = upper & (one - 1);              // and its fraction, in units of 2^-s

  // grisu2_digit_gen writes M+'s digits from the left and stops at the first that leave a
  // rest no larger than delta. Dropping one more digit never makes the rest smaller
  // (x mod 10a ≥ x mod a), so the digits kept are found from the end instead of walked to.
  int k = FloorLog10Pow2(static_cast<int>(std::bit_width(p1)) - 1) + 1;  // p1's digits, or
  if (p1 >= kPowersOf10[k]) ++k;                                              // one more
  if (p2 <= delta) {
    // It stops within the integral part, keeping all but its last n digits.
    const auto rest = [&](int dropped) { return ((p1 % kPowersOf10[dropped]) << s) + p2; };
    int n = k - 1;
    while (rest(n) > delta) --n;  // n = 0 holds
    Decimal d{p1 / kPowersOf10[n], k - n, -cached.k + n};
    Weed(d.digits, dist, delta, rest(n), kPowersOf10[n] << s);
    return d;
  }
  // It writes every integral digit and then m fractional ones, the first m ≥ 1 where the
  // rest (p2·10^m mod 2^s) is at most delta·10^m. That certainly holds from the first m with
  // delta·10^m ≥ 2^s on. For a delta of x + 1 bits, 2^(s-x-1) < 2^s/delta ≤ 2^(s-x), so that m
  // is floor((s-x-1)·log10 2) + 1 or the next, and no product here passes 10·2^60.
  int m = FloorLog10Pow2(s - static_cast<int>(std::bit_width(delta))) + 1;
  if (delta * kPowersOf10[m] < one) ++m;
  // Remainders mod 2^s are the low bits of the 64-bit product, whatever it overflowed.
  while (m > 1 && ((p2 * kPowersOf10[m - 1]) & (one - 1)) <= delta * kPowersOf10[m - 1]) --m;
  assert(m <= 17);
  const U128 scaled = static_cast<U128>(p2) * kPowersOf10[m];
  Decimal d{p1 * kPowersOf10[m] + static_cast<std::uint64_t>(scaled >> s), k + m, -cached.k - m};
  Weed(d.digits, dist * kPowersOf10[m], delta * kPowersOf10[m],
       static_cast<std::uint64_t>(scaled) & (one - 1), one);
  return d;
}

// x < 10^8 as eight digits, two at a time.
void WriteEightDigits(char* at, std::uint32_t x) {
  const std::uint32_t high = x / 10000, low = x % 10000;
  std::memcpy(at, &kDigitPairs[2 * (high / 100)], 2);
  std::memcpy(at + 2, &kDigitPairs[2 * (high % 100)], 2);
  std::memcpy(at + 4, &kDigitPairs[2 * (low / 100)], 2);
  std::memcpy(at + 6, &kDigitPairs[2 * (low % 100)], 2);
}

// format_buffer with kMinExp -4 and kMaxExp 15, for d's digits at at. The pieces are copied in
// fixed sizes, more than their length: the bytes past the end are overwritten or not used.
char* Layout(char* at, Decimal d) {
  // The 17 places of d.digits end at field + 24, followed by enough zeros for any layout below.
  assert(d.digits < kPowersOf10[17]);
  char field[56];
  WriteEightDigits(field + 16, static_cast<std::uint32_t>(d.digits % kPowersOf10[8]));
  WriteEightDigits(field + 8, static_cast<std::uint32_t>(d.digits / kPowersOf10[8] % kPowersOf10[8]));
  field[7] = static_cast<char>('0' + d.digits / kPowersOf10[16]);
  std::memset(field + 24, '0', 32);
  const char* digits = field + 24 - d.length;
  const int length = d.length;
  const int point = length + d.exponent;  // where the decimal point falls among the digits
  if (length <= point && point <= 15) {
    // digits[000].0
    std::memcpy(at, digits, 16);
    std::memcpy(at + point, ".0", 2);
    at += point + 2;
  } else if (0 < point && point <= 15) {
    // dig.its
    std::memcpy(at, digits, 16);
    at[point] = '.';
    std::memcpy(at + point + 1, digits + point, 16);
    at += length + 1;
  } else if (-4 < point && point <= 0) {
    // 0.[000]digits
    std::memcpy(at, "0.000", 5);
    std::memcpy(at + 2 - point, digits, 17);
    at += 2 - point + length;
  } else {
    // d.igitse+XX: a point only after more than one digit, and two or three exponent digits
    at[0] = digits[0];
    at[1] = '.';
    std::memcpy(at + 2, digits + 1, 16);
    at += length == 1 ? 1 : length + 1;
    int x = point - 1;
    *at++ = 'e';
    *at++ = x < 0 ? '-' : '+';
    if (x < 0) x = -x;
    if (x >= 100) {
      *at++ = static_cast<char>('0' + x / 100);
      x %= 100;
    }
    *at++ = static_cast<char>('0' + x / 10);
    *at++ = static_cast<char>('0' + x % 10);
  }
  return at;
}

}  // namespace

char* WriteJsonDouble(char* out, double v) {
  char text[64];  // made whole here, then copied out at once
  char* at = text;
  if (std::signbit(v)) *at++ = '-';
  if (v == 0) {
    std::memcpy(at, "0.0", 3);
    at += 3;
  } else {
    at = Layout(at, Grisu2(std::fabs(v)));
  }
  std::memcpy(out, text, kJsonDoubleRoom);
  return out + (at - text);
}

}  // namespace tav
