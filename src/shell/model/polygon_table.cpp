// The polygon section table: the prompt for the number of points, the point table in the
// table editor, and the area and moment of inertia of the closed outline.
#include "shell/model/polygon_table.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tav {

namespace {

// A sum is kept as a 32-bit float, as the table's values are; a value beyond a float's range
// is reported instead of stored.
bool StoreFloat(double value, float& stored) {
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
    return false;
  stored = static_cast<float>(value);
  return true;
}

}  // namespace

PolygonComputation ComputePolygonSection(std::span<const PolygonPoint> points) {
  float a = 0.0f, s = 0.0f, i = 0.0f;
  const PolygonComputation outOfRange{PolygonOutcome::OutOfRange, {}};
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    const double x1 = points[k].x, y1 = points[k].y;
    const double x2 = points[k + 1].x, y2 = points[k + 1].y;
    if (!StoreFloat(a + (x2 - x1) * 0.5 * (y2 + y1), a) ||
        !StoreFloat(s + (y2 * y2 + y2 * y1 + y1 * y1) * (x2 - x1) / 6.0, s) ||
        !StoreFloat(i + (x2 - x1) * (y1 + y2) * (y1 * y1 + y2 * y2) / 12.0, i))
      return outOfRange;
  }
  if (a == 0.0f) return {PolygonOutcome::ZeroArea, {}};
  float j = 0.0f;
  if (!StoreFloat(i - static_cast<double>(s) * s / a, j)) return outOfRange;
  // Counter-clockwise, A and J come out negative; the stiffness table needs their sizes.
  return {PolygonOutcome::Computed, {std::fabs(a), std::fabs(j)}};
}

std::optional<float> ReadPolygonCoordinate(std::string_view text) {
  std::string_view number = text;
  if (!number.empty() && number.front() == '-') number.remove_prefix(1);
  int digits = 0, points = 0;
  for (char c : number) {
    if (c == '.') ++points;
    else if (c >= '0' && c <= '9') ++digits;
    else return std::nullopt;
  }
  if (digits == 0 || points > 1) return std::nullopt;
  // from_chars, not strtod: the user's locale must not change the decimal point.
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  float stored = 0.0f;
  if (error != std::errc{} || end != number.data() + number.size() || !StoreFloat(value, stored))
    return std::nullopt;
  return text.front() == '-' ? -stored : stored;
}

}  // namespace tav
