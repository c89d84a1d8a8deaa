// Real48's run-time errors.
#include "analysis/real48.h"

#include <cmath>

#include "analysis/report_texts.h"
#include "analysis/run_time_error.h"

namespace tav {

void Real48::Fail(long double x) {
  if (std::isnan(x))
    throw RunTimeError(exit_code::kInvalidOperation,
                       std::string(text::kInvalidOperation));
  throw RunTimeError(exit_code::kOverflow,
                     std::string(text::kOverflow));
}

long double Divide(long double a, long double b) {
  if (b == 0) {
    if (a == 0 || std::isnan(a))
      throw RunTimeError(exit_code::kInvalidOperation,
                         std::string(text::kInvalidOperation));
    throw RunTimeError(exit_code::kDivisionByZero, std::string(text::kDivisionByZero));
  }
  return a / b;
}

Real48 Real48::FromQuad(__float128 x) {
  Real48 r;
  r.bits_ = Round(x);
  return r;
}

}  // namespace tav
