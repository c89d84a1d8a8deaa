// Report number formats: i:w, x:w:d with ties away from zero, the short scientific form.
#include "analysis/report_format.h"

#include <gtest/gtest.h>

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

TEST(ReportFormat, Integer) {
  EXPECT_EQ(FormatInt(3, 4), "   3");
  EXPECT_EQ(FormatInt(-12, 5), "  -12");
  EXPECT_EQ(FormatInt(123456, 3), "123456");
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

}  // namespace
}  // namespace tav
