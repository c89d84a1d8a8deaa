// The text of a double in the results document: the digits and layout of nlohmann::json's
// dump(), made in fewer steps.
#pragma once

#include <cstddef>

namespace tav {

// Writes the finite value v at out as nlohmann::detail::to_chars writes it: grisu2's shortest
// digits, decimal from 1e-5 up to 1e15 ("0.00125", "1500.0", "-0.0"), else "d.ddde+XX".
// out needs room for kJsonDoubleRoom characters, though the text has at most 24; returns its end.
inline constexpr std::size_t kJsonDoubleRoom = 32;
char* WriteJsonDouble(char* out, double v);

}  // namespace tav
