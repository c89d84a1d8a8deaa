// EditPolygonSection: A and J of a section of any other configuration, from the corners of
// its outline typed into a point table; and the calculation itself.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "shell/model/section_result.h"

namespace tav {

struct PolygonPoint {
  float x, y;
};

enum class PolygonOutcome {
  Computed,
  ZeroArea,    // the outline encloses no area: J would divide by zero
  OutOfRange,  // a sum beyond the range of a 32-bit float
};

struct PolygonComputation {
  PolygonOutcome outcome;
  SectionResult result;  // when Computed
};

// The outline's points in the order of the traversal, the first repeated as the last. A, the
// first moment S and the second moment I about the x axis are summed edge by edge in 32-bit
// floats; J = I - S^2 / A is about the parallel axis through the centroid. An outline
// traversed counter-clockwise gives the same values as clockwise (absolute values).
PolygonComputation ComputePolygonSection(std::span<const PolygonPoint> points);

// A coordinate cell as a real: an optional minus, digits with at most one point; nothing
// when the text does not read as a number.
std::optional<float> ReadPolygonCoordinate(std::string_view text);

// The prompt for the point count, the point table, and the calculation. True when the
// SectionResult is to be entered into the stiffness row. F1 in the table calls showHelp.
bool EditPolygonSection(SectionResult& result, void (*showHelp)(int topic));

}  // namespace tav
