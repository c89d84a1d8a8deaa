// The analysis program's data-file reader, driven through the whole run: the input is the
// data file DATA/F.dat of a work folder, and the run goes on to the report as TAV.ovl
// --batch would. A malformed file must end in a run-time error, never in a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "analysis/analysis_run.h"
#include "analysis/run_time_error.h"
#include "fuzz_work_folder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return tav_fuzz::EnterWorkFolder() ? 0 : 1; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!tav_fuzz::WriteWholeFile(
          "DATA/F.dat", std::string_view(reinterpret_cast<const char*>(data), size)))
    return 0;
  tav::AnalysisModel model;
  try {
    tav::RunAnalysis(model, "DATA\\F", tav::RunHooks{});
  } catch (const tav::RunTimeError&) {
    // A stop with its code: what the program does with a malformed file.
  }
  return 0;
}
