// The model editor's speed: a table of 1000 rows opened and stored, its screen scrolled to
// the end, and a data file of 1000 nodes and 1000 elements written and read back.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/session.h"
#include "shell/model/data_file.h"
#include "shell/model/general_data.h"
#include "shell/model/input_table_layouts.h"
#include "shell/model/input_tables.h"

namespace tav {
namespace {

// The swap files of a model of 1000 nodes and elements in a folder of its own.
struct Workspace {
  std::filesystem::path folder;
  GeneralData general;
  Workspace() {
    char pattern[] = "/tmp/tav_bench_model_XXXXXX";
    folder = mkdtemp(pattern);
    std::filesystem::current_path(folder);
    general.elementCountText = general.nodeCountText = "1000";
    general.modulusText = "1";
    general.supportCountText = "2";
    general.stiffnessCountText = general.loadedCountText = "10";
    ParseGeneralData(general);
    Store(kSupportTable, [](TableRow& row, int r) {
      SetCell(row, 0, std::to_string(r == 0 ? 1 : 1000));
      for (int c = 1; c <= 3; ++c) SetCell(row, c, "0");
    });
    Store(kNodeTable, [](TableRow& row, int r) {
      SetCell(row, 1, std::to_string(r * 1.5));
      SetCell(row, 2, std::to_string(r % 7));
    });
    Store(kStiffnessTable, [](TableRow& row, int r) {
      SetCell(row, 1, "0.0" + std::to_string(r + 1));
      SetCell(row, 2, std::to_string(1e-5 * (r + 1)));
      SetCell(row, 3, "2.1e8");
    });
    Store(kElementTable, [](TableRow& row, int r) {
      SetCell(row, 1, std::to_string(r + 1));
      SetCell(row, 2, std::to_string(r + 2 > 1000 ? 1 : r + 2));
      SetCell(row, 3, "1");
      SetCell(row, 4, std::to_string(r % 10 + 1));
    });
    Store(kLoadTable, [](TableRow& row, int r) {
      SetCell(row, 0, std::to_string(r * 100 + 1));
      SetCell(row, 1, "-10");
      SetCell(row, 2, "0");
    });
  }
  ~Workspace() {
    std::filesystem::current_path("/");
    std::filesystem::remove_all(folder);
  }
  template <typename Fill>
  void Store(int table, Fill fill) {
    TableBuffer buffer = LoadInputTable(table, TableRowCount(general, table));
    for (int r = 0; r < buffer.rowCount; ++r) fill(buffer.rows[static_cast<std::size_t>(r)], r);
    StoreRows(buffer, SwapFileName(table), buffer.rowCount);
  }
};

Workspace& Model() {
  static Workspace workspace;
  return workspace;
}

void BM_TableOpenAndStore1000(benchmark::State& state) {
  Model();
  for (auto _ : state) {
    TableBuffer buffer = LoadInputTable(kNodeTable, 1000);
    benchmark::DoNotOptimize(buffer.rows.data());
    StoreRows(buffer, SwapFileName(kNodeTable), buffer.rowCount);
  }
}
BENCHMARK(BM_TableOpenAndStore1000)->Unit(benchmark::kMicrosecond);

// The whole table screen: opened, PgDn to the end, left with Esc (rows stored).
void BM_TableScreenScrolled1000(benchmark::State& state) {
  Workspace& model = Model();
  std::vector<KeyCode> keys(72, key::PgDn);
  keys.push_back(key::Esc);
  for (auto _ : state) {
    StartHeadlessSession(keys);
    EditInputTable(kNodeTable, model.general, nullptr);
  }
}
BENCHMARK(BM_TableScreenScrolled1000)->Unit(benchmark::kMicrosecond);

void BM_WriteDataFile1000(benchmark::State& state) {
  Workspace& model = Model();
  for (auto _ : state) benchmark::DoNotOptimize(WriteDataFile("bench.dat", model.general).ok);
}
BENCHMARK(BM_WriteDataFile1000)->Unit(benchmark::kMicrosecond);

void BM_ReadDataFile1000(benchmark::State& state) {
  Workspace& model = Model();
  WriteDataFile("read.dat", model.general);
  for (auto _ : state) {
    GeneralData g;
    DataFileText text;
    OpenDataFile("read.dat", text);
    ReadGeneralLines(text, g);
    ParseGeneralData(g);
    benchmark::DoNotOptimize(ReadTableSections(text, g).messages.size());
  }
}
BENCHMARK(BM_ReadDataFile1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tav

BENCHMARK_MAIN();
