// Comparing a report of TAV.ovl with one derived by hand.
#pragma once

#include <string>

namespace tav {

// The layout must match exactly: same lines, same words ending in the same columns. Numbers
// may differ by one unit of their last printed digit (the expected figures are exact, the
// program's carry Real48 rounding), and "-0.000000" equals "0.000000". Both are code page 866
// bytes with CR LF line ends.
void ExpectReportMatches(const std::string& actual, const std::string& expected);

}  // namespace tav
