// WriteJsonDouble against nlohmann's own to_chars, which dump() calls: the same text for every
// kind of double, bit patterns over the whole range, the program's Real48 figures, whole
// numbers, short decimals, powers and their neighbours, subnormals and the extremes.
#include "analysis/json_numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

namespace tav {
namespace {

std::string Mine(double v) {
  char text[kJsonDoubleRoom];
  return std::string(text, WriteJsonDouble(text, v));
}

TEST(JsonNumbers, LayoutOfEachRange) {
  const struct {
    double value;
    const char* text;
  } kCases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {1.5, "1.5"},
      {-100.0, "-100.0"},
      {0.0001, "0.0001"},
      {0.00012, "0.00012"},
      {1e-5, "1e-05"},
      {-2.5e-7, "-2.5e-07"},
      {1e15, "1e+15"},
      {1e300, "1e+300"},
      {123456.789, "123456.789"},
      {1e14, "100000000000000.0"},
      {123456789012345680.0, "1.2345678901234568e+17"},
      {DBL_MAX, "1.7976931348623157e+308"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Mine(c.value), c.text);
}

// Doubles from the whole range, 53-bit and 40-bit significands alike.
TEST(JsonNumbers, TextsAsNlohmannsToChars) {
  std::mt19937_64 random(18);
  const auto fromBits = [](std::uint64_t bits) { return std::bit_cast<double>(bits); };
  const auto anyExponent = [&] { return static_cast<std::uint64_t>(random() % 2047) << 52; };
  const auto sign = [&] { return (random() & 1) << 63; };
  const auto neighbour = [&](double v) {
    // v itself or up to 3 ulps away
    return fromBits(std::bit_cast<std::uint64_t>(v) + random() % 7 - 3);
  };
  const struct {
    const char* kind;
    int count;
    std::function<double()> make;
  } kKinds[] = {
      {"bit pattern", 600000, [&] { return fromBits(sign() | anyExponent() | random() >> 12); }},
      // A Real48 has a 40-bit significand and a binary exponent from -128 to 126.
      {"Real48", 600000,
       [&] {
         const std::uint64_t exponent = 1023 - 128 + random() % 255;
         return fromBits(sign() | exponent << 52 | (random() >> 25) << 13);
       }},
      {"whole number", 200000,
       [&] { return static_cast<double>(random() >> (random() % 64)) * (sign() ? -1 : 1); }},
      // Few digits at any power of ten: where the digits end within M+'s integral part.
      {"short decimal", 300000,
       [&] {
         char text[40];
         std::snprintf(text, sizeof text, "%llue%d",
                       static_cast<unsigned long long>(random() % 1000000),
                       static_cast<int>(random() % 630) - 324);
         return std::strtod(text, nullptr);
       }},
      {"power of two", 100000,
       [&] { return neighbour(std::ldexp(1.0, static_cast<int>(random() % 2098) - 1074)); }},
      {"power of ten", 100000,
       [&] {
         return neighbour(std::strtod(
             ("1e" + std::to_string(static_cast<int>(random() % 632) - 323)).c_str(), nullptr));
       }},
      {"subnormal", 100000, [&] { return fromBits(sign() | random() >> (12 + random() % 52)); }},
      {"extreme", 1000,
       [&] {
         const double ends[] = {DBL_MAX, DBL_MIN, DBL_TRUE_MIN, 1e15, 1e-5, 1.0};
         return neighbour(ends[random() % 6]) * (sign() ? -1 : 1);
       }},
  };
  for (const auto& kind : kKinds) {
    int wrong = 0, tried = 0;
    for (int i = 0; i < kind.count; ++i) {
      const double v = kind.make();
      if (!std::isfinite(v)) continue;
      ++tried;
      char theirs[40];
      const std::string expected(theirs, nlohmann::detail::to_chars(theirs, theirs + 40, v));
      const std::string mine = Mine(v);
      if (mine != expected && ++wrong <= 5)
        ADD_FAILURE() << kind.kind << " " << std::hexfloat << v << ": " << expected
                      << " written as " << mine;
    }
    EXPECT_EQ(wrong, 0) << "of " << tried << " " << kind.kind << " values";
  }
}

}  // namespace
}  // namespace tav
