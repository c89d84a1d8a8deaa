// SectionResult: the area A and moment of inertia J that a section calculator leaves for the
// stiffness table, and their texts as the table row receives them.
#pragma once

#include <cstdio>
#include <string>

namespace tav {

struct SectionResult {
  float area = 0.0f;     // A
  float inertia = 0.0f;  // J (Jx)
};

// Six significant digits, trailing zeros dropped, exponent notation where the plain form
// cannot hold them: 8, 10.6667, 0.0012, 1e-09. Never more than the 15 characters of a cell.
inline std::string SectionValueText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

}  // namespace tav
