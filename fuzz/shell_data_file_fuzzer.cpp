// The shell's reader of data files, as the Open command uses it: the general lines, their
// check, the five sections into the swap files of the work folder; then the model read is
// written back as a data file, which reads every swap file it made.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_work_folder.h"
#include "shell/model/data_file.h"
#include "shell/model/general_data.h"
#include "shell/model/record_store.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return tav_fuzz::EnterWorkFolder() ? 0 : 1; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (int table = 1; table <= 5; ++table) std::remove(tav::SwapFileName(table).c_str());
  tav::DataFileText text =
      tav::SplitDataLines(std::string_view(reinterpret_cast<const char*>(data), size));
  tav::GeneralData general;
  tav::ClearModel(general);
  if (!tav::ReadGeneralLines(text, general) || !tav::IsGeneralDataComplete(general)) return 0;
  tav::ParseGeneralData(general);
  tav::ReadTableSections(text, general);
  std::vector<tav::ModelMessage> messages;
  tav::FormatDataFile(general, messages);
  return 0;
}
