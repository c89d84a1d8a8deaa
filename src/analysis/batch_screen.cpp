// Batch hooks of the run.
#include "analysis/batch_screen.h"

#include <cstdio>

#include "analysis/report_texts.h"
#include "analysis/run_time_error.h"
#include "platform/cp866.h"

namespace tav {

void WriteToStandardError(const std::string& text) {
  const std::string utf8 = Cp866ToUtf8(text) + "\n";
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
  std::fflush(stderr);
}

static bool OpenFailed(const std::string& message, std::string&) {
  WriteToStandardError(message);
  return false;
}

static void MatrixTooLarge(const std::string& title, const std::vector<std::string>& lines) {
  WriteToStandardError(title);
  for (const std::string& line : lines) WriteToStandardError(line);
}

static bool Calculate() { return true; }

static void ResidualFailure() {
  WriteToStandardError(std::string(text::kResidualTooLarge));
  WriteToStandardError(std::string(text::kCheckStructure));
}

RunHooks BatchHooks() {
  RunHooks hooks;
  hooks.openFailed = OpenFailed;
  hooks.matrixTooLarge = MatrixTooLarge;
  hooks.calculationPrompt = Calculate;
  hooks.residualFailure = ResidualFailure;
  hooks.messageStopCode = exit_code::kBatchStop;
  return hooks;
}

}  // namespace tav
