// The results' tables as CSV files (RFC 4180: CR LF, fields quoted where they must be; "." as
// the decimal point; UTF-8): NAME-nodes.csv, NAME-elements.csv, NAME-reactions.csv,
// NAME-extremes.csv. And the text file written in pieces that these and the JSON go through.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis_model.h"
#include "analysis/reactions.h"

namespace tav {

// One CSV record: fields joined by commas, quoted when they hold a comma, quote, CR or LF.
std::string CsvRecord(const std::vector<std::string>& fields);

// dir and stem are UTF-8 host names.
void WriteResultsCsv(const AnalysisModel& model, const RunResults& run,
                     const ResultsSummary& summary, const std::string& dir,
                     const std::string& stem);

// A text file written as it is made: the writer appends to Buffer() and calls Written(), which
// passes the buffer on once it holds a good piece, or hands pieces of its own to Write; a file
// (not a stream) takes each piece in one write. A file goes beside its name and is renamed
// over it by Commit, so a reader never sees half a file; one not committed (a stop on the way)
// is removed. A name that is a symbolic link or not a regular file (a device, a FIFO) is
// written straight into. A failure to open, write or rename stops with the DOS error code.
class StreamedTextFile {
 public:
  explicit StreamedTextFile(const std::string& host);
  explicit StreamedTextFile(std::FILE* stream);  // an open stream (standard output): flushed
  StreamedTextFile(const StreamedTextFile&) = delete;
  StreamedTextFile& operator=(const StreamedTextFile&) = delete;
  ~StreamedTextFile();

  std::string& Buffer() { return buffer_; }
  void Written() {
    if (buffer_.size() >= kPiece) Pass();
  }
  // Text that follows what the buffer holds, passed on as it is: a large piece needs no copy.
  void Write(const char* text, std::size_t size);
  void Commit();

 private:
  static constexpr std::size_t kPiece = 64 * 1024;
  void Pass();
  void Send(const char* text, std::size_t size);

  std::string host_;  // empty for a stream
  bool direct_ = false;  // written straight into host_, with no temporary
  std::FILE* file_ = nullptr;
  int error_ = 0;
  bool committed_ = false;
  std::string buffer_;
};

// Writes text to host through a StreamedTextFile.
void WriteTextFile(const std::string& host, const std::string& text);

}  // namespace tav
