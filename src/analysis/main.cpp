// TAV.ovl: the analysis program. Reads a model's data file, writes its results report.
#include <cstdio>
#include <cstring>
#include <string>

#include "analysis/analysis_run.h"
#include "analysis/batch_screen.h"
#include "analysis/run_time_error.h"
#include "platform/cp866.h"

namespace {

constexpr const char* kUsage =
    "Usage: TAV.ovl [options] [--batch] DATA/NAME[.dat]\n"
    "Analyses the plane frame of DATA/NAME.dat and writes the report DATA/NAME.res.\n"
    "  --batch      run without a screen: calculate at once, messages to standard error\n"
    "  --help       show this text\n"
    "  --version    show the version\n";

}  // namespace

int main(int argc, char** argv) {
  using tav::operator""_cp;
  std::string argument;
  bool haveArgument = false;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (option == "--version") {
      std::puts("TAV.ovl " TAV_VERSION);
      return 0;
    }
    if (option == "--batch") continue;
    if (option.rfind("--", 0) == 0 || haveArgument) {
      std::fprintf(stderr, "TAV.ovl: unexpected argument '%s'\n%s", option.c_str(), kUsage);
      return tav::exit_code::kBatchStop;
    }
    argument = option;
    haveArgument = true;
  }
  tav::AnalysisModel model;
  try {
    return tav::RunAnalysis(model, tav::Utf8ToCp866(argument), tav::BatchHooks());
  } catch (const tav::RunTimeError& error) {
    tav::WriteToStandardError(std::string("TAV.ovl: "_cp) + error.what() +
                              std::string(" (ошибка выполнения "_cp) + std::to_string(error.code) +
                              ")");
    return error.code;
  }
}
