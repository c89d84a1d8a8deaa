// The word reader of the data file: numbers are words separated by blanks, tabs and line
// ends; "then the line ends" discards the rest of the current line; at the end of the file a
// number that is still wanted reads as 0. A malformed word is run-time error 106, an integer
// outside -32768..32767 error 201; messages name the file, the line and the word.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/real48.h"

namespace tav {

struct DataReader {
  std::string name;  // code page 866 DOS name, for messages
  std::string text;  // the whole file
  std::size_t pos = 0;
  int line = 1;  // line of pos, from 1
};

// Reads the whole file; false with the DOS error code when it cannot be opened or read.
bool OpenDataReader(DataReader& reader, const std::string& dosName, int& dosError);

// The rest of the current line (at most 255 characters are kept), CR LF read as LF.
std::string ReadTextLine(DataReader& reader);
// Discards the rest of the current line.
void EndLine(DataReader& reader);
// what: the value wanted, in plain words ("число узлов"), for the message of a bad word.
std::int16_t ReadInteger(DataReader& reader, std::string_view what);
Real48 ReadReal(DataReader& reader, std::string_view what);

// "DATA\X.dat, строка 7: " — the start of a message about the current line.
std::string WhereInFile(const DataReader& reader, int line);

// Grammar of the words (no I/O; also used by the tests).
bool IsIntegerWord(std::string_view word);
bool IsRealWord(std::string_view word);

}  // namespace tav
