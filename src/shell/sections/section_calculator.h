// SectionCalculator: one graphic calculator of A and Jx, from its drawing to Space or Esc.
#pragma once

#include "shell/model/section_result.h"
#include "shell/sections/section_formulas.h"

namespace tav {

enum class CalculatorOutcome {
  Leave,      // Esc: nothing to enter
  Enter,      // Space: enter the SectionResult into the row
  MathError,  // F3 gave a result that is not a finite 32-bit number
};

// Runs in graphics mode. Each F3 overwrites result; a faulting F3 leaves it untouched.
CalculatorOutcome RunSectionCalculator(SectionShape shape, SectionResult& result);

}  // namespace tav
