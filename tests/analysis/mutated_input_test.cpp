// Malformed data files made by mutating the examples: every run ends with an exit code or a
// run-time error, never a crash or a write outside the arrays (the sanitizers watch).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "test_files.h"
#include "analysis/analysis_run.h"
#include "analysis/run_time_error.h"

namespace fs = std::filesystem;

namespace tav {
namespace {

using test_files::ReadFile;

TEST(MutatedInput, EveryRunEndsWithADefinedCode) {
  RunHooks quiet;
  quiet.calculationPrompt = [] { return true; };
  quiet.messageStopCode = exit_code::kBatchStop;
  const fs::path dir = fs::path(::testing::TempDir()) / ("tav_mutated_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string stem = (dir / "M").string();
  static const char kBytes[] = "0123456789-+.eE \t\r\n5x";
  std::uint64_t state = 42;
  auto next = [&] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::size_t>(state >> 33);
  };
  int runs = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(TAV_SOURCE_DIR) / "examples")) {
    if (entry.path().extension() != ".dat") continue;
    const std::string original = ReadFile(entry.path());
    for (int k = 0; k < 150; ++k) {
      std::string text = original;
      for (int edits = 1 + static_cast<int>(next() % 4); edits > 0 && !text.empty(); --edits) {
        const std::size_t at = next() % text.size();
        switch (next() % 4) {
          case 0: text[at] = kBytes[next() % (sizeof kBytes - 1)]; break;
          case 1: text.erase(at, next() % 12); break;
          case 2: text.insert(at, std::to_string(static_cast<int>(next() % 70000) - 35000)); break;
          default: text.resize(at); break;  // cut anywhere
        }
      }
      std::ofstream(stem + ".dat", std::ios::binary) << text;
      AnalysisModel model;
      try {
        const int code = RunAnalysis(model, stem, quiet);
        EXPECT_TRUE(code == 0 || code == 1 || code == 2) << code;
      } catch (const RunTimeError& e) {
        EXPECT_GE(e.code, 2) << e.what();
        EXPECT_NE(std::string(e.what()).find(stem), std::string::npos) << e.what();
      }
      ++runs;
    }
  }
  EXPECT_GE(runs, 750);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tav
