// Report number formats: i:w, x:w:d with ties away from zero, the short scientific form.
#include "analysis/report_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "analysis/real48.h"

namespace tav {
namespace {

TEST(ReportFormat, Fixed) {
  const struct {
    double value;
    int width, decimals;
    const char* text;
  } kCases[] = {
      {2100000.0, 10, 2, "2100000.00"},  // the counts line's modulus: no leading blank
      {0.125, 8, 2, "    0.13"},        // exact tie: away from zero (printf gives 0.12)
      {-0.125, 8, 2, "   -0.13"},
      {2.5, 3, 0, "  3"},
      {0.375, 0, 2, "0.38"},
      {0.1, 12, 5, "     0.10000"},   // 0.1000000000000000055: no tie
      {1.0 / 3, 10, 4, "    0.3333"},
      {-1e-9, 10, 6, " -0.000000"},    // a negative value rounding to zero keeps its sign
      {0.0, 10, 6, "  0.000000"},
      {-0.0, 10, 4, "    0.0000"},     // an exact zero never shows "-"
      {123456.789, 4, 1, "123456.8"},    // wider than the field: never cut
      {-26.666666666, 10, 4, "  -26.6667"},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text) << c.value;
  const std::string wide = FormatFixed(1e200, 5, 2);  // far wider than any buffer
  EXPECT_EQ(wide.substr(0, 6), "999999");             // the double just below 10^200
  EXPECT_EQ(wide.size(), 200u + 3);
}

// x:w:d as to_chars gives it, ties nudged outwards first: the general way, which the
// integer arithmetic of FormatFixed must match for every value.
std::string FixedByToChars(double value, int width, int decimals) {
  if (value == 0) value = 0;
  int exponent;
  const double m = std::frexp(std::fabs(value), &exponent);
  if (value != 0 && std::isfinite(value)) {
    auto n = static_cast<std::int64_t>(std::ldexp(m, 53));
    exponent -= 53;
    for (; (n & 1) == 0; n >>= 1) ++exponent;
    if (exponent == -(decimals + 1))
      value = std::nextafter(value, value > 0 ? std::numeric_limits<double>::infinity()
                                              : -std::numeric_limits<double>::infinity());
  }
  char buffer[400];  // any double with up to 10 decimals
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                 std::chars_format::fixed, decimals).ptr;
  const auto size = static_cast<int>(end - buffer);
  return std::string(static_cast<std::size_t>(std::max(width - size, 0)), ' ') +
         std::string(buffer, end);
}

// Over every precision and width the program uses: random Real48 values over the whole range
// and where the integer path turns to the general one (2^64 scaled), random doubles of every
// kind, exact ties and the doubles beside them, the doubles nearest to decimal ties, powers
// of ten, zero, the ends of the ranges.
TEST(ReportFormat, FixedAgreesWithTheGeneralWayOnMillionsOfValues) {
  constexpr int kDecimals[] = {0, 1, 2, 4, 5, 6, 9, 10};
  constexpr int kWidths[] = {0, 10, 18, 27};
  std::mt19937_64 random(18);
  std::vector<double> values = {0.0, -0.0, std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::lowest(),
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN(),
                                std::ldexp(1.0, -128), -std::ldexp(1.0, -128),
                                std::ldexp(2.0 - std::ldexp(1.0, -39), 126)};
  auto withNeighbours = [&](double v) {
    values.push_back(v);
    values.push_back(-v);
    for (double side : {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()}) {
      double w = v;
      for (int i = 0; i < 3; ++i) {
        w = std::nextafter(w, side);
        values.push_back(w);
        values.push_back(-w);
      }
    }
  };
  for (int k = -45; k <= 45; ++k) withNeighbours(std::pow(10.0, k));
  for (int d : kDecimals) {
    withNeighbours(std::ldexp(1.0, 64) / std::pow(10.0, d));  // where 64 bits end
    for (int i = 0; i < 2000; ++i) {
      // Exact ties odd·2^-(d+1), with Real48's 40 bits or a double's 53.
      const int bits = i % 2 == 0 ? 40 : 53;
      const auto odd = static_cast<double>((random() >> (64 - bits + random() % 30)) | 1);
      withNeighbours(std::ldexp(odd, -(d + 1)));
      // The double nearest to a decimal tie (k + 1/2)/10^d.
      const auto k = static_cast<double>(random() >> (11 + random() % 50));
      withNeighbours((k + 0.5) / std::pow(10.0, d));
    }
  }
  for (int i = 0; i < 500000; ++i) {
    unsigned char bytes[6];
    const std::uint64_t word = random();
    for (int b = 0; b < 6; ++b) bytes[b] = static_cast<unsigned char>(word >> (8 * b));
    // Half over Real48's whole range, half where a report's numbers lie (2^-45..2^70).
    if (i % 2 == 1) bytes[0] = static_cast<unsigned char>(129 - 45 + (word >> 48) % 116);
    values.push_back(Real48::FromBytes(bytes).ToDouble());
  }
  for (int i = 0; i < 100000; ++i) values.push_back(std::bit_cast<double>(random()));

  long compared = 0;
  int mismatches = 0;
  for (std::size_t i = 0; i < values.size(); ++i)
    for (int d : kDecimals) {
      const int width = kWidths[(i + static_cast<std::size_t>(d)) % 4];
      const std::string expected = FixedByToChars(values[i], width, d);
      const std::string text = FormatFixed(values[i], width, d);
      ++compared;
      if (text != expected && ++mismatches <= 10)
        ADD_FAILURE() << std::hexfloat << values[i] << " d=" << d << ": " << text << " instead of " << expected;
    }
  EXPECT_EQ(mismatches, 0) << "of " << compared;
  EXPECT_GT(compared, 8000000);
}

TEST(ReportFormat, Integer) {
  EXPECT_EQ(FormatInt(3, 4), "   3");
  EXPECT_EQ(FormatInt(-12, 5), "  -12");
  EXPECT_EQ(FormatInt(123456, 3), "123456");
  EXPECT_EQ(FormatInt(0, 1), "0");
  EXPECT_EQ(FormatInt(std::numeric_limits<long>::min(), 0), "-9223372036854775808");
  EXPECT_EQ(FormatInt(7, 70), std::string(69, ' ') + "7");  // wider than a field's room
  std::string line = "x";
  AppendInt(line, 42, 4);
  AppendFixed(line, -0.5, 6, 1);
  AppendRight(line, "ab", 3);
  EXPECT_EQ(line, "x  42  -0.5 ab");
}

TEST(ReportFormat, ShortScientific) {
  const struct {
    double value;
    const char* text;
  } kCases[] = {
      {0.025, " 2.5E-0002"},
      {0.1, " 1.0E-0001"},
      {0.0, " 0.0E+0000"},
      {12.0, " 1.2E+0001"},
      {0.996, " 1.0E+0000"},  // rounding carries into the exponent
      {0.125, " 1.3E-0001"},  // exact tie away from zero
      {-3.46e-7, "-3.5E-0007"},
      {1.5e300, " 1.5E+0300"},
  };
  for (const auto& c : kCases) EXPECT_EQ(FormatShortScientific(c.value), c.text) << c.value;
}

// The exact short way against every digit from printf, then rounded half away from zero: at
// the ties of the third digit and beside them, at powers of ten and two, at the ends of the
// short way's range, and over random values of every magnitude.
TEST(ReportFormat, ShortScientificAsEveryDigitRounded) {
  auto reference = [](double v) {
    std::vector<char> digits(840);
    std::snprintf(digits.data(), digits.size(), "%.800e", std::fabs(v));
    int d = 10 * (digits[0] - '0') + (digits[2] - '0') + (digits[3] >= '5' ? 1 : 0);
    int exponent = std::atoi(std::strchr(digits.data(), 'e') + 1);
    if (d == 100) d = 10, ++exponent;
    char text[32];
    std::snprintf(text, sizeof text, "%c%d.%dE%c%04d", v < 0 ? '-' : ' ', d / 10, d % 10,
                  exponent < 0 ? '-' : '+', std::abs(exponent));
    return std::string(text);
  };
  std::vector<double> values;
  for (int p = -330; p <= 310; ++p) {
    const double ten = std::pow(10.0, p);
    for (double tie : {1.25, 1.35, 9.95, 9.5, 1.0, 9.99, 2.0})
      values.push_back(tie * ten);
    values.push_back(std::ldexp(1.0, p));
  }
  for (int k = 1; k < 4096; ++k) values.push_back(std::ldexp(k + 0.5, -(k % 12)));  // exact ties
  std::mt19937_64 random(18);
  for (int i = 0; i < 20000; ++i) {
    const double v = std::ldexp(1.0 + static_cast<double>(random() >> 11) * 0x1p-53,
                                static_cast<int>(random() % 240) - 140);
    values.push_back(v);
  }
  values.insert(values.end(), {1e-20, 1e-21, 0x1p63, 0x1p63 * (1 - 0x1p-53), 0x1p64,
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::max()});
  for (double v : values) {
    for (double w : {v, std::nextafter(v, 0.0), std::nextafter(v, 1e308), -v}) {
      if (w == 0 || !std::isfinite(w)) continue;
      ASSERT_EQ(FormatShortScientific(w), reference(w)) << std::hexfloat << w;
    }
  }
}

}  // namespace
}  // namespace tav
