// The shell as a whole program, headless: the general data typed on the main screen, each
// of the five tables filled through its screen, the statuses on the form and the rows left
// in the swap files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "test_files.h"
#include "platform/cp866.h"

namespace fs = std::filesystem;

namespace tav {
namespace {

using test_files::ReadFile;

// A work folder of its own, the shell run in it with a key script and snapshots.
struct ShellRun {
  fs::path dir;
  int exitCode = -1;
  explicit ShellRun(const std::string& name) {
    dir = fs::path(::testing::TempDir()) / ("tav_model_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~ShellRun() { fs::remove_all(dir); }
  void Run(const std::string& keys) {
    std::ofstream(dir / "keys.txt") << keys;
    const std::string command = "cd '" + dir.string() + "' && '" + std::string(TAV_BIN_DIR) +
                                "/TAV' --headless --snapshots snaps --keys keys.txt >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::vector<std::string> Snapshot(int n) const {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.txt", n);
    std::istringstream in(ReadFile(dir / "snaps" / name));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  int SnapshotCount() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir / "snaps")) n += e.path().extension() == ".txt";
    return n;
  }
  // The last snapshot that shows this text.
  std::vector<std::string> LastShowing(const std::string& text) const {
    for (int n = SnapshotCount(); n > 0; --n) {
      const auto lines = Snapshot(n);
      for (const std::string& l : lines)
        if (l.find(text) != std::string::npos) return lines;
    }
    return {};
  }
  // Cells of a swap file: row r, cell c, as UTF-8.
  std::string SwapCell(char table, int row, int cell) const {
    const std::string bytes = ReadFile(dir / (std::string("tav0000") + table + ".swp"));
    const std::size_t at = 60 + 96 * static_cast<std::size_t>(row) + 16 * static_cast<std::size_t>(cell);
    if (at + 16 > bytes.size()) return "<missing>";
    return Cp866ToUtf8(std::string(bytes.c_str() + at));
  }
  int SwapRows(char table) const {
    const std::string bytes = ReadFile(dir / (std::string("tav0000") + table + ".swp"));
    return bytes.size() < 2 ? -1 : static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[1]) << 8;
  }
};

// The UTF-8 characters from column (1-based) on, count of them.
std::string Columns(const std::string& line, int column, int count) {
  std::u32string wide;
  for (std::size_t i = 0; i < line.size();) wide += cp866_detail::DecodeUtf8(line.data(), line.size(), i);
  std::string out;
  for (char32_t c : wide.substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(count))) {
    const int code = UnicodeToCp866(c);
    out += Cp866ToUtf8(std::string(1, static_cast<char>(code < 0 ? '?' : code)), true);
  }
  return out;
}

TEST(ModelTables, FiveTablesFilledThroughTheirScreens) {
  ShellRun run("five");
  run.Run(
      // 2 elements, 3 nodes, modulus 1, 2 supports, 1 stiffness type, 1 loaded element
      "\"2\" Enter \"3\" Enter \"1\" Enter \"2\" Enter \"1\" Enter \"1\" Enter\n"
      // table 1: node 1 fixed, node 3 fixed along Y only
      "Enter \"1\" Enter \"0\" Enter \"0\" Enter \"0\" Enter \"3\" Enter \"?\" Enter \"0\" Enter \"?\" Enter Esc\n"
      // table 2: node 2 at (0,4) with a force 10; node 3 at (5,4) with a moment -5
      "Down Enter Down Right Right \"4\" Enter \"10\" Enter Down Left Left Left \"5\" Enter \"4\" Enter Enter Enter \"-5\" Enter Esc\n"
      // table 3: A 0.5, J 0.01, E 200
      "Down Enter Right \"0.5\" Enter \"0.01\" Enter \"200\" Enter Esc\n"
      // table 4: 1-2 type 1, 2-3 type 2, both of stiffness type 1
      "Down Enter Right \"1\" Enter \"2\" Enter \"1\" Enter \"1\" Enter Right \"2\" Enter \"3\" Enter \"2\" Enter \"1\" Enter Esc\n"
      // table 5: element 2 with qy -10, qx left empty
      "Down Enter \"2\" Enter \"-10\" Enter\n");
  EXPECT_EQ(run.exitCode, 250);  // the script ran out on the load table's screen

  const auto loads = run.LastShowing("Распределенная нагрузка");
  ASSERT_EQ(loads.size(), 25u);
  EXPECT_EQ(Columns(loads[7], 23, 55), "│ 2     │      -10              │                     │");
  EXPECT_EQ(Columns(loads[24], 1, 22), " F1-помощь ESC-выход. ");

  const auto nodes = run.LastShowing("Координаты");
  EXPECT_EQ(Columns(nodes[8], 10, 68), "│ 2    │ 0         │ 4         │ 10        │ 0         │ 0         │");
  EXPECT_EQ(Columns(nodes[9], 10, 68), "│ 3    │ 5         │ 4         │ 0         │ 0         │ -5        │");

  // Back on the main screen before table 5 was opened, with the statuses of the four.
  const auto form = run.LastShowing("Таблица 4.");
  for (int line = 13; line <= 16; ++line) EXPECT_EQ(Columns(form[static_cast<std::size_t>(line - 1)], 59, 9), "Заполнена") << line;
  EXPECT_EQ(Columns(form[16], 59, 9), "Пустая   ");

  EXPECT_EQ(run.SwapRows('a'), 2);
  const char* supports[2][4] = {{"1", "0", "0", "0"}, {"3", "?", "0", "?"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(run.SwapCell('a', r, c), supports[r][c]) << r << c;
  const char* nodeCells[3][6] = {{"1", "0", "0", "0", "0", "0"}, {"2", "0", "4", "10", "0", "0"}, {"3", "5", "4", "0", "0", "-5"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 6; ++c) EXPECT_EQ(run.SwapCell('b', r, c), nodeCells[r][c]) << r << c;
  EXPECT_EQ(run.SwapCell('c', 0, 1), "0.5");
  EXPECT_EQ(run.SwapCell('c', 0, 2), "0.01");
  EXPECT_EQ(run.SwapCell('c', 0, 3), "200");
  const char* elements[2][5] = {{"1", "1", "2", "1", "1"}, {"2", "2", "3", "2", "1"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(run.SwapCell('d', r, c), elements[r][c]) << r << c;
  EXPECT_FALSE(fs::exists(run.dir / "tav0000e.swp"));  // table 5 is still open
}

TEST(ModelTables, IncompleteTableAndTableWithoutRows) {
  ShellRun run("partial");
  // 2 elements, nothing else; table 4 with one cell filled; table 5 has no rows.
  run.Run("\"2\" Enter Down Down Down Down Down Down Down Down Enter Right \"1\" Enter Esc Down Enter Enter\n");
  EXPECT_EQ(run.exitCode, 250);
  const auto warning = run.LastShowing("Извините, Вы не указали");
  ASSERT_FALSE(warning.empty());
  bool named = false;
  for (const std::string& l : warning) named = named || l.find("число элементов c РР нагр.") != std::string::npos;
  EXPECT_TRUE(named);
  const auto form = run.Snapshot(run.SnapshotCount());
  EXPECT_EQ(Columns(form[15], 59, 9), "Не полная");
  EXPECT_EQ(run.SwapRows('d'), 2);
}

}  // namespace
}  // namespace tav
