// Reports compared line by line and word by word, numbers within one unit of their last digit.
#include "report_compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <vector>

#include "platform/cp866.h"

namespace tav {
namespace {

struct Word {
  std::string text;
  std::size_t end;
};

std::vector<Word> Words(const std::string& line) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    words.push_back({line.substr(start, i - start), i});
  }
  return words;
}

// The value and the unit of the last digit of a report number; false for other words.
bool Number(const std::string& word, double& value, double& unit) {
  static const std::regex fixed(R"(-?\d+\.(\d+))");
  static const std::regex scientific(R"(-?\d\.\dE[+-]\d{4})");
  std::smatch m;
  if (std::regex_match(word, m, fixed)) {
    value = std::stod(word);
    unit = std::pow(10.0, -static_cast<double>(m[1].length()));
    return true;
  }
  if (std::regex_match(word, scientific)) {
    value = std::stod(word);
    unit = std::pow(10.0, std::stoi(word.substr(word.size() - 5)) - 1);
    return true;
  }
  return false;
}

std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  if (start != text.size()) lines.push_back("<no CR LF>" + text.substr(start));
  return lines;
}

}  // namespace

void ExpectReportMatches(const std::string& actual, const std::string& expected) {
  const std::vector<std::string> a = CrLfLines(actual), e = CrLfLines(expected);
  ASSERT_EQ(a.size(), e.size()) << Cp866ToUtf8(actual);
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::vector<Word> wa = Words(a[i]), we = Words(e[i]);
    const std::string where = "line " + std::to_string(i + 1) + "\n  got:      " +
                              Cp866ToUtf8(a[i]) + "\n  expected: " + Cp866ToUtf8(e[i]);
    ASSERT_EQ(a[i].size(), e[i].size()) << where;
    ASSERT_EQ(wa.size(), we.size()) << where;
    for (std::size_t k = 0; k < wa.size(); ++k) {
      EXPECT_EQ(wa[k].end, we[k].end) << where;
      double va, ve, ua, ue;
      if (Number(wa[k].text, va, ua) && Number(we[k].text, ve, ue)) {
        EXPECT_EQ(ua, ue) << where;
        EXPECT_LE(std::fabs(va - ve), 1.01 * ue) << where;
      } else {
        EXPECT_EQ(wa[k].text, we[k].text) << where;
      }
    }
  }
}

}  // namespace tav
