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

std::string SnapshotPartPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, name) + "." + path.substr(name) + ".part";
}

bool PutSnapshotInPlace(const std::string& partPath, const std::string& path, bool written) {
  if (written && std::rename(partPath.c_str(), path.c_str()) == 0) return true;
  std::remove(partPath.c_str());
  return false;
}

static bool WriteWhole(const std::string& path, const std::string& content) {
  const std::string part = SnapshotPartPath(path);
  std::ofstream out(part, std::ios::binary | std::ios::trunc);
  out << content;
  out.close();
  return PutSnapshotInPlace(part, path, static_cast<bool>(out));
}

bool WriteTextSnapshot(const std::string& dir, int number, const TextScreen& screen) {
  // The attributes first: a reader that sees NNNN.txt finds its .attr beside it.
  const bool attr = WriteWhole(SnapshotPath(dir, number, "attr"), ScreenAttributes(screen));
  const bool text = WriteWhole(SnapshotPath(dir, number, "txt"), ScreenText(screen));
  return text && attr;
}

}  // namespace tav
