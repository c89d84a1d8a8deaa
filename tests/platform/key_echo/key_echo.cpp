// A small program on the real terminal back end for the tmux test: draws a pattern of
// colours and glyphs, then writes the code of every key it reads into a log file and onto
// the screen. With "child" it first runs a child program, so that the screen must come back.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/cp866.h"
#include "platform/dos.h"
#include "platform/keys.h"
#include "platform/session.h"
#include "platform/text_screen.h"

namespace tav {
namespace {

void Print(int column, int row, std::string_view text, unsigned char attr) {
  for (char c : text) tav::PutCell(column++, row, static_cast<unsigned char>(c), attr);
}

int KeyEcho(const SessionOptions& options) {
  if (options.rest.empty()) return 2;
  FILE* log = std::fopen(options.rest[0].c_str(), "w");
  if (!log) return 2;
  if (FILE* pid = std::fopen((options.rest[0] + ".pid").c_str(), "w")) {
    std::fprintf(pid, "%d\n", static_cast<int>(getpid()));
    std::fclose(pid);
  }
  tav::WriteStderrAtEnd("key_echo ended"_cp);
  for (int c = 1; c <= 80; ++c)
    for (int r = 1; r <= 25; ++r) tav::PutCell(c, r, ' ', 0x17);
  Print(1, 1, "Привет ►◄↑↓→← ╔═╗"_cp, 0x1E);
  Print(1, 2, "red"_cp, 0x4F);
  Print(1, 3, "bright"_cp, 0xE0);
  tav::PutCell(80, 25, 'Z', 0x70);
  tav::SetCursorShape(tav::kCursorHidden);
  if (options.rest.size() > 1 && options.rest[1] == "child") {
    tav::RunProgram("sh", {"-c", "echo CHILD RAN; sleep 0.5"});
  }
  for (int count = 1;; ++count) {
    const tav::KeyCode k = tav::ReadKey();
    std::fprintf(log, "%d\n", k);
    std::fflush(log);
    char line[40];
    std::snprintf(line, sizeof line, "key %4d: %-6d", count, k);
    Print(1, 5, line, 0x07);
  }
}

}  // namespace
}  // namespace tav

int main(int argc, char** argv) {
  const tav::ProgramInfo info{"key_echo", "LOG [child]", "writes the codes of the keys it reads"};
  return tav::RunMain(argc, argv, info, tav::KeyEcho);
}
