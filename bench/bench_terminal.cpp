// Bytes the terminal back end sends: a one-cell change against a full repaint, rendered into
// a pseudo-terminal whose other end counts what arrives.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/terminal.h"
#include "platform/text_screen.h"

namespace tav {
namespace {

// The pty's buffer is small: a reader drains it all the time and counts.
std::atomic<std::size_t> received{0};

void Drainer(int master) {
  char buffer[65536];
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, -1) <= 0) continue;
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n > 0) received += static_cast<std::size_t>(n);
  }
}

// Waits until what was presented has all arrived.
std::size_t ReceivedSoFar() {
  std::size_t before;
  do {
    before = received.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (received.load() != before);
  return before;
}

struct Pty {
  int master = -1, slave = -1;
};

// An 80 x 25 pseudo-terminal with the back end started on its slave side.
Pty OpenTerminal(const char* term) {
  static Pty pty;
  if (pty.master >= 0) return pty;
  pty.master = posix_openpt(O_RDWR | O_NOCTTY);
  grantpt(pty.master);
  unlockpt(pty.master);
  pty.slave = open(ptsname(pty.master), O_RDWR | O_NOCTTY);
  winsize ws{};
  ws.ws_row = kScreenRows;
  ws.ws_col = kScreenColumns;
  ioctl(pty.slave, TIOCSWINSZ, &ws);
  std::thread(Drainer, pty.master).detach();
  std::string error;
  if (!detail::StartTerminalOn(pty.slave, pty.slave, term, &error)) {
    fprintf(stderr, "%s\n", error.c_str());
    abort();
  }
  return pty;
}

void Fill(TextScreen& s, unsigned char ch, unsigned char attr) {
  for (Cell& c : s.cells) c = Cell{ch, attr};
}

// Every cell changes: a new character and colour all over, as when a window opens over all.
void BM_FullRepaint(benchmark::State& state) {
  OpenTerminal("xterm-256color");
  TextScreen screen;
  const std::size_t start = ReceivedSoFar();
  std::size_t presents = 0;
  bool flip = false;
  for (auto _ : state) {
    Fill(screen, flip ? 0xB1 : 'x', flip ? 0x1E : 0x4F);
    // Varying cells, so that the terminal cannot paint the rows with one erase.
    for (std::size_t i = 0; i < screen.cells.size(); i += 3) screen.cells[i].attr = flip ? 0x70 : 0x2A;
    flip = !flip;
    detail::PresentTerminal(screen);
    ++presents;
  }
  state.counters["bytes_per_present"] =
      static_cast<double>(ReceivedSoFar() - start) / static_cast<double>(presents);
}
BENCHMARK(BM_FullRepaint);

// One character typed into a field: one cell and the cursor move.
void BM_OneCellChange(benchmark::State& state) {
  OpenTerminal("xterm-256color");
  TextScreen screen;
  Fill(screen, ' ', 0x17);
  screen.cursorShape = kCursorNormal;
  detail::PresentTerminal(screen);
  const std::size_t start = ReceivedSoFar();
  std::size_t presents = 0;
  int column = 10;
  for (auto _ : state) {
    screen.cells[static_cast<std::size_t>(4 * kScreenColumns + column - 1)] = Cell{'7', 0x70};
    column = column < 60 ? column + 1 : 10;
    screen.cursorColumn = column;
    screen.cursorRow = 5;
    if (column == 10)
      for (int c = 10; c <= 60; ++c) screen.cells[static_cast<std::size_t>(4 * kScreenColumns + c - 1)] = Cell{' ', 0x17};
    detail::PresentTerminal(screen);
    ++presents;
  }
  state.counters["bytes_per_present"] =
      static_cast<double>(ReceivedSoFar() - start) / static_cast<double>(presents);
}
BENCHMARK(BM_OneCellChange);

}  // namespace
}  // namespace tav

BENCHMARK_MAIN();
