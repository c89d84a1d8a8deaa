// TAV.ovl: the analysis program. Reads a model's data file, writes its results report.
#include <string>

#include "analysis/analysis_run.h"
#include "analysis/batch_screen.h"
#include "analysis/run_time_error.h"
#include "platform/cp866.h"
#include "platform/session.h"

namespace {

constexpr tav::ProgramInfo kProgram = {
    "TAV.ovl",
    "[--batch] DATA/NAME[.dat]\n"
    "  --batch          run without a screen: calculate at once, draw nothing, write every\n"
    "                   message to standard error\n",
    "Analyses the plane frame of DATA/NAME.dat and writes its report DATA/NAME.res.",
};

// The program's own arguments: --batch and the data file's path.
struct Arguments {
  bool batch = false;
  std::string dataPath;  // code page 866
  std::string unexpected;
};

Arguments ParseArguments(const std::vector<std::string>& rest) {
  Arguments a;
  bool havePath = false;
  for (const std::string& arg : rest) {
    if (arg == "--batch") {
      a.batch = true;
    } else if (havePath || arg.rfind("--", 0) == 0) {
      if (a.unexpected.empty()) a.unexpected = arg;
    } else {
      a.dataPath = arg;
      havePath = true;
    }
  }
  return a;
}

int Analyse(const tav::SessionOptions& options) {
  using tav::operator""_cp;
  const Arguments arguments = ParseArguments(options.rest);
  if (!arguments.unexpected.empty()) {
    tav::WriteToStandardError(std::string("TAV.ovl: лишний аргумент "_cp) + arguments.unexpected);
    return tav::exit_code::kBatchStop;
  }
  // The interactive run (settings, frame view, diagrams) is not there yet: every run is a
  // batch run.
  tav::AnalysisModel model;
  try {
    return tav::RunAnalysis(model, arguments.dataPath, tav::BatchHooks());
  } catch (const tav::RunTimeError& error) {
    tav::WriteToStandardError(std::string("TAV.ovl: "_cp) + error.what() +
                              std::string(" (ошибка выполнения "_cp) + std::to_string(error.code) +
                              ")");
    return error.code;
  }
}

}  // namespace

int main(int argc, char** argv) {
  return tav::RunMain(argc, argv, kProgram, Analyse,
                      [](tav::SessionOptions& options) { options.headless = true; });
}
