// Snapshot files of the visible screen.
#include "platform/snapshots.h"

#include <cstdio>
#include <fstream>

#include "platform/cp866.h"

namespace tav {

std::string ScreenText(const TextScreen& screen) {
  std::string out;
  for (int r = 0; r < kScreenRows; ++r) {
    std::string row(kScreenColumns, ' ');
    for (int c = 0; c < kScreenColumns; ++c)
      row[static_cast<std::size_t>(c)] =
          static_cast<char>(screen.cells[static_cast<std::size_t>(r * kScreenColumns + c)].ch);
    out += Cp866ToUtf8(row, true);
    out += '\n';
  }
  return out;
}

std::string ScreenAttributes(const TextScreen& screen) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(kScreenRows * (2 * kScreenColumns + 1));
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenColumns; ++c) {
      const unsigned a = screen.cells[static_cast<std::size_t>(r * kScreenColumns + c)].attr;
      out += kHex[a >> 4];
      out += kHex[a & 15];
    }
    out += '\n';
  }
  return out;
}

std::string SnapshotPath(const std::string& dir, int number, const char* extension) {
  char name[32];
  std::snprintf(name, sizeof name, "%04d.%s", number, extension);
  return dir + "/" + name;
}

static bool WriteWhole(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  out.close();
  return static_cast<bool>(out);
}

bool WriteTextSnapshot(const std::string& dir, int number, const TextScreen& screen) {
  const bool text = WriteWhole(SnapshotPath(dir, number, "txt"), ScreenText(screen));
  const bool attr = WriteWhole(SnapshotPath(dir, number, "attr"), ScreenAttributes(screen));
  return text && attr;
}

}  // namespace tav
