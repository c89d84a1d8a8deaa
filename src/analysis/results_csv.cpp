// The CSV tables, written row by row from the same figures as the JSON; and the text file
// written in pieces.
#include "analysis/results_csv.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "analysis/dos_errors.h"
#include "analysis/report_texts.h"
#include "analysis/results_json.h"
#include "analysis/run_time_error.h"
#include "platform/cp866.h"
#include "platform/dos.h"

namespace tav {

namespace {

// A number as the shortest text that reads back as the same double; a figure with no finite
// form, or none at all, is an empty field.
void AppendField(std::string& text, RememberedTexts& texts, double v) {
  if (!std::isfinite(v)) return;
  char buffer[RememberedTexts::kRoom];
  text.append(buffer, texts.Write(buffer, v, [](char* at, double x) {
    return std::to_chars(at, at + RememberedTexts::kRoom, x).ptr;
  }));
}
void AppendField(std::string& text, RememberedTexts&, int v) {
  char buffer[16];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
  text.append(buffer, r.ptr);
}

// A record of numbers: none of them needs quotes.
template <class... Fields>
void AppendRecord(std::string& text, RememberedTexts& texts, const Fields&... fields) {
  bool first = true;
  ((text.append(first ? "" : ","), first = false, AppendField(text, texts, fields)), ...);
  text += "\r\n";
}

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// One table's file: its header, then a record for each row.
template <class Row>
void WriteTable(const std::string& dir, const std::string& stem, const char* name,
                const std::vector<std::string>& head, int count, Row row) {
  const std::filesystem::path path =
      std::filesystem::path(dir.empty() ? "." : dir) / (stem + "-" + name + ".csv");
  StreamedTextFile file(path.string());
  file.Buffer() = CsvRecord(head);
  for (int i = 0; i < count; ++i) {
    row(file.Buffer(), i);
    file.Written();
  }
  file.Commit();
}

[[noreturn]] void CannotWrite(const std::string& host, int error) {
  throw RunTimeError(DosErrorCode(error, true, host),
                     std::string(text::kWritingFile) + Utf8ToCp866(host) + " (" +
                         SystemErrorText(error) + ")");
}

}  // namespace

std::string CsvRecord(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    const std::string& f = fields[i];
    if (f.find_first_of(",\"\r\n") == std::string::npos) {
      line += f;
      continue;
    }
    line += '"';
    for (char c : f) {
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  return line + "\r\n";
}

void WriteResultsCsv(const AnalysisModel& model, const RunResults& run,
                     const ResultsSummary& summary, const std::string& dir,
                     const std::string& stem) {
  // A folder named for the tables is made when missing; a failure shows at the first file.
  std::error_code ignored;
  if (!dir.empty()) std::filesystem::create_directories(dir, ignored);
  RememberedTexts texts(ResultFigures(model));

  WriteTable(dir, stem, "nodes", {"node", "x", "y", "Px", "Py", "Mz", "ux", "uy", "rotation"},
             model.nn, [&](std::string& text, int i) {
               const NodeFigures f = NodeRow(model, run, i + 1);
               AppendRecord(text, texts, f.node, f.x, f.y, f.px, f.py, f.mz, f.ux, f.uy, f.rotation);
             });
  WriteTable(dir, stem, "elements",
             {"element", "ni", "nj", "type", "A", "J", "length", "Mi", "Mj", "Qi", "Qj", "Ni", "Nj"},
             model.ne, [&](std::string& text, int i) {
               const ElementFigures f = ElementRow(model, run, i + 1);
               const auto force = [&](int k) { return f.hasForces ? f.forces[k] : kNone; };
               AppendRecord(text, texts, f.element, f.ni, f.nj, f.type, f.area, f.inertia, f.length,
                            force(0), force(1), force(2), force(3), force(4), force(5));
             });
  // Supports and spring bars alike: what holds the frame.
  const int supports = static_cast<int>(summary.reactions.size());
  WriteTable(dir, stem, "reactions", {"node", "Rx", "Ry", "M", "spring_element"},
             supports + static_cast<int>(summary.springs.size()), [&](std::string& text, int i) {
               if (i < supports) {
                 const NodeReaction& r = summary.reactions[i];
                 const auto value = [&](int p) { return r.prescribed[p] ? r.value[p] : kNone; };
                 AppendRecord(text, texts, r.node, value(0), value(1), value(2), kNone);
               } else {
                 const SpringForce& s = summary.springs[i - supports];
                 AppendRecord(text, texts, s.node, s.onNode[0], s.onNode[1], s.onNode[2], s.element);
               }
             });
  WriteTable(dir, stem, "extremes",
             {"element", "M_max", "x_M_max", "M_min", "x_M_min", "Q_max", "x_Q_max", "Q_min",
              "x_Q_min", "N_max", "x_N_max", "N_min", "x_N_min", "v", "x_v"},
             static_cast<int>(summary.extremes.size()), [&](std::string& text, int i) {
               const ElementExtremes& x = summary.extremes[i];
               AppendRecord(text, texts, x.element, x.mMax.value, x.mMax.x, x.mMin.value, x.mMin.x,
                            x.qMax.value, x.qMax.x, x.qMin.value, x.qMin.x, x.nMax.value,
                            x.nMax.x, x.nMin.value, x.nMin.x, x.v.value, x.v.x);
             });
}

// Puts the new file in the old one's place by swapping the two names, then deletes the old
// one; false, with nothing changed, where there is no old file or the file system cannot swap.
// A rename over an existing file would make ext4 write the new one out first, at several times
// the cost of the rest of a small run's writing.
static bool ReplaceByExchange(const std::string& temporary, const std::string& host) {
  struct stat st {};
  if (lstat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, host.c_str(), RENAME_EXCHANGE) != 0)
    return false;
  std::remove(temporary.c_str());
  return true;
}

StreamedTextFile::StreamedTextFile(const std::string& host) : host_(host) {
  // A name that is a link or names something other than a regular file (a device such as
  // /dev/null, a FIFO) is written straight into: renaming over it would replace the link or
  // the device with a file. A link is followed as the user meant; anything else gets a
  // temporary beside it, never followed through a link planted under that name.
  struct stat st {};
  direct_ = lstat(host_.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
  errno = 0;
  const int fd = direct_ ? open(host_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666)
                         : open((host_ + ".part").c_str(),
                                O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  file_ = fd < 0 ? nullptr : fdopen(fd, "wb");
  if (!file_) {
    error_ = errno;
    if (fd >= 0) close(fd);
    committed_ = true;  // nothing to remove
    CannotWrite(host_, error_);
  }
  // The pieces are large already: each goes out in one write, not split by the stream's own
  // buffer.
  std::setvbuf(file_, nullptr, _IONBF, 0);
}

StreamedTextFile::StreamedTextFile(std::FILE* stream) : file_(stream) {}

StreamedTextFile::~StreamedTextFile() {
  if (committed_ || host_.empty()) return;
  std::fclose(file_);
  if (!direct_) std::remove((host_ + ".part").c_str());
}

void StreamedTextFile::Send(const char* text, std::size_t size) {
  errno = 0;
  if (!error_ && std::fwrite(text, 1, size, file_) != size) error_ = errno ? errno : EIO;
}

void StreamedTextFile::Pass() {
  Send(buffer_.data(), buffer_.size());
  buffer_.clear();
}

void StreamedTextFile::Write(const char* text, std::size_t size) {
  if (!buffer_.empty()) Pass();
  Send(text, size);
}

void StreamedTextFile::Commit() {
  Pass();
  committed_ = true;
  if (host_.empty()) {
    std::fflush(file_);
    return;
  }
  const std::string temporary = host_ + ".part";
  if (std::fclose(file_) != 0 && !error_) error_ = errno;
  if (direct_) {
    if (error_) CannotWrite(host_, error_);
    return;
  }
  if (!error_) {
    if (ReplaceByExchange(temporary, host_)) return;
    std::error_code renamed;
    std::filesystem::rename(temporary, host_, renamed);
    if (!renamed) return;
    error_ = renamed.value();
  }
  std::remove(temporary.c_str());
  CannotWrite(host_, error_);
}

void WriteTextFile(const std::string& host, const std::string& text) {
  StreamedTextFile file(host);
  file.Buffer() = text;
  file.Commit();
}

}  // namespace tav
