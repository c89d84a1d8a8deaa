// Graphics speed: a full repaint of the 640 x 480 picture into the window (SDL's dummy video
// driver unless a display is set), a line of text in each font, a flood fill of the screen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/cp866.h"
#include "platform/graph/graph.h"
#include "platform/graph/graph_state.h"
#include "platform/graph/window.h"

namespace tav {
namespace {

void BM_FullRepaint(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
  graph::ResetGraphState();
  if (!graph::OpenWindow("TAV benchmark")) {
    state.SkipWithError("no window");
    return;
  }
  for (int i = 0; i < 16; ++i) {
    SetFillStyle(bgi::SolidFill, i);
    Bar(i * 40, 0, i * 40 + 39, 479);
  }
  int frame = 0;
  for (auto _ : state) {
    PutPixel(0, 0, ++frame & 15);  // palette rotation: every row differs
    for (int i = 0; i < 16; ++i) SetPalette(i, (i + frame) & 63);
    graph::PresentWindow();
  }
  state.counters["scale"] = graph::WindowScale();
  graph::CloseWindow();
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

// A number redrawn in a line of text: only its rows go to the window.
void BM_TextLinePresent(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
  graph::ResetGraphState();
  if (!graph::OpenWindow("TAV benchmark")) {
    state.SkipWithError("no window");
    return;
  }
  graph::PresentWindow();
  SetFillStyle(bgi::EmptyFill, 0);
  int n = 0;
  for (auto _ : state) {
    Bar(100, 400, 160, 407);
    OutTextXY(100, 400, std::to_string(++n));
    graph::PresentWindow();
  }
  graph::CloseWindow();
}
BENCHMARK(BM_TextLinePresent)->Unit(benchmark::kMillisecond);

void BM_TextLine(benchmark::State& state) {
  graph::ResetGraphState();
  const int font = static_cast<int>(state.range(0));
  SetTextStyle(font, bgi::HorizDir, font == bgi::DefaultFont ? 1 : 4);
  constexpr std::string_view line = " ** ПОСТРОЕНИЕ ЭПЮР  (Esc- Выход) F3 - N, F4 - Q"_cp;
  for (auto _ : state) {
    OutTextXY(10, 200, line);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TextLine)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_FloodFillScreen(benchmark::State& state) {
  graph::ResetGraphState();
  for (auto _ : state) {
    state.PauseTiming();
    ClearDevice();
    SetFillStyle(state.range(0) ? bgi::SlashFill : bgi::SolidFill, bgi::Cyan);
    state.ResumeTiming();
    FloodFill(320, 240, bgi::White);
  }
}
BENCHMARK(BM_FloodFillScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tav

BENCHMARK_MAIN();
