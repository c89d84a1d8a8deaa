// Report number formats.
#include "analysis/report_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "analysis/decimal_digits.h"

namespace tav {

void AppendRight(std::string& out, std::string_view text, int width) {
  if (static_cast<int>(text.size()) < width)
    out.append(static_cast<std::size_t>(width) - text.size(), ' ');
  out.append(text);
}

std::string AlignRight(const std::string& text, int width) {
  std::string out;
  AppendRight(out, text, width);
  return out;
}

// How many decimal digits x has: log10 from the bit length, then one comparison. x | 1 has
// as many as x (powers of ten above 1 are even), and 0 counts as the one digit of 1.
static int DecimalLength(std::uint64_t x) {
  const std::uint64_t y = x | 1;
  const int guess = static_cast<int>((std::bit_width(y) * 1233) >> 12);  // 1233/4096 < log10 2
  return guess + 1 - (y < kPowersOf10[guess] ? 1 : 0);
}

// The last count decimal digits of x, written backwards from end two at a time; x keeps the
// digits above them. Returns where they start.
static char* PutDigits(char* end, std::uint64_t& x, int count) {
  char* p = end;
  for (; count >= 2; count -= 2) {
    const std::uint64_t above = x / 100;
    p -= 2;
    std::memcpy(p, kDigitPairs.data() + 2 * (x - 100 * above), 2);
    x = above;
  }
  if (count == 1) {
    const std::uint64_t above = x / 10;
    *--p = static_cast<char>('0' + (x - 10 * above));
    x = above;
  }
  return p;
}

// A number is written backwards into the end of a buffer of blanks: right-aligned in its
// field, it is one append.
struct NumberText {
  char buffer[64];
  NumberText() { std::memset(buffer, ' ', sizeof buffer); }
  char* End() { return buffer + sizeof buffer; }
};

// Appends the text from first to the end of the buffer, right-aligned in width columns.
static void AppendField(std::string& out, NumberText& number, const char* first, int width) {
  const char* const end = number.End();
  const std::ptrdiff_t blanks = width - (end - first);
  if (blanks > first - number.buffer) {
    out.append(static_cast<std::size_t>(blanks), ' ');
  } else if (blanks > 0) {
    first -= blanks;
  }
  out.append(first, static_cast<std::size_t>(end - first));
}

void AppendInt(std::string& out, long value, int width) {
  NumberText number;
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::uint64_t digits = magnitude;
  char* p = PutDigits(number.End(), digits, DecimalLength(magnitude));
  if (value < 0) *--p = '-';
  AppendField(out, number, p, width);
}

std::string FormatInt(long value, int width) {
  std::string out;
  AppendInt(out, value, width);
  return out;
}

// v·10^d is a tie (an odd multiple of 1/2) exactly when v = odd · 2^-(d+1): 5^d is odd.
static bool IsDecimalTie(double v, int decimals) {
  if (v == 0 || !std::isfinite(v)) return false;
  int exponent;
  double m = std::frexp(std::fabs(v), &exponent);  // v = m·2^exponent, m in [0.5, 1)
  // Make the significand an odd integer.
  std::int64_t n = static_cast<std::int64_t>(std::ldexp(m, 53));
  exponent -= 53;
  while ((n & 1) == 0) {
    n >>= 1;
    ++exponent;
  }
  return exponent == -(decimals + 1);
}

// Every value: to_chars prints the exact value rounded to nearest; only exact ties need a
// nudge outwards.
static void AppendFixedByToChars(std::string& out, double value, int width, int decimals) {
  if (IsDecimalTie(value, decimals))
    value = std::nextafter(value, value > 0 ? std::numeric_limits<double>::infinity()
                                            : -std::numeric_limits<double>::infinity());
  char buffer[128];  // a Real48 needs at most 39 digits before the point
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (error == std::errc()) {
    AppendRight(out, std::string_view(buffer, static_cast<std::size_t>(end - buffer)), width);
    return;
  }
  std::string text(static_cast<std::size_t>(decimals) + 400, '\0');  // any double fits
  const auto wide = std::to_chars(text.data(), text.data() + text.size(), value,
                                  std::chars_format::fixed, decimals);
  text.resize(static_cast<std::size_t>(wide.ptr - text.data()));
  AppendRight(out, text, width);
}

__extension__ typedef unsigned __int128 U128;  // a GCC and Clang type

// product·2^shift rounded to an integer, when that is below 2^64 and not a tie (the bits
// shifted out are exactly one half). U is wide enough for product and, for a negative shift,
// for 2^-shift.
template <typename U>
static bool RoundScaled(U product, int shift, std::uint64_t& scaled) {
  if (shift >= 0) {
    if (shift >= 64 || ((product >> 1) >> (63 - shift)) != 0) return false;
    scaled = static_cast<std::uint64_t>(product << shift);
    return true;
  }
  const int dropped = -shift;
  if (dropped >= static_cast<int>(sizeof(U) * 8)) {  // product < 2^(dropped-1): below one half
    scaled = 0;
    return true;
  }
  const U half = U{1} << (dropped - 1);
  const U rest = product & (half + (half - 1));
  if (rest == half) return false;
  const U rounded = (product >> dropped) + (rest > half ? 1 : 0);
  if (((rounded >> 1) >> 63) != 0) return false;
  scaled = static_cast<std::uint64_t>(rounded);
  return true;
}

// |value|·10^decimals rounded to an integer, when that is below 2^64 and not a tie. Exact:
// a finite double is m·2^e with m < 2^53, so |value|·10^d = m·5^d·2^(e+d), and m·5^d
// (below 2^98 for d <= 19) is held whole in 128 bits; the bits shifted out are compared
// with one half as they are. A tie is left to the general path, which rounds it as always.
// A Real48 has at most 40 significant bits: without the trailing zeros of m, m·5^d mostly
// fits in 64 bits, and the 128-bit steps are skipped.
static bool ScaledFixed(double value, int decimals, std::uint64_t& scaled) {
  static constexpr std::uint64_t kPowersOf5[20] = {
      1, 5, 25, 125, 625, 3125, 15625, 78125, 390625, 1953125, 9765625, 48828125,
      244140625, 1220703125, 6103515625, 30517578125, 152587890625, 762939453125,
      3814697265625, 19073486328125};
  if (decimals < 0 || decimals > 19) return false;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased == 0x7FF) return false;  // infinity, NaN
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e = -1074;  // subnormal
  if (biased != 0) {
    m |= std::uint64_t{1} << 52;
    e = biased - 1075;
  }
  if (m == 0) {
    scaled = 0;
    return true;
  }
  const int zeros = std::countr_zero(m);
  m >>= zeros;
  const int shift = e + zeros + decimals;
  std::uint64_t product;
  if (!__builtin_mul_overflow(m, kPowersOf5[decimals], &product) && shift > -64)
    return RoundScaled(product, shift, scaled);
  return RoundScaled(U128{m} * kPowersOf5[decimals], shift, scaled);
}

