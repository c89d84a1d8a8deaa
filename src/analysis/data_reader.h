// The word reader of the data file: numbers are words separated by blanks, tabs and line
// ends; "then the line ends" discards the rest of the current line. A line ends with LF, CR LF
// or CR alone, and a DOS end-of-file mark (Ctrl+Z) ends the file. At the end of the file a
// number that is still wanted reads as 0, except while a section that the model cannot do
// without is read (missingSection set): there it is run-time error 100. A malformed word is
// run-time error 106, an integer outside -32768..32767 error 201; messages name the file,
// the line and the word.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/output_files.h"
#include "analysis/real48.h"

namespace tav {

struct DataReader {
  std::string name;  // code page 866 DOS name, for messages
  std::string host;  // the path it was opened by
  std::string text;  // the whole file, every line ended by LF alone
  std::size_t pos = 0;
  int line = 1;  // line of pos, from 1
  // The section being read, in plain words ("строки узлов"), while the end of the file there
  // is an error; empty where a missing number reads as 0.
  std::string_view missingSection;
  FileIdentity identity;  // the open data file, which nothing the run writes may be
};

// Makes a file's bytes the text the reader takes, in place: CR LF and a lone CR become LF,
// and the text ends at the first Ctrl+Z.
void MakeDataFileText(std::string& bytes);

// A data file that cannot be read: its exit code (DOS code, or the system's number) and,
// where that is no DOS code, the system's words for it.
struct OpenFailure {
  int code = 0;
  std::string systemText;  // code page 866; empty for a DOS code
};
// Reads the whole file, which must be a regular file; false with the failure when it cannot
// be opened or read.
bool OpenDataReader(DataReader& reader, const std::string& dosName, OpenFailure& failure);

// The value wanted, in plain words, for the message of a bad word: its name, and where it
// belongs to a numbered thing, the words for that and the number ("X" " узла " 3 reads
// "X узла 3"). Only a message forms the text.
struct Wanted {
  std::string_view name;
  std::string_view of;
  int number = 0;

  Wanted(std::string_view what) : name(what) {}
  Wanted(const char* what) : name(what) {}
  Wanted(std::string_view what, std::string_view ofWhat, int n)
      : name(what), of(ofWhat), number(n) {}
  std::string Text() const;
};

// The rest of the current line (at most 255 characters are kept), CR LF read as LF.
std::string ReadTextLine(DataReader& reader);
// Discards the rest of the current line.
void EndLine(DataReader& reader);
std::int16_t ReadInteger(DataReader& reader, const Wanted& what);
Real48 ReadReal(DataReader& reader, const Wanted& what);

}  // namespace tav
