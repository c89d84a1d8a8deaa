// The four standard sections and their formulas for the area A and the moment of inertia Jx
// about the horizontal axis through the centre.
#pragma once

#include <optional>
#include <string_view>

#include "shell/model/section_result.h"

namespace tav {

enum class SectionShape { Rectangle, Circle, ThinRing, ThickRing };

struct SectionProperties {
  double area;
  double inertia;
};

// A decimal real typed into a calculator field: digits with at most one point. An empty or
// unreadable text is 0.
double ReadFieldValue(std::string_view text);

// A and Jx from the two dimensions in the order of the shape's fields (the circle uses only
// the first): rectangle b, h; circle d; thin ring D (mean diameter), t (wall); thick ring
// D (outer), d (inner). Double precision, real powers.
SectionProperties ComputeSection(SectionShape shape, double first, double second);

// The values as the SectionResult stores them, or nothing when either is not a finite number
// or lies beyond the range of a 32-bit float (the calculation's floating-point fault).
std::optional<SectionResult> StoreSectionResult(const SectionProperties& properties);

}  // namespace tav
