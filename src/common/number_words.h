// Numbers in the texts of the model: how a typed text reads as a number where one is needed,
// and the number words that the shell itself produces (folded section values, quotients and
// calculator results).
#pragma once

#include <string>
#include <string_view>

namespace tav {

// Leading blanks, an optional sign, then decimal digits up to the first other character;
// 0 when there are none. Saturates instead of overflowing.
long TextToInteger(std::string_view text);
// As TextToInteger, held in 16 bits as the shell's counts are.
short TextToShort(std::string_view text);

// Leading blanks, optional sign, digits, optional point and fraction, optional exponent,
// read from the start of the text; 0 when no number begins there.
double TextToDouble(std::string_view text);
// The same value as a 32-bit float, as the shell holds the modulus.
float TextToFloat(std::string_view text);

// The longest word the data file carries, and a cell's text.
constexpr std::size_t kMaxWordLength = 15;

// A section value with a modulus folded in: "%f" where six decimals keep its 32-bit value,
// otherwise the shortest exponent form that does; never longer than 15 characters.
std::string FoldedWord(double value);

// Six significant digits, trailing zeros dropped, exponent notation where the plain form
// cannot hold them ("%.6g"): 0.5, 0.01, 8.33333e-06.
std::string SixDigitWord(double value);

}  // namespace tav
