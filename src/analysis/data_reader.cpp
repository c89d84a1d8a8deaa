// Word reader and number rules of the data file.
#include "analysis/data_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "analysis/dos_errors.h"
#include "analysis/report_texts.h"
#include "analysis/run_time_error.h"
#include "common/data_words.h"
#include "platform/dos.h"

namespace tav {

void MakeDataFileText(std::string& text) {
  text.resize(std::min(text.size(), text.find('\x1A')));
  // In place: the text only ever gets shorter. What stands between two CRs moves as a whole.
  char* const begin = text.data();
  const char* const end = begin + text.size();
  char* out = begin;
  const char* in = begin;
  for (;;) {
    const auto* cr =
        static_cast<const char*>(std::memchr(in, '\r', static_cast<std::size_t>(end - in)));
    const auto run = static_cast<std::size_t>((cr ? cr : end) - in);
    if (out != in) std::memmove(out, in, run);
    out += run;
    if (!cr) break;
    in = cr + 1;
    if (in == end || *in != '\n') *out++ = '\n';  // a CR alone ends a line too
  }
  text.resize(static_cast<std::size_t>(out - begin));
}

// The failure of errno on hostPath.
static bool Failed(OpenFailure& failure, int error, const std::string& hostPath) {
  failure.code = DosErrorCode(error, false, hostPath);
  failure.systemText = IsDosFileCode(failure.code) ? std::string() : SystemErrorText(error);
  return false;
}

bool OpenDataReader(DataReader& reader, const std::string& dosName, OpenFailure& failure) {
  // A NUL would cut the name short and make it name another file.
  if (dosName.find('\0') != std::string::npos) return Failed(failure, ENOENT, {});
  const std::string host = HostPath(dosName);
  // O_NONBLOCK: a FIFO under the name must not hang the open.
  const int fd = open(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Failed(failure, errno, host);
  struct stat st;
  if (fstat(fd, &st) != 0) {
    const int error = errno;
    close(fd);
    return Failed(failure, error, host);
  }
  if (!S_ISREG(st.st_mode)) {
    // A folder or a device holds no model: DOS refused to open one (access denied).
    close(fd);
    return Failed(failure, EACCES, host);
  }
  // Read straight into the text, one byte more than the file holds so that the first read
  // also sees its end.
  std::string bytes(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)) + 1, '\0');
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) bytes.resize(2 * bytes.size());
    const ssize_t n = read(fd, bytes.data() + used, bytes.size() - used);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      close(fd);
      return Failed(failure, error, host);
    }
    used += static_cast<std::size_t>(n);
  }
  bytes.resize(used);
  reader.identity = IdentityOf(fd);
  close(fd);
  reader.name = dosName;
  reader.host = host;
  MakeDataFileText(bytes);
  reader.text = std::move(bytes);
  reader.pos = 0;
  reader.line = 1;
  return true;
}

std::string Wanted::Text() const {
  std::string text(name);
  if (!of.empty()) text.append(of).append(std::to_string(number));
  return text;
}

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

void EndLine(DataReader& reader) { SkipRestOfLine(reader.text, reader.pos, reader.line); }

// The next word, its line in wordLine; empty at the end of the file.
static std::string_view NextDataWord(DataReader& reader, int& wordLine) {
  const std::string_view word = NextWord(reader.text, reader.pos, reader.line);
  wordLine = reader.line;
  return word;
}

// The last line of the file, where it ended.
static int LastLine(const DataReader& reader) {
  const std::string& t = reader.text;
  int lines = 0;
  for (char c : t) lines += c == '\n';
  if (!t.empty() && t.back() != '\n') ++lines;
  return lines < 1 ? 1 : lines;
}

// The end of the file where a number is wanted: 0, or error 100 inside a section the model
// cannot do without.
static void AtEndOfFile(const DataReader& reader, const Wanted& what) {
  if (reader.missingSection.empty()) return;
  throw RunTimeError(exit_code::kReadError,
                     std::string(text::kEndedEarly) +
                         std::string(reader.missingSection) + std::string(text::kWanted) +
                         what.Text() + ")",
                     reader.name, LastLine(reader));
}

// The word as it may be shown in a message: cut when long.
static std::string Quoted(std::string_view word) {
  std::string shown(word.substr(0, 40));
  if (word.size() > 40) shown += "...";
  return "\"" + shown + "\"";
}

std::int16_t ReadInteger(DataReader& reader, const Wanted& what) {
  int line;
  const std::string_view word = NextDataWord(reader, line);
  if (word.empty()) {
    AtEndOfFile(reader, what);
    return 0;
  }
  long value;
  if (!ParseIntegerWord(word, value))
    throw RunTimeError(exit_code::kBadNumber,
                       Quoted(word) + std::string(text::kNotInteger) + what.Text() + ")",
                       reader.name, line);
  if (value < -32768 || value > 32767)
    throw RunTimeError(exit_code::kRangeError,
                       Quoted(word) + std::string(text::kIntegerRange) +
                           what.Text() + ")",
                       reader.name, line);
  return static_cast<std::int16_t>(value);
}

Real48 ReadReal(DataReader& reader, const Wanted& what) {
  int line;
  const std::string_view word = NextDataWord(reader, line);
  if (word.empty()) {
    AtEndOfFile(reader, what);
    return Real48();
  }
  long double value;
  if (!ParseRealWord(word, value))
    throw RunTimeError(exit_code::kBadNumber,
                       Quoted(word) + std::string(text::kNotReal) + what.Text() + ")",
                       reader.name, line);
  try {
    return R(value);
  } catch (const RunTimeError& e) {
    throw RunTimeError(e.code,
                       Quoted(word) +
                           std::string(text::kRealTooLarge) +
                           what.Text() + ")",
                       reader.name, line);
  }
}

}  // namespace tav
