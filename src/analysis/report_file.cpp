// The report file.
#include "analysis/report_file.h"

#include <cerrno>
#include <cstring>

#include "analysis/dos_errors.h"
#include "analysis/run_time_error.h"
#include "platform/cp866.h"
#include "platform/dos.h"

namespace tav {

ReportFile::~ReportFile() {
  if (file) std::fclose(file);
}

[[noreturn]] static void Fail(const ReportFile& report, std::string_view doing, bool writing) {
  const int error = errno;
  throw RunTimeError(DosErrorCode(error, writing, report.host),
                     std::string(doing) + report.name + " (" + Utf8ToCp866(std::strerror(error)) + ")");
}

void CreateReport(ReportFile& report, const std::string& dosName) {
  report.name = dosName;
  report.host = HostPath(dosName);
  errno = 0;
  report.file = std::fopen(report.host.c_str(), "wb");
  if (!report.file) Fail(report, "не удается создать файл отчета "_cp, false);
}

void Put(ReportFile& report, std::string_view text) {
  if (text.empty()) return;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), report.file) != text.size())
    Fail(report, "ошибка записи в файл "_cp, true);
}

void EndLine(ReportFile& report) { Put(report, "\r\n"); }

void PutLine(ReportFile& report, std::string_view text) {
  Put(report, text);
  EndLine(report);
}

void CloseReport(ReportFile& report) {
  if (!report.file) return;
  std::FILE* f = report.file;
  report.file = nullptr;
  errno = 0;
  if (std::fclose(f) != 0) Fail(report, "ошибка записи в файл "_cp, true);
}

}  // namespace tav
