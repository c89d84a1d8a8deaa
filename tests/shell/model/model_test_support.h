// Helpers for the model tests: a fresh working folder per test (the swap files live in the
// current directory), tables filled by hand, files read whole.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/cp866.h"
#include "shell/model/input_table_layouts.h"
#include "shell/model/record_store.h"

namespace tav::test {

// Each test runs in a folder of its own, removed afterwards.
class InTempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tav_model_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_, previous_;
};

using Rows = std::vector<std::vector<std::string>>;  // UTF-8 cells, number column first

// Stores a table as its screen would after typing these cells over its new-row contents.
inline void StoreTable(int table, int rowCount, const Rows& cells) {
  TableBuffer buffer = LoadInputTable(table, rowCount);
  for (std::size_t r = 0; r < cells.size(); ++r)
    for (std::size_t c = 0; c < cells[r].size(); ++c)
      SetCell(buffer.rows[r], static_cast<int>(c), Utf8ToCp866(cells[r][c]));
  ASSERT_TRUE(StoreRows(buffer, SwapFileName(table), rowCount));
}

// A stored table's cells, number column to last column, as UTF-8.
inline Rows StoredTable(int table, int rowCount) {
  const TableBuffer buffer = LoadInputTable(table, rowCount);
  Rows rows;
  for (const TableRow& row : buffer.rows) {
    rows.emplace_back();
    for (int c = 0; c <= buffer.lastColumn; ++c) rows.back().push_back(Cp866ToUtf8(CellText(row, c)));
  }
  return rows;
}

inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace tav::test
