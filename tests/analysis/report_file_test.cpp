// The report file: what is put arrives whole across its blocks; a write the system refuses
// stops the run with the DOS code and the file's name, and what fitted stays on disk.
#include "analysis/report_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "analysis/report_texts.h"
#include "analysis/run_time_error.h"
#include "test_files.h"

namespace tav {
namespace {

using test_files::FileSizeLimit;
using test_files::ReadFile;

std::string TestPath(const std::string& extension) {
  return ::testing::TempDir() + "report_file_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + extension;
}

TEST(ReportFile, EveryByteArrivesAcrossTheBlocks) {
  const std::string path = TestPath(".res");
  std::string expected;
  {
    ReportFile report;
    CreateReport(report, path, FileIdentity{});
    for (int i = 0; i < 12000; ++i) {  // 300 KB: blocks of every size
      const std::string text = "line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 37), '.');
      if (i % 2 == 0) {
        PutLine(report, text);
      } else {
        report.pending += text;  // built in place
        EndLine(report);
      }
      expected += text + "\r\n";
    }
    CloseReport(report);
  }
  EXPECT_EQ(ReadFile(path), expected);
  std::filesystem::remove(path);
}

TEST(ReportFile, ARefusedWriteStopsWithItsCodeAndKeepsWhatFitted) {
  const std::string path = TestPath(".res");
  std::string put;
  {
    const FileSizeLimit limit(10000);  // also while the report closes
    ReportFile report;
    CreateReport(report, path, FileIdentity{});
    try {
      for (int i = 0; i < 100000; ++i) {
        const std::string line = std::to_string(i) + " of the report";
        PutLine(report, line);
        put += line + "\r\n";
      }
      FAIL() << "no write failed";
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.code, exit_code::kWriteError);
      EXPECT_EQ(e.text.find(std::string(text::kWriteError) + path), 0u) << e.text;
    }
    EXPECT_LT(put.size(), 20000u);  // the stop came soon after the limit
  }
  EXPECT_EQ(ReadFile(path), put.substr(0, 10000));
  std::filesystem::remove(path);
}

// A report replaces the one before it, whatever that held, and a report that got nothing
// (a stop before its first line) is empty, not the old one's first byte.
TEST(ReportFile, AnOldReportIsReplacedWhole) {
  const std::string path = TestPath(".res");
  const std::string longer(300000, 'o');
  for (const std::string& old : {std::string(), std::string("x"), longer}) {
    for (const std::string& text : {std::string(), std::string("A"), std::string("new report\r\n")}) {
      { std::ofstream(path, std::ios::binary) << old; }
      {
        ReportFile report;
        CreateReport(report, path, FileIdentity{});
        if (!text.empty()) Put(report, text);
        if (text.size() > 1) CloseReport(report);  // otherwise closed as a stop unwinds
      }
      EXPECT_EQ(ReadFile(path), text) << old.size() << " bytes before";
    }
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace tav
