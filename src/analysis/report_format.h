// Number formats of the report: i:w, x:w:d and the short scientific form. Reals are rounded
// half away from zero on their exact binary value (printf alone would round ties to even).
// A number wider than its field takes the room it needs. Each Append… form adds the text at
// the end of out, so that a report line is built in place; each Format… form returns it.
#pragma once

#include <string>
#include <string_view>

namespace tav {

// i:w — decimal, right-aligned in w columns.
void AppendInt(std::string& out, long value, int width);
std::string FormatInt(long value, int width);
// x:w:d — fixed notation with d decimals, right-aligned in w columns; a negative value that
// rounds to zero keeps its "-".
void AppendFixed(std::string& out, double value, int width, int decimals);
std::string FormatFixed(double value, int width, int decimals);
// " 2.5E-0002": blank or "-", two significant digits, "E", sign and a four-digit exponent.
std::string FormatShortScientific(double value);
// A text right-aligned in w columns, never cut.
void AppendRight(std::string& out, std::string_view text, int width);
std::string AlignRight(const std::string& text, int width);

}  // namespace tav
