// Tables for writing whole numbers in decimal: the powers of ten that fit in 64 bits, and the
// pairs "00" to "99", so that digits go out two at a time.
#pragma once

#include <array>
#include <cstdint>

namespace tav {

// 10^0 … 10^19
inline constexpr std::array<std::uint64_t, 20> kPowersOf10 = [] {
  std::array<std::uint64_t, 20> powers{1};
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = 10 * powers[i - 1];
  return powers;
}();

// "00", "01", … "99"
inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

}  // namespace tav
