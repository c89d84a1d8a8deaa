// Work files: byte layout, reading back, reading past the end, deletion.
#include "analysis/work_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "analysis/report_texts.h"
#include "analysis/run_time_error.h"
#include "test_files.h"

namespace tav {
namespace {

std::vector<unsigned char> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WorkFiles, RecordLayoutsAndLifecycle) {
  const std::string stem = ::testing::TempDir() + "work_files_test";
  DiagramFiles files;
  ASSERT_TRUE(CreateWorkFiles(files, stem, stem + ".dat", FileIdentity{}));
  Matrix6 m;
  m(1, 1) = Real48(1.0L);
  m(1, 2) = Real48(-1.0L);
  m(6, 6) = Real48(0.5L);
  AppendForceMatrix(files, m);
  AppendForceMatrix(files, Matrix6{});
  Vector6 terms{};
  terms[1] = Real48(1.0L);
  terms[6] = Real48(-1.0L);
  AppendLoadTerms(files, 258, terms);
  AppendTranspose(files, 7, m);

  RewindWorkFile(files, kFi1);
  RewindWorkFile(files, kFi2);
  RewindWorkFile(files, kFi3);
  EXPECT_EQ(ReadForceMatrix(files)(1, 2).ToDouble(), -1.0);
  std::int16_t element = 0;
  Vector6 back{};
  ReadLoadTerms(files, element, back);
  EXPECT_EQ(element, 258);
  EXPECT_EQ(back[6].ToDouble(), -1.0);
  Matrix6 t;
  ReadTranspose(files, element, t);
  EXPECT_EQ(element, 7);
  EXPECT_EQ(t(6, 6).ToDouble(), 0.5);
  try {
    ReadTranspose(files, element, t);  // past the last record
    FAIL();
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code, 100);
  }
  EXPECT_EQ(ReadForceMatrixOf(files, 1)(6, 6).ToDouble(), 0.5);

  const auto fi1 = Bytes(stem + ".fi1");
  ASSERT_EQ(fi1.size(), 2u * 216);
  EXPECT_EQ(std::vector<unsigned char>(fi1.begin(), fi1.begin() + 12),
            (std::vector<unsigned char>{0x81, 0, 0, 0, 0, 0, 0x81, 0, 0, 0, 0, 0x80}));
  EXPECT_EQ(fi1[210], 0x80);  // entry (6, 6) at offset 6·35
  const auto fi2 = Bytes(stem + ".fi2");
  ASSERT_EQ(fi2.size(), 38u);
  EXPECT_EQ(fi2[0], 2);  // 258, least significant byte first
  EXPECT_EQ(fi2[1], 1);
  EXPECT_EQ(fi2[2], 0x81);
  EXPECT_EQ(fi2[37], 0x80);
  const auto fi3 = Bytes(stem + ".fi3");
  ASSERT_EQ(fi3.size(), 218u);
  EXPECT_EQ(fi3[0], 7);
  EXPECT_EQ(fi3[2], 0x81);

  CloseAndDeleteWorkFiles(files);
  for (const char* ext : {".fi1", ".fi2", ".fi3"})
    EXPECT_FALSE(std::filesystem::exists(stem + ext)) << ext;
}

