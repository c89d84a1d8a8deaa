// The results report <dataName>.res: code page 866 text, lines ended by CR LF. The text is
// gathered in blocks (output_files.h), each written at once; every write is tested, and a
// failure stops the run with the DOS error code. Closing on destruction writes and keeps what was put when
// a stop unwinds the run.
#pragma once

#include <string>
#include <string_view>

#include "analysis/output_files.h"

namespace tav {

struct ReportFile {
  int fd = -1;
  std::string name;  // DOS name, for messages
  std::string host;
  // What is not written yet; a line may be built in place at its end, then ended by EndLine.
  std::string pending;
  std::size_t block = 0;  // written out once pending holds this much
  bool staleByte = false;  // the first byte of the report replaced, until something is written

  ReportFile() = default;
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;
  ~ReportFile();
};

// Creates (or replaces) the report, never through a link and never over the data file.
void CreateReport(ReportFile& report, const std::string& dosName, const FileIdentity& dataFile);
void Put(ReportFile& report, std::string_view text);
// After text was built in place at the end of pending: what Put does once it has appended.
void Appended(ReportFile& report);
// Ends the current line (CR LF).
void EndLine(ReportFile& report);
// text and a line end.
void PutLine(ReportFile& report, std::string_view text);
void CloseReport(ReportFile& report);

}  // namespace tav
