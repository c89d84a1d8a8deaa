// Data-file words and their numbers.
#include "common/data_words.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>
#include <type_traits>

namespace tav {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A plain loop over the few separators: find() would call memchr for every character.
bool IsSeparator(char c, std::string_view separators) {
  for (char s : separators)
    if (c == s) return true;
  return false;
}

std::string_view WithoutPlus(std::string_view word) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  return word;
}

// Whether a real word that from_chars finds out of range is too large rather than too small:
// the decimal exponent of its first significant digit is not negative. Every value out of
// range is far from 1 on one side or the other.
bool AboveRange(std::string_view word) {
  std::size_t i = word.find_first_not_of("+-");
  bool significant = false, afterPoint = false;
  long exponent = 0;  // of the first significant digit, from the digits alone
  for (; i < word.size() && word[i] != 'e' && word[i] != 'E'; ++i) {
    if (word[i] == '.') {
      afterPoint = true;
    } else if (significant || word[i] != '0') {
      if (!significant) exponent = afterPoint ? exponent - 1 : 0;
      else if (!afterPoint) ++exponent;
      significant = true;
    } else if (afterPoint) {
      --exponent;  // a zero after the point before the first significant digit
    }
  }
  if (!significant) return false;  // zero is never out of range
  if (i < word.size()) {
    ++i;
    const bool negative = i < word.size() && word[i] == '-';
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    long power = 0;
    for (; i < word.size(); ++i)
      if (power < 1000000) power = power * 10 + (word[i] - '0');
    exponent += negative ? -power : power;
  }
  return exponent >= 0;
}

// The value of a real word through one exact operation, where the word allows it: its
// digits from the first non-zero one make an integer s of at most 19 digits (below 2^64, or
// 2^53 for double), and its power of ten p has |p| <= the largest k for which 10^k is exact
// in T (5^k fits T's significand). Then s and 10^|p| are both exact, and s·10^p or s/10^-p
// is a single correctly rounded operation: the value that from_chars gives. Any other word
// (false) takes the general way; a word taken is always a real word.
template <typename T>
bool ExactRealWordValue(std::string_view word, T& value) {
  constexpr int kSignificandBits = std::numeric_limits<T>::digits;
  // 5^27 < 2^64 < 5^28 and 5^22 < 2^53 < 5^23.
  constexpr int kMaxExactPower = kSignificandBits >= 64 ? 27 : kSignificandBits >= 53 ? 22 : -1;
  static_assert(kMaxExactPower > 0);
  static constexpr auto kPowers = [] {
    std::array<T, kMaxExactPower + 1> powers{};
    T power = 1;
    for (T& p : powers) p = power, power *= 10;
    return powers;
  }();
  constexpr std::uint64_t kMaxSignificand =
      kSignificandBits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << kSignificandBits);
  // A double computed in wider registers would be rounded twice.
  if constexpr (!std::is_same_v<T, long double> && FLT_EVAL_METHOD != 0) return false;

  std::size_t i = 0;
  const bool negative = i < word.size() && word[i] == '-';
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  std::uint64_t significand = 0;
  int digits = 0;     // taken into the significand
  long exponent = 0;  // the power of ten of the last digit
  bool afterPoint = false, anyDigit = false;
  for (; i < word.size(); ++i) {
    const char c = word[i];
    if (c == '.' && !afterPoint) {
      afterPoint = true;
    } else if (IsDigit(c)) {
      anyDigit = true;
      if (afterPoint) --exponent;
      if (digits == 0 && c == '0') continue;  // a leading zero
      if (++digits > 19) return false;
      significand = significand * 10 + static_cast<std::uint64_t>(c - '0');
    } else {
      break;
    }
  }
  if (!anyDigit) return false;
  if (i < word.size()) {
    if (word[i] != 'e' && word[i] != 'E') return false;
    ++i;
    const bool negativePower = i < word.size() && word[i] == '-';
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    if (i == word.size()) return false;
    long power = 0;
    for (; i < word.size(); ++i) {
      if (!IsDigit(word[i]) || power > 100000) return false;
      power = power * 10 + (word[i] - '0');
    }
    exponent += negativePower ? -power : power;
  }
  if (significand > kMaxSignificand) return false;
  if (significand == 0) {
    value = negative ? -T(0) : T(0);
    return true;
  }
  if (exponent < -kMaxExactPower || exponent > kMaxExactPower) return false;
  const T s = static_cast<T>(significand);
  const T magnitude = exponent >= 0 ? s * kPowers[static_cast<std::size_t>(exponent)]
                                    : s / kPowers[static_cast<std::size_t>(-exponent)];
  value = negative ? -magnitude : magnitude;
  return true;
}

