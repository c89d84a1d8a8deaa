// The model's general data as the shell holds it: the texts the user typed, the numbers
// derived from them, and the five tables' statuses.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tav {

enum class TableStatus : int { Empty = 0, Partial = 1, Filled = 2 };

struct GeneralData {
  // The model's own values, code page 866, each at most 10 characters (typed with fewer).
  std::string elementCountText;
  std::string nodeCountText;
  std::string modulusText;
  std::string supportCountText;
  std::string stiffnessCountText;
  std::string loadedCountText;
  std::string comment;  // at most 55 characters

  // Derived by ParseGeneralData.
  std::int16_t elementCount = 0;
  std::int16_t nodeCount = 0;
  float modulus = 0;
  std::int16_t supportCount = 0;
  std::int16_t stiffnessCount = 0;
  std::int16_t loadedCount = 0;

  std::array<TableStatus, 5> tableStatus{};  // tables 1..5 at indices 0..4
};

}  // namespace tav
