// The data-file words: the scanner, the number grammar and the values from_chars gives.
#include "common/data_words.h"

#include <gtest/gtest.h>

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tav {
namespace {

// The general way, as the reader took every real word before it had an exact short cut.
long double ThroughStrtold(const std::string& w) {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return strtold_l(w.c_str(), nullptr, c);
}
double ThroughStrtod(const std::string& w) {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return strtod_l(w.c_str(), nullptr, c);
}

// Equal values with equal signs of zero (a long double's padding bytes are not compared).
template <typename T>
bool SameValue(T a, T b) {
  return a == b && std::signbit(a) == std::signbit(b);
}

TEST(DataWords, WordsAcrossLinesWithTheirLines) {
  const std::string_view text = "  7 rest\r\n\n\t-2.5e1 x\n  3";
  std::size_t pos = 0;
  int line = 1;
  EXPECT_EQ(NextWord(text, pos, line), "7");
  SkipRestOfLine(text, pos, line);
  EXPECT_EQ(line, 2);
  EXPECT_EQ(NextWord(text, pos, line), "-2.5e1");  // after an empty line and a tab
  EXPECT_EQ(line, 3);
  EXPECT_EQ(NextWord(text, pos, line), "x");
  EXPECT_EQ(NextWord(text, pos, line), "3");
  EXPECT_EQ(line, 4);
  EXPECT_EQ(NextWord(text, pos, line), "");
  SkipRestOfLine(text, pos, line);
  EXPECT_EQ(line, 4);
  // Blanks alone separate: a tab stays in the word.
  pos = 0;
  EXPECT_EQ(NextWord("1\t2 3", pos, line, " "), "1\t2");
}

TEST(DataWords, Grammar) {
  const struct {
    const char* word;
    bool integer, real;
  } kCases[] = {
      {"12", true, true},  {"-7", true, true},     {"+3", true, true},   {"2.0", false, true},
      {"5.", false, true}, {".5", false, true},    {"1e5", false, true}, {"-2.5E-03", false, true},
      {".", false, false}, {"1e", false, false},   {"e5", false, false}, {"1.2.3", false, false},
      {"-", false, false}, {"0x10", false, false}, {"1,5", false, false}, {"inf", false, false},
      {"?", false, false}, {"1e+", false, false},  {"", false, false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(IsIntegerWord(c.word), c.integer) << c.word;
    EXPECT_EQ(IsRealWord(c.word), c.real) << c.word;
  }
}

// The one-pass readers against the grammar and the values, on words of every kind: each
// accepts exactly the words of its kind and gives their value.
TEST(DataWords, ParsingAsTheGrammarAndTheValues) {
  std::vector<std::string> words = {
      "12", "-7", "+3", "2.0", "5.", ".5", "1e5", "-2.5E-03", ".", "1e", "e5", "1.2.3", "-",
      "0x10", "1,5", "inf", "?", "1e+", "", "+-1", "--1", "1e5x", "1.5e", "1e-", "+.e1", "0e99999",
      "-0e9999999", "1e9999999", "9223372036854775807", "9223372036854775808",
      "-9223372036854775808", "-9223372036854775809", "99999999999999999999999",
      "-99999999999999999999999", "00000000000000000000000000000000001", "-0", "+0",
      "18446744073709551620", "-18446744073709551620", "92233720368547758070",
      "18446744073709551615", "18446744073709551616", "-9223372036854775807",
  };
  std::mt19937_64 random(7);
  const std::string kAlphabet = "0123456789+-.eEx ";
  for (int k = 0; k < 200000; ++k) {
    std::string w;
    for (unsigned n = random() % 8; n > 0; --n) w += kAlphabet[random() % kAlphabet.size()];
    words.push_back(w);
  }
  for (const std::string& w : words) {
    long integer = 12345;
    ASSERT_EQ(ParseIntegerWord(w, integer), IsIntegerWord(w)) << w;
    if (IsIntegerWord(w)) {
      ASSERT_EQ(integer, IntegerWordValue(w)) << w;
    }
    long double real = 0;
    ASSERT_EQ(ParseRealWord(w, real), IsRealWord(w)) << w;
    if (IsRealWord(w)) {
      ASSERT_TRUE(SameValue(real, RealWordValue<long double>(w))) << w;
    }
  }
}

TEST(DataWords, Values) {
  EXPECT_EQ(IntegerWordValue("+3"), 3);
  EXPECT_EQ(IntegerWordValue("-32768"), -32768);
  EXPECT_EQ(IntegerWordValue("99999999999999999999999"), std::numeric_limits<long>::max());
  EXPECT_EQ(IntegerWordValue("-99999999999999999999999"), std::numeric_limits<long>::min());

  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* word;
    double value;
  } kReals[] = {
      {"+2.5", 2.5},      {"5.", 5},       {".5", 0.5},          {"-2.5E-03", -0.0025},
      {"1e400", inf},     {"-1e400", -inf}, {"0.001e312", inf}, {"1e-400", 0},
      {"100000e-330", 0}, {"0e99999", 0}, {"4.9e-324", 4.9e-324},
  };
  for (const auto& c : kReals) EXPECT_EQ(RealWordValue<double>(c.word), c.value) << c.word;
  EXPECT_TRUE(std::signbit(RealWordValue<double>("-1e-400")));
  EXPECT_EQ(RealWordValue<long double>("1e5000"), std::numeric_limits<long double>::infinity());
  EXPECT_EQ(RealWordValue<long double>("123e-5000"), 0.0L);
  EXPECT_EQ(RealWordValue<long double>("0.1"), 0.1L);
}

void ExpectAsTheGeneralWay(const std::string& w) {
  EXPECT_TRUE(SameValue(RealWordValue<long double>(w), ThroughStrtold(w))) << w;
  EXPECT_TRUE(SameValue(RealWordValue<double>(w), ThroughStrtod(w))) << w;
}

// The edges of the short cut through one exact operation: significands of 19 and 20 digits
// and around 2^64 and 2^53, the largest exact powers of ten and one beyond, zeros before
// and after the digits, signs, and zero.
TEST(DataWords, RealsAtTheEdgesOfTheExactShortCut) {
  const std::vector<std::string> kWords = {
      "9999999999999999999", "-9999999999999999999", "99999999999999999999",
      "18446744073709551615", "18446744073709551616", "18446744073709551617",
      "1844674407370955161.5", "1844674407370955161.7e1", "0.18446744073709551615e20",
      "18446744073709551615e27", "18446744073709551615e-27", "18446744073709551615e28",
      "18446744073709551615e-28", "9007199254740992", "9007199254740993", "9007199254740993e-22",
      "9007199254740991e22", "9007199254740993e22", "1e22", "1e23", "1e27", "1e28", "1e-27",
      "1e-28", "3e-27", "7e27", "123456789e27", "123456789e-27", "12345678901234567890e-1",
      "0.0000000000000000000000000000000000000000001", "000000000000000000000000000000000007.25",
      "7.25000000000000000000000000000000000000000000000", "100000000000000000000000000000000",
      "1000000000000000000000000000.000000000000e-27", "0.000000000000000000000000000000e0",
      "-0", "+0", "-0.", "-.0", "0e99999", "-0e99999", "0e-99999", "-0.0e+5", "+5", "-5.",
      "-.5", "+.5e1", "2.5E-03", "1E+00027", "1e-00027", "1.7e38", "2.9387358771e-39",
      "4.9e-324", "2.2250738585072014e-308", "1.1897e4932",
      // Halfway between two long doubles above 2^64 and between two doubles above 2^53
      "36893488147419103233", "18446744073709551617e1", "9007199254740993e1",
      "0.1", "0.2", "0.3", "1.1", "2.675", "1.0000000000009094947017729282379150390625",
  };
  for (const std::string& w : kWords) ExpectAsTheGeneralWay(w);
}

// Random words of every shape that the short cut takes or passes on, two million of them.
TEST(DataWords, RandomRealsAsTheGeneralWay) {
  std::mt19937_64 random(1824);
  auto below = [&](unsigned n) { return static_cast<unsigned>(random() % n); };
  std::string w;
  for (int k = 0; k < 2000000; ++k) {
    w.clear();
    switch (below(4)) {
      case 0: w += '-'; break;
      case 1: w += '+'; break;
      default: break;
    }
    w.append(below(8) == 0 ? below(30) : 0, '0');
    const unsigned digits = 1 + below(below(2) ? 22 : 12);
    const unsigned point = below(digits + 2);
    for (unsigned d = 0; d < digits; ++d) {
      if (d == point) w += '.';
      w += static_cast<char>('0' + (d == 0 || below(5) ? below(10) : below(2) * 9));
    }
    if (point == digits) w += '.';
    w.append(below(8) == 0 ? below(30) : 0, '0');
    if (below(3)) {
      w += below(2) ? 'e' : 'E';
      const int power = static_cast<int>(below(80)) - 40;
      if (power >= 0 && below(2)) w += '+';
      w += std::to_string(power);
    }
    const long double value = RealWordValue<long double>(w);
    const long double expected = ThroughStrtold(w);
    if (!SameValue(value, expected)) {
      ADD_FAILURE() << w;
      break;
    }
    if (k % 8 == 0 && !SameValue(RealWordValue<double>(w), ThroughStrtod(w))) {
      ADD_FAILURE() << w;
      break;
    }
  }
}

}  // namespace
}  // namespace tav
