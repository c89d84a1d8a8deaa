// The formulas of the four standard sections, the reading of the fields and the texts the
// stiffness row receives.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "shell/model/section_result.h"
#include "shell/sections/section_formulas.h"

namespace tav {
namespace {

std::string SixDecimals(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", v);
  return text;
}

TEST(SectionFormulas, TextbookCasesShownWithSixDecimalsAndEnteredWithSixDigits) {
  struct Case {
    SectionShape shape;
    double first, second;
    const char *area, *inertia;          // as the calculator shows them
    const char *areaCell, *inertiaCell;  // as the row receives them
  } const kCases[] = {
      {SectionShape::Rectangle, 2, 4, "8.000000", "10.666667", "8", "10.6667"},
      {SectionShape::Circle, 2, 0, "3.141593", "0.785398", "3.14159", "0.785398"},
      {SectionShape::ThinRing, 10, 1, "31.415927", "392.699082", "31.4159", "392.699"},
      {SectionShape::ThickRing, 4, 2, "9.424778", "11.780972", "9.42478", "11.781"},
      {SectionShape::Rectangle, 0, 0, "0.000000", "0.000000", "0", "0"},
      {SectionShape::Rectangle, 0.01, 0.01, "0.000100", "0.000000", "0.0001", "8.33333e-10"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.area);
    const SectionProperties p = ComputeSection(c.shape, c.first, c.second);
    EXPECT_EQ(SixDecimals(p.area), c.area);
    EXPECT_EQ(SixDecimals(p.inertia), c.inertia);
    const auto stored = StoreSectionResult(p);
    ASSERT_TRUE(stored);
    EXPECT_EQ(SectionValueText(stored->area), c.areaCell);
    EXPECT_EQ(SectionValueText(stored->inertia), c.inertiaCell);
  }
}

TEST(SectionFormulas, TheCircleIgnoresTheSecondField) {
  EXPECT_EQ(ComputeSection(SectionShape::Circle, 2, 99).inertia,
            ComputeSection(SectionShape::Circle, 2, 0).inertia);
}

TEST(SectionFormulas, FieldTextsReadAsDecimalRealsUnreadableAsZero) {
  struct Case {
    const char* text;
    double value;
  } const kCases[] = {{"2", 2},     {"1.5", 1.5}, {".5", 0.5}, {"5.", 5},
                      {"", 0},      {".", 0},     {"1.2.3", 0}, {"12a", 0},
                      {"-1", 0},    {"000000000000010", 10},
                      {"999999999999999", 999999999999999.0}};
  for (const Case& c : kCases) EXPECT_EQ(ReadFieldValue(c.text), c.value) << c.text;
}

TEST(SectionFormulas, ResultsBeyondAFloatAreAFaultNotAValue) {
  // b = h = 10^14: A = 10^28 fits a float, Jx = 10^56 / 12 does not.
  const SectionProperties big = ComputeSection(SectionShape::Rectangle, 1e14, 1e14);
  EXPECT_FALSE(StoreSectionResult(big));
  EXPECT_FALSE(StoreSectionResult({1.0, std::numeric_limits<double>::infinity()}));
  EXPECT_FALSE(StoreSectionResult({std::numeric_limits<double>::quiet_NaN(), 1.0}));
  const auto largest = StoreSectionResult({3.0e38, -3.0e38});
  ASSERT_TRUE(largest);
  EXPECT_EQ(SectionValueText(largest->inertia), "-3e+38");
}

}  // namespace
}  // namespace tav