// Records straddle the blocks they are written and read ahead in; reading by position jumps
// back and forth.
TEST(WorkFiles, RecordsComeBackWholeAcrossTheBlocks) {
  const std::string stem = ::testing::TempDir() + "work_files_blocks";
  DiagramFiles files;
  ASSERT_TRUE(CreateWorkFiles(files, stem, stem + ".dat", FileIdentity{}));
  constexpr int kCount = 1200;  // 260 KB in each of .fi1 and .fi3
  auto matrixOf = [](int e) {
    Matrix6 m;
    m(1, 1) = Real48(static_cast<long double>(e));
    m(6, 6) = Real48(-0.5L * e);
    return m;
  };
  for (int e = 1; e <= kCount; ++e) {
    AppendForceMatrix(files, matrixOf(e));
    Vector6 terms{};
    terms[3] = Real48(static_cast<long double>(e));
    AppendLoadTerms(files, static_cast<std::int16_t>(e), terms);
    AppendTranspose(files, static_cast<std::int16_t>(e), matrixOf(e + 1));
  }
  for (WorkFileIndex i : {kFi1, kFi2, kFi3}) RewindWorkFile(files, i);
  for (int e = 1; e <= kCount; ++e) {
    const Matrix6 m = ReadForceMatrix(files);
    ASSERT_EQ(m(1, 1).ToDouble(), e);
    ASSERT_EQ(m(6, 6).ToDouble(), -0.5 * e);
    std::int16_t element = 0;
    Vector6 terms{};
    ReadLoadTerms(files, element, terms);
    ASSERT_EQ(element, e);
    ASSERT_EQ(terms[3].ToDouble(), e);
    Matrix6 t;
    ReadTranspose(files, element, t);
    ASSERT_EQ(element, e);
    ASSERT_EQ(t(1, 1).ToDouble(), e + 1);
  }
  for (int e : {kCount, 1, 304, 303, 304, 303, 2, kCount / 2})
    EXPECT_EQ(ReadForceMatrixOf(files, e)(1, 1).ToDouble(), e) << e;
  EXPECT_EQ(ReadForceMatrix(files)(1, 1).ToDouble(), kCount / 2 + 1);  // reading goes on from there
  EXPECT_EQ(std::filesystem::file_size(stem + ".fi2"), 38u * kCount);
  // Element by element, as the diagrams take them, and back.
  for (int e = 1; e <= kCount; ++e) ASSERT_EQ(ReadForceMatrixOf(files, e)(6, 6).ToDouble(), -0.5 * e);
  for (int e = kCount; e >= 1; --e) ASSERT_EQ(ReadForceMatrixOf(files, e)(1, 1).ToDouble(), e);
  CloseAndDeleteWorkFiles(files);
}

TEST(WorkFiles, AStopLeavesTheFilesOnDiskAndTheNextRunEmptiesThem) {
  const std::string stem = ::testing::TempDir() + "work_files_stop";
  {
    DiagramFiles files;
    ASSERT_TRUE(CreateWorkFiles(files, stem, stem + ".dat", FileIdentity{}));
    AppendForceMatrix(files, Matrix6{});
    AppendLoadTerms(files, 7, Vector6{});
    AppendLoadTerms(files, 8, Vector6{});
  }
  EXPECT_EQ(std::filesystem::file_size(stem + ".fi1"), 216u);
  EXPECT_EQ(std::filesystem::file_size(stem + ".fi2"), 76u);
  EXPECT_EQ(std::filesystem::file_size(stem + ".fi3"), 0u);
  {  // the next run never reads back what the stopped one left
    DiagramFiles files;
    ASSERT_TRUE(CreateWorkFiles(files, stem, stem + ".dat", FileIdentity{}));
    AppendLoadTerms(files, 5, Vector6{});
    std::int16_t element = 0;
    Vector6 terms{};
    RewindWorkFile(files, kFi2);
    ReadLoadTerms(files, element, terms);
    EXPECT_EQ(element, 5);
    for (WorkFileIndex i : {kFi1, kFi2}) {
      if (i == kFi1) RewindWorkFile(files, kFi1);
      try {
        i == kFi1 ? static_cast<void>(ReadForceMatrix(files)) : ReadLoadTerms(files, element, terms);
        FAIL() << i;
      } catch (const RunTimeError& e) {
        EXPECT_EQ(e.code, 100) << i;
      }
    }
  }
  EXPECT_EQ(std::filesystem::file_size(stem + ".fi1"), 0u);
  EXPECT_EQ(std::filesystem::file_size(stem + ".fi2"), 38u);
  for (const char* ext : {".fi1", ".fi2", ".fi3"}) std::filesystem::remove(stem + ext);
}

// A refused write shows at the latest when the file is rewound, as the write error it is.
TEST(WorkFiles, ARefusedWriteShowsWhenRewound) {
  const std::string stem = ::testing::TempDir() + "work_files_refused";
  DiagramFiles files;
  ASSERT_TRUE(CreateWorkFiles(files, stem, stem + ".dat", FileIdentity{}));
  {
    const test_files::FileSizeLimit limit(1000);
    for (int e = 0; e < 10; ++e) AppendForceMatrix(files, Matrix6{});  // held in the buffer
    try {
      RewindWorkFile(files, kFi1);
      FAIL() << "the write did not fail";
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.code, exit_code::kWriteError);
      EXPECT_EQ(e.text.find(std::string(text::kWriteError) + stem + ".fi1"), 0u) << e.text;
    }
  }
  CloseAndDeleteWorkFiles(files);
}

}  // namespace
}  // namespace tav
