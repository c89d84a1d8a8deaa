// The formulas of the standard sections and the reading of the dimension fields.
#include "shell/sections/section_formulas.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

namespace tav {

double ReadFieldValue(std::string_view text) {
  int digits = 0, points = 0;
  for (char c : text) {
    if (c == '.') ++points;
    else if (c >= '0' && c <= '9') ++digits;
    else return 0.0;
  }
  if (digits == 0 || points > 1) return 0.0;
  // from_chars, not strtod: the user's locale must not change the decimal point.
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() ? value : 0.0;
}

SectionProperties ComputeSection(SectionShape shape, double first, double second) {
  constexpr double pi = std::numbers::pi;
  switch (shape) {
    case SectionShape::Rectangle:
      return {first * second, first * std::pow(second, 3.0) / 12.0};
    case SectionShape::Circle:
      return {pi * std::pow(first, 2.0) / 4.0, pi * std::pow(first, 4.0) / 64.0};
    case SectionShape::ThinRing:
      return {pi * first * second, pi * second * std::pow(first, 3.0) / 8.0};
    case SectionShape::ThickRing:
      return {pi * (std::pow(first, 2.0) - std::pow(second, 2.0)) / 4.0,
              pi * (std::pow(first, 4.0) - std::pow(second, 4.0)) / 64.0};
  }
  return {0.0, 0.0};
}

std::optional<SectionResult> StoreSectionResult(const SectionProperties& properties) {
  constexpr double kFloatMax = std::numeric_limits<float>::max();
  for (double v : {properties.area, properties.inertia})
    if (!std::isfinite(v) || std::fabs(v) > kFloatMax) return std::nullopt;
  return SectionResult{static_cast<float>(properties.area),
                       static_cast<float>(properties.inertia)};
}

}  // namespace tav
