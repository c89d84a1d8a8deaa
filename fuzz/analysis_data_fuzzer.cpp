// The analysis program's data-file reader, driven through the whole run: the input is the
// data file DATA/F.dat of a work folder, and the run goes on to the report as TAV.ovl
// --batch would. A malformed file must end in a run-time error, never in a crash.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "analysis/analysis_run.h"
#include "analysis/run_time_error.h"

namespace {

std::filesystem::path workFolder;

void RemoveWorkFolder() {
  std::error_code ignored;
  if (!workFolder.empty()) std::filesystem::remove_all(workFolder, ignored);
}

}  // namespace

// A work folder of its own for each process, in memory where the machine has /dev/shm.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* base = std::getenv("TMPDIR");
  std::string folder = base ? base : access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  folder += "/tav_fuzz_XXXXXX";
  if (!mkdtemp(folder.data())) return 1;
  workFolder = folder;
  std::filesystem::create_directory(workFolder / "DATA");
  if (chdir(folder.c_str()) != 0) return 1;
  std::atexit(RemoveWorkFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::FILE* f = std::fopen("DATA/F.dat", "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  tav::AnalysisModel model;
  try {
    tav::RunAnalysis(model, "DATA\\F", tav::RunHooks{});
  } catch (const tav::RunTimeError&) {
    // A stop with its code: what the program does with a malformed file.
  }
  return 0;
}
