// Word reader and number rules of the data file.
#include "analysis/data_reader.h"

#include <locale.h>
#include <stdlib.h>

#include <cctype>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>

#include "analysis/dos_errors.h"
#include "analysis/run_time_error.h"
#include "platform/cp866.h"
#include "platform/dos.h"

namespace tav {

bool OpenDataReader(DataReader& reader, const std::string& dosName, int& dosError) {
  const std::string host = HostPath(dosName);
  errno = 0;
  std::ifstream in(host, std::ios::binary);
  if (!in) {
    dosError = DosErrorCode(errno ? errno : ENOENT, false, host);
    return false;
  }
  std::ostringstream all;
  all << in.rdbuf();
  if (in.bad()) {
    dosError = DosErrorCode(errno, false, host);
    return false;
  }
  reader.name = dosName;
  reader.text = std::move(all).str();
  reader.pos = 0;
  reader.line = 1;
  return true;
}

std::string WhereInFile(const DataReader& reader, int line) {
  return reader.name + std::string(", строка "_cp) + std::to_string(line) + ": ";
}

static bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string ReadTextLine(DataReader& reader) {
  std::string out;
  const std::string& t = reader.text;
  while (reader.pos < t.size() && t[reader.pos] != '\n') {
    const char c = t[reader.pos++];
    const bool crBeforeLf = c == '\r' && reader.pos < t.size() && t[reader.pos] == '\n';
    if (!crBeforeLf && out.size() < 255) out += c;
  }
  EndLine(reader);
  return out;
}

void EndLine(DataReader& reader) {
  const std::string& t = reader.text;
  while (reader.pos < t.size() && t[reader.pos] != '\n') ++reader.pos;
  if (reader.pos < t.size()) {
    ++reader.pos;
    ++reader.line;
  }
}

// The next word, its line in wordLine; empty at the end of the file.
static std::string_view NextWord(DataReader& reader, int& wordLine) {
  const std::string& t = reader.text;
  while (reader.pos < t.size() && IsSeparator(t[reader.pos])) {
    if (t[reader.pos] == '\n') ++reader.line;
    ++reader.pos;
  }
  const std::size_t start = reader.pos;
  while (reader.pos < t.size() && !IsSeparator(t[reader.pos])) ++reader.pos;
  wordLine = reader.line;
  return std::string_view(t).substr(start, reader.pos - start);
}

static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsIntegerWord(std::string_view w) {
  std::size_t i = 0;
  if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
  if (i == w.size()) return false;
  for (; i < w.size(); ++i)
    if (!IsDigit(w[i])) return false;
  return true;
}

bool IsRealWord(std::string_view w) {
  std::size_t i = 0;
  if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < w.size() && IsDigit(w[i])) ++i, ++digits;
  if (i < w.size() && w[i] == '.') {
    ++i;
    while (i < w.size() && IsDigit(w[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < w.size() && (w[i] == 'e' || w[i] == 'E')) {
    ++i;
    if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < w.size() && IsDigit(w[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == w.size();
}

// The word as it may be shown in a message: cut when long.
static std::string Quoted(std::string_view word) {
  std::string shown(word.substr(0, 40));
  if (word.size() > 40) shown += "...";
  return "\"" + shown + "\"";
}

std::int16_t ReadInteger(DataReader& reader, std::string_view what) {
  int line;
  const std::string_view word = NextWord(reader, line);
  if (word.empty()) return 0;
  if (!IsIntegerWord(word))
    throw RunTimeError(exit_code::kBadNumber,
                       WhereInFile(reader, line) + Quoted(word) +
                           std::string(" вместо целого числа ("_cp) + std::string(what) + ")");
  long value = 0;
  const bool negative = word[0] == '-';
  for (char c : word) {
    if (!IsDigit(c)) continue;
    value = value * 10 + (c - '0');
    if (value > 32768) break;
  }
  if (negative) value = -value;
  if (value < -32768 || value > 32767)
    throw RunTimeError(exit_code::kRangeError,
                       WhereInFile(reader, line) + Quoted(word) +
                           std::string(" вне пределов -32768..32767 ("_cp) + std::string(what) +
                           ")");
  return static_cast<std::int16_t>(value);
}

Real48 ReadReal(DataReader& reader, std::string_view what) {
  int line;
  const std::string_view word = NextWord(reader, line);
  if (word.empty()) return Real48();
  if (!IsRealWord(word))
    throw RunTimeError(exit_code::kBadNumber,
                       WhereInFile(reader, line) + Quoted(word) +
                           std::string(" вместо числа ("_cp) + std::string(what) + ")");
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  const std::string text(word);
  const long double value = strtold_l(text.c_str(), nullptr, cLocale);
  try {
    return R(value);
  } catch (const RunTimeError& e) {
    throw RunTimeError(e.code, WhereInFile(reader, line) + Quoted(word) +
                                   std::string(" слишком велико по модулю для вещественного числа ("_cp) +
                                   std::string(what) + ")");
  }
}

}  // namespace tav
