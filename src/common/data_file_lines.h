// The lines of the model data file: how the writer lays out each line and how a line read
// back splits into words. Every value line carries its full number of words, an empty value
// written as "0", so that readers that take words by position never shift.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/number_words.h"

namespace tav {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kLoadTerminator = "0 0 0 0";
// The word written for an empty cell or a value the writer cannot find.
constexpr std::string_view kMissingWord = "0";

// Line widths the writer cuts to.
constexpr std::size_t kCountWidth = 4;
constexpr std::size_t kModulusWidth = 9;
constexpr std::size_t kNodeValueWidth = 9;
constexpr std::size_t kCommentWidth = 55;

// The first characters of a text, at most width of them.
std::string_view Cut(std::string_view text, std::size_t width);
// The text, or "0" when it is empty.
std::string_view OrMissing(std::string_view text);

// Line 1: three count texts, each cut to 4 characters and followed by a blank.
std::string CountsLine(std::string_view supportCount, std::string_view stiffnessCount,
                       std::string_view loadedCount);
// Line 6: the number of prescribed displacements, left-justified in 4 characters.
std::string PrescribedCountLine(long count);
// One prescribed displacement: its degree-of-freedom number, a blank, the value.
std::string PrescribedLine(long dof, std::string_view value);
// Words each followed by a blank, each cut to width (0: not cut), empty ones written as "0":
// node lines (width 9), element lines and load lines.
std::string BlankEndedLine(std::initializer_list<std::string_view> words, std::size_t width = 0);
// An element stiffness line: element type and a blank, then A, J and E separated by blanks;
// no blank at its end.
std::string StiffnessLine(std::string_view elementType, std::string_view area,
                          std::string_view inertia, std::string_view modulus);

// Reading: every data line is taken with at most this many characters.
constexpr std::size_t kDataLineLength = 79;
constexpr std::size_t kWordsPerLine = 5;

// The words of a line: runs of characters other than the blank; at most five of at most
// 15 characters. overfull tells that the line held more than that.
struct LineWords {
  std::array<std::string, kWordsPerLine> word;  // word[0] is word 1
  bool overfull = false;
};
LineWords SplitWords(std::string_view line);

}  // namespace tav
