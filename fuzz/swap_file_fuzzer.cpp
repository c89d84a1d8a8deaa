// The loader of swap files, on a file cut short or foreign: the input after its first three
// bytes is every swap file; byte 0 picks a table, bytes 1-2 its row count (0..1000). The
// table is loaded as its screen loads it, and the model is written as a data file, which
// loads all five.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_work_folder.h"
#include "shell/model/data_file.h"
#include "shell/model/general_data.h"
#include "shell/model/input_table_layouts.h"
#include "shell/model/record_store.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return tav_fuzz::EnterWorkFolder() ? 0 : 1; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int table = 1 + data[0] % 5;
  const int rows = (data[1] | (data[2] << 8)) % 1001;
  const std::string_view swap(reinterpret_cast<const char*>(data + 3), size - 3);
  for (int t = 1; t <= 5; ++t)
    if (!tav_fuzz::WriteWholeFile(tav::SwapFileName(t).c_str(), swap)) return 0;

  tav::TableBuffer buffer = tav::LoadInputTable(table, rows);
  tav::TableStatusOf(buffer);

  tav::GeneralData general;
  tav::ClearModel(general);
  const std::string count = std::to_string(rows == 0 ? 1 : rows);
  general.elementCountText = general.nodeCountText = count;
  general.supportCountText = general.stiffnessCountText = general.loadedCountText = count;
  general.modulusText = "1";
  tav::ParseGeneralData(general);
  general.tableStatus.fill(tav::TableStatus::Filled);
  std::vector<tav::ModelMessage> messages;
  tav::FormatDataFile(general, messages);
  return 0;
}
