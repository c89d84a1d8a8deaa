// TAV: the interactive shell in which the model is entered, kept and sent to the analysis.
#include "platform/session.h"
#include "shell/start_up.h"

int main(int argc, char** argv) {
  const tav::ProgramInfo info = {
      "TAV", "",
      "Static analysis of plane frames and trusses: model entry, files, analysis runs."};
  return tav::RunMain(argc, argv, info, [](const tav::SessionOptions&) { return tav::RunShell(); });
}
