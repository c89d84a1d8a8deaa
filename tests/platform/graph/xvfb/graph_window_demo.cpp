// Opens the real window, draws a known picture, prints "ready SCALE" and then the code of
// every key typed in the window, one a line, until Esc. Driven by window_test.sh.
#include <cstdio>
#include <string>

#include "platform/graph/graph.h"
#include "platform/graph/graph_state.h"
#include "platform/graph/window.h"

int main(int argc, char** argv) {
  using namespace tav;
  const std::string title = argc > 1 ? argv[1] : "TAV window test";
  graph::ResetGraphState();
  if (!graph::OpenWindow(title)) {
    std::fprintf(stderr, "no window\n");
    return 1;
  }
  SetBkColor(bgi::Blue);
  ClearDevice();
  SetFillStyle(bgi::SolidFill, bgi::Yellow);
  Bar(100, 100, 199, 149);
  SetColor(bgi::White);
  SetTextStyle(bgi::TriplexFont, bgi::HorizDir, 4);
  OutTextXY(250, 100, "TAV");
  graph::PresentWindow();
  std::printf("ready %d\n", graph::WindowScale());
  std::fflush(stdout);
  try {
    for (;;) {
      const KeyCode k = graph::WindowReadKey();
      std::printf("%d\n", k);
      std::fflush(stdout);
      if (k == 27) break;
    }
  } catch (const GraphWindowClosed&) {
    std::printf("closed\n");
  }
  graph::CloseWindow();
  return 0;
}