void AppendFixed(std::string& out, double value, int width, int decimals) {
  if (value == 0) value = 0;  // a zero prints without "-"
  std::uint64_t scaled;
  if (!ScaledFixed(value, decimals, scaled)) {
    AppendFixedByToChars(out, value, width, decimals);
    return;
  }
  NumberText number;  // a sign, 20 digits and the point at most
  char* p = number.End();
  if (decimals > 0) {
    p = PutDigits(p, scaled, decimals);
    *--p = '.';
  }
  p = PutDigits(p, scaled, DecimalLength(scaled));
  if (std::signbit(value)) *--p = '-';
  AppendField(out, number, p, width);
}

std::string FormatFixed(double value, int width, int decimals) {
  std::string out;
  AppendFixed(out, value, width, decimals);
  return out;
}

// The first three significant digits of |value|, truncated, and the decimal exponent of the
// first, exactly in 128-bit integers: |value| = m·2^e = a/b with b a power of two, and E is
// the exponent with 10^E·b <= a < 10^(E+1)·b. Taken for |value| from 1e-20 up to 2^63, where
// no product passes 2^127; false elsewhere. printf's exact digits would cost more than the
// rest of the report's numbers in the program's memory.
static U128 PowerOf10(int n) {  // n <= 38
  const int low = std::min(n, 19);
  return U128{kPowersOf10[static_cast<std::size_t>(low)]} * kPowersOf10[static_cast<std::size_t>(n - low)];
}

static bool LeadingDigits(double value, int& digits, int& exponent) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(std::fabs(value));
  const int biased = static_cast<int>(bits >> 52);
  if (biased == 0 || biased == 0x7FF) return false;  // subnormal, infinity, NaN
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
  const int e = biased - 1075;
  if (e > 10 || e < -127) return false;
  const U128 a = e >= 0 ? U128{m} << e : U128{m};
  const U128 b = e >= 0 ? U128{1} : U128{1} << -e;
  int E;
  if (a >= b) {  // below 2^63 < 10^19; b < 2^53 here
    E = 18;
    while (b * PowerOf10(E) > a) --E;
  } else {  // a = m < 2^53
    E = -1;
    while (a * PowerOf10(-E) < b)
      if (--E < -20) return false;
  }
  const U128 q = E <= 2 ? a * PowerOf10(2 - E) / b : a / (b * PowerOf10(E - 2));
  digits = static_cast<int>(q);
  exponent = E;
  return true;
}

std::string FormatShortScientific(double value) {
  int digit1 = 0, digit2 = 0, exponent = 0;
  if (value != 0) {
    int digits;
    if (!LeadingDigits(value, digits, exponent)) {
      // Every significant digit of a double, exactly.
      constexpr int kPrecision = 800;
      std::vector<char> buffer(kPrecision + 32);
      std::snprintf(buffer.data(), buffer.size(), "%.*e", kPrecision, std::fabs(value));
      digits = 100 * (buffer[0] - '0') + 10 * (buffer[2] - '0') + (buffer[3] - '0');
      exponent = std::atoi(std::strchr(buffer.data(), 'e') + 1);
    }
    // Rounded to two, half away from zero.
    digit1 = digits / 100;
    digit2 = digits / 10 % 10;
    if (digits % 10 >= 5) {
      if (++digit2 == 10) {
        digit2 = 0;
        if (++digit1 == 10) {
          digit1 = 1;
          ++exponent;
        }
      }
    }
  }
  const int x = std::abs(exponent);  // at most 324
  auto digit = [](int d) { return static_cast<char>('0' + d); };
  return {value < 0 ? '-' : ' ', digit(digit1), '.', digit(digit2), 'E', exponent < 0 ? '-' : '+',
          digit(x / 1000), digit(x / 100 % 10), digit(x / 10 % 10), digit(x % 10)};
}

}  // namespace tav