template <typename IsSeparatorChar>
std::string_view NextWordWith(std::string_view text, std::size_t& pos, int& line,
                              IsSeparatorChar isSeparator) {
  while (pos < text.size() && isSeparator(text[pos])) {
    if (text[pos] == '\n') ++line;
    ++pos;
  }
  const std::size_t start = pos;
  while (pos < text.size() && !isSeparator(text[pos])) ++pos;
  return text.substr(start, pos - start);
}

}  // namespace

std::string_view NextWord(std::string_view text, std::size_t& pos, int& line,
                          std::string_view separators) {
  // The data file's separators as one test of the character, the others by the list.
  if (separators == kWordSeparators)
    return NextWordWith(text, pos, line, [](char c) {
      return c == ' ' || c == '\t' || c == '\r' || c == '\n';
    });
  return NextWordWith(text, pos, line, [separators](char c) { return IsSeparator(c, separators); });
}

void SkipRestOfLine(std::string_view text, std::size_t& pos, int& line) {
  while (pos < text.size() && text[pos] != '\n') ++pos;
  if (pos < text.size()) {
    ++pos;
    ++line;
  }
}

bool IsIntegerWord(std::string_view w) {
  std::size_t i = 0;
  if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
  if (i == w.size()) return false;
  for (; i < w.size(); ++i)
    if (!IsDigit(w[i])) return false;
  return true;
}

std::size_t RealWordLength(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      i = j;
    }
  }
  return i;
}

bool IsRealWord(std::string_view w) {
  const std::size_t length = RealWordLength(w);
  return length > 0 && length == w.size();
}

bool ParseIntegerWord(std::string_view word, long& value) {
  std::size_t i = 0;
  const bool negative = i < word.size() && word[i] == '-';
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  if (i == word.size()) return false;
  // The magnitude up to one beyond long's, where it stays: then the value saturates as
  // IntegerWordValue's does.
  constexpr unsigned long kBeyond = static_cast<unsigned long>(std::numeric_limits<long>::max()) + 1;
  unsigned long magnitude = 0;
  for (; i < word.size(); ++i) {
    if (!IsDigit(word[i])) return false;
    const unsigned long digit = static_cast<unsigned long>(word[i] - '0');
    magnitude = magnitude > (kBeyond - digit) / 10 ? kBeyond : magnitude * 10 + digit;
  }
  if (negative)
    value = magnitude >= kBeyond ? std::numeric_limits<long>::min() : -static_cast<long>(magnitude);
  else
    value = magnitude >= kBeyond ? std::numeric_limits<long>::max() : static_cast<long>(magnitude);
  return true;
}

long IntegerWordValue(std::string_view word) {
  word = WithoutPlus(word);
  long value = 0;
  if (std::from_chars(word.data(), word.data() + word.size(), value).ec != std::errc())
    return word.front() == '-' ? std::numeric_limits<long>::min()
                               : std::numeric_limits<long>::max();
  return value;
}

namespace {

// RealWordValue the general way.
template <typename T>
T RealWordValueFromChars(std::string_view word) {
  word = WithoutPlus(word);
  T value = 0;
  if (std::from_chars(word.data(), word.data() + word.size(), value).ec == std::errc())
    return value;
  const bool negative = word.front() == '-';
  if (AboveRange(word))
    return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
  return negative ? -T(0) : T(0);
}

}  // namespace

template <typename T>
T RealWordValue(std::string_view word) {
  T value = 0;
  if (ExactRealWordValue(word, value)) return value;
  return RealWordValueFromChars<T>(word);
}

// The exact short cut takes only real words, so its words need no other test.
template <typename T>
bool ParseRealWord(std::string_view word, T& value) {
  if (ExactRealWordValue(word, value)) return true;
  if (!IsRealWord(word)) return false;
  value = RealWordValueFromChars<T>(word);
  return true;
}

template double RealWordValue<double>(std::string_view word);
template long double RealWordValue<long double>(std::string_view word);
template bool ParseRealWord<double>(std::string_view word, double& value);
template bool ParseRealWord<long double>(std::string_view word, long double& value);

}  // namespace tav
