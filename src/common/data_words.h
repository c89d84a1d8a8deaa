// The words of the model data file and of setup.tav: runs of characters between separators,
// taken one after the other across lines with the line ends counted; and the grammar and the
// values of their number words. Values are the ones std::from_chars gives, whatever the locale.
#pragma once

#include <cstddef>
#include <string_view>

namespace tav {

// Blank, tab, CR and LF; the shell splits its lines at blanks alone.
constexpr std::string_view kWordSeparators = " \t\r\n";

// The next word of text from pos on, empty at its end; pos comes to the character after the
// word, and line (from 1) counts the line ends passed, so that it is the word's line.
std::string_view NextWord(std::string_view text, std::size_t& pos, int& line,
                          std::string_view separators = kWordSeparators);
// pos to the start of the next line, line counting its end; to the end of a last line.
void SkipRestOfLine(std::string_view text, std::size_t& pos, int& line);

// Integers: an optional sign and digits only. Reals: an optional sign, digits with an
// optional point and fraction ("5." and ".5"), an optional exponent e/E with optional sign.
bool IsIntegerWord(std::string_view word);
bool IsRealWord(std::string_view word);
// The length of the real word that begins text, 0 where none does ("1e" begins with "1").
std::size_t RealWordLength(std::string_view text);

// The value of an integer word, beyond long its nearest end.
long IntegerWordValue(std::string_view word);
// The value of a real word rounded once to T (double or long double); beyond T's range an
// infinity of its sign; below it, and for long double below its normal range, 0 of its sign.
template <typename T>
T RealWordValue(std::string_view word);
extern template double RealWordValue<double>(std::string_view word);
extern template long double RealWordValue<long double>(std::string_view word);

// Both in one: the value of an integer (or real) word, or false for a word that is none.
bool ParseIntegerWord(std::string_view word, long& value);
template <typename T>
bool ParseRealWord(std::string_view word, T& value);
extern template bool ParseRealWord<double>(std::string_view word, double& value);
extern template bool ParseRealWord<long double>(std::string_view word, long double& value);

}  // namespace tav
