// For window_cycles_test.sh: enters graphics mode in a window, reads one key there and leaves
// graphics mode again, CYCLES times, logging "read N" before each key read.
//   graph_window_cycles TITLE LOG CYCLES
#include <cstdio>
#include <string>

#include "platform/dos.h"
#include "platform/graph/graph.h"
#include "platform/keys.h"
#include "platform/session.h"

namespace tav {
namespace {

int Cycles(const SessionOptions& options) {
  if (options.rest.size() != 3) return 2;
  FILE* log = std::fopen(options.rest[1].c_str(), "w");
  if (!log) return 2;
  const int cycles = std::stoi(options.rest[2]);
  SetGraphWindowTitle(options.rest[0]);
  for (int n = 1; n <= cycles; ++n) {
    int driver = bgi::Detect, mode = 0;
    InitGraph(driver, mode, "");
    if (const int result = GraphResult(); result != bgi::grOk) {
      std::fprintf(log, "no window: %d\n", result);
      return 1;
    }
    SetFillStyle(bgi::SolidFill, n % 15 + 1);
    Bar(100, 100, 199, 149);
    std::fprintf(log, "read %d\n", n);
    std::fflush(log);
    const KeyCode k = ReadKey();
    CloseGraph();
    std::fprintf(log, "key %d\n", k);
    std::fflush(log);
  }
  std::fclose(log);
  return 0;
}

}  // namespace
}  // namespace tav

int main(int argc, char** argv) {
  const tav::ProgramInfo info{"graph_window_cycles", "TITLE LOG CYCLES",
                              "opens and closes the window, a key read each time"};
  return tav::RunMain(argc, argv, info, tav::Cycles);
}
