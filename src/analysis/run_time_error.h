// The one error type of the analysis program: a run-time error code and what went wrong in
// plain words (which file, which line, which value). main turns it into the exit status.
#pragma once

#include <stdexcept>
#include <string>

namespace tav {

// Exit codes of TAV.ovl.
//   0    normal end; interactively also every stop that showed its own message
//   1    the user chose not to calculate; the system matrix does not fit; graphics cannot start
//   2    --batch: a stop that the interactive program ends with 0 after its own message
//        (residual failure, influence-line messages, a data file that cannot be opened),
//        and a bad command line
//   2..  operating-system codes of a failed file operation (2 not found, 3 no such folder,
//        4 too many open files, 5 access denied)
//   100  read past the end of a work file, or a read error
//   101  a write failed (disk full)
//   106  a word that is not a number of the required kind
//   200  division by zero
//   201  a value out of its range
//   205  floating-point overflow
//   207  invalid floating-point operation (0/0)
namespace exit_code {
constexpr int kNormal = 0;
constexpr int kDeclined = 1;
constexpr int kBatchStop = 2;
constexpr int kReadError = 100;
constexpr int kWriteError = 101;
constexpr int kBadNumber = 106;
constexpr int kDivisionByZero = 200;
constexpr int kRangeError = 201;
constexpr int kOverflow = 205;
constexpr int kInvalidOperation = 207;
}  // namespace exit_code

struct RunTimeError : std::runtime_error {
  int code;
  // message: code page 866 text in plain words
  RunTimeError(int errorCode, const std::string& message)
      : std::runtime_error(message), code(errorCode) {}
};

}  // namespace tav
