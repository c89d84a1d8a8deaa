// The report file.
#include "analysis/report_file.h"

#include <unistd.h>

#include <cerrno>

#include "analysis/dos_errors.h"
#include "analysis/report_texts.h"
#include "analysis/run_time_error.h"
#include "platform/dos.h"

namespace tav {

[[noreturn]] static void Fail(const ReportFile& report, std::string_view doing, bool writing) {
  ThrowFileError(errno, writing, report.host, doing, report.name);
}

// Writes all that is pending; false with errno set when the system refuses some of it,
// which stays pending.
static bool WritePending(ReportFile& report) {
  std::size_t written;
  const bool whole = WriteAll(report.fd, report.pending.data(), report.pending.size(), written);
  report.pending.erase(0, written);
  if (written != 0) report.staleByte = false;
  return whole;
}

ReportFile::~ReportFile() {
  if (fd < 0) return;
  WritePending(*this);
  DropStaleByte(fd, staleByte);
  close(fd);
}

void CreateReport(ReportFile& report, const std::string& dosName, const FileIdentity& dataFile) {
  constexpr std::string_view kDoing = text::kCreatingReport;
  report.name = dosName;
  report.host = HostPath(dosName);
  const int fd = OpenOutputFile(report.host, report.name, dataFile, false, kDoing);
  try {
    report.staleByte = CutOutputFile(fd, report.host, report.name);
  } catch (...) {
    close(fd);
    throw;
  }
  report.fd = fd;
  report.pending.clear();
  report.block = kFirstBlock;
  report.pending.reserve(kLargestBlock + kFirstBlock);
}

// Writes a full block out.
static void WriteWhenFull(ReportFile& report) {
  if (report.pending.size() < report.block) return;
  if (!WritePending(report)) Fail(report, text::kWriteError, true);
  report.block = NextBlock(report.block);
}

void Put(ReportFile& report, std::string_view text) {
  report.pending.append(text);
  WriteWhenFull(report);
}

void Appended(ReportFile& report) { WriteWhenFull(report); }

void EndLine(ReportFile& report) {
  report.pending.append("\r\n");
  WriteWhenFull(report);
}

void PutLine(ReportFile& report, std::string_view text) {
  report.pending.append(text);
  EndLine(report);
}

void CloseReport(ReportFile& report) {
  if (report.fd < 0) return;
  const bool written = WritePending(report) && DropStaleByte(report.fd, report.staleByte);
  const int writeError = errno;
  const int fd = report.fd;
  report.fd = -1;
  report.pending.clear();
  errno = 0;
  const bool closed = close(fd) == 0;
  if (!written) errno = writeError;
  if (!written || !closed) Fail(report, text::kWriteError, true);
}

}  // namespace tav
