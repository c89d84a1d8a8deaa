// The settings dialogue in text mode: its texts and positions in the snapshots, the answers,
// the Esc paths between the questions, the key help page, setup.tav, graphics start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "analysis/analysis_run.h"
#include "analysis/graphics/graphics_settings.h"
#include "platform/graph/graph.h"
#include "platform/keys.h"
#include "platform/session.h"

namespace fs = std::filesystem;

namespace tav {
namespace {

// Runs SetUpGraphics headless in a folder of its own, with snapshots.
class SettingsDialogue : public ::testing::Test {
 protected:
  fs::path dir, shots, previous;
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) / ("tav_settings_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    shots = dir / "shots";
    previous = fs::current_path();
    fs::current_path(dir);
  }
  void TearDown() override {
    if (InGraphicsMode()) CloseGraph();
    fs::current_path(previous);
    fs::remove_all(dir);
  }
  int Run(const std::string& keys) {
    SessionOptions options;
    options.headless = true;
    options.snapshotsDir = shots.string();
    StartSession(options, ParseKeyScript(keys));
    return SetUpGraphics(432, 334480);
  }
  // Line `row` (1..25) of text snapshot n, UTF-8.
  std::string Row(int n, int row) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.txt", n);
    std::ifstream in(shots / name);
    std::string line;
    for (int r = 1; r <= row && std::getline(in, line); ++r) {
    }
    return line;
  }
  // As many characters as expected has, from column `column` (1-based) of a snapshot row.
  std::string At(int n, int row, int column, std::string_view expected) {
    std::size_t count = 0;
    for (const char c : expected) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    const std::string line = Row(n, row);
    std::size_t i = 0;
    for (int c = 1; c < column && i < line.size(); ++c) {
      ++i;
      while (i < line.size() && (static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) ++i;
    }
    std::size_t j = i;
    for (std::size_t c = 0; c < count && j < line.size(); ++c) {
      ++j;
      while (j < line.size() && (static_cast<unsigned char>(line[j]) & 0xC0) == 0x80) ++j;
    }
    return line.substr(i, j - i);
  }
  void Shows(int n, int row, int column, std::string_view text) {
    EXPECT_EQ(At(n, row, column, text), text) << "snapshot " << n << ", row " << row;
  }
  int SnapshotCount() {
    int n = 0;
    for (const auto& e : fs::directory_iterator(shots)) n += e.path().extension() == ".txt";
    return n;
  }
};

TEST_F(SettingsDialogue, WindowAndFirstQuestionStandInPlace) {
  EXPECT_EQ(Run("N"), kContinueRun);
  Shows(1, 3, 5, "╔═════════ ");
  Shows(1, 3, 15, " 12.03.02 г. Настройка графической части программы ");
  Shows(1, 3, 75, "╗");
  Shows(1, 22, 5, "╚");
  Shows(1, 12, 75, "║");
  Shows(1, 5, 7, " Перенастроить графическую часть программы ? (Y/N) ");
  Shows(1, 7, 7, "Программа использует 432 байт динам.памяти ");
  Shows(1, 8, 6, " Неиспользовано дин.памяти: 334480 байт. ");
  // Defaults, graphics on, margins a tenth of the screen.
  const GraphicsSettings& s = Settings();
  EXPECT_TRUE(InGraphicsMode());
  EXPECT_FALSE(s.SettingsLoaded);
  EXPECT_EQ(s.IntervalCount, 4);
  EXPECT_EQ(s.MarginX, 63);
  EXPECT_EQ(s.MarginY, 47);
  EXPECT_EQ(s.FrameOffsetX, 63);
  EXPECT_EQ(s.ForceLabelDY, 47);
  EXPECT_EQ(GetColor(), 11);
}

TEST_F(SettingsDialogue, EscMovesBackBetweenTheQuestions) {
  // Colours: background 3, Esc at lines goes back, background 2, lines 14, highlight 9;
  // no influence lines; Esc at the intervals goes back to highlight (Enter keeps 9);
  // influence lines yes; 0 intervals skip width and decimals; no key help.
  EXPECT_EQ(Run("Y N Y \"3\" Enter Esc \"2\" Enter \"14\" Enter \"9\" Enter N Esc Enter "
                "Y \"0\" Enter N"),
            kContinueRun);
  const GraphicsSettings& s = Settings();
  EXPECT_FALSE(s.Monochrome);
  EXPECT_EQ(s.BackgroundColor, 2);
  EXPECT_EQ(s.LineColor, 14);
  EXPECT_EQ(s.HighlightColor, 9);
  EXPECT_TRUE(s.InfluenceLines);
  EXPECT_EQ(s.IntervalCount, 0);
  EXPECT_EQ(s.NumberWidth, 6);
  // The background question at the question place, starting from the current colour 1.
  Shows(4, 5, 7, "цвет фона?            (0-7)----->  1");
}

TEST_F(SettingsDialogue, EscAtTheBackgroundEndsWithCodeZero) {
  EXPECT_EQ(Run("Y N Y Esc"), 0);
  EXPECT_FALSE(InGraphicsMode());
}

TEST_F(SettingsDialogue, MonochromeOutOfRangeRefusalAndKeyHelp) {
  // Width 8; decimals 30 is refused and the entry stays; then 3; the key help page.
  EXPECT_EQ(Run("Y Y N Enter \"8\" Enter \"30\" Enter BS BS \"3\" Enter Y Space"), kContinueRun);
  const GraphicsSettings& s = Settings();
  EXPECT_TRUE(s.Monochrome);
  EXPECT_EQ(s.BackgroundColor, 0);
  EXPECT_EQ(s.LineColor, 15);
  EXPECT_EQ(s.HighlightColor, 7);
  EXPECT_EQ(s.IntervalCount, 2);
  EXPECT_EQ(s.NumberWidth, 8);
  EXPECT_EQ(s.NumberDecimals, 3);
  const int last = SnapshotCount();  // the help page waits for its key
  Shows(last, 5, 6, " Выбор элемента: F5, F6. ");
  Shows(last, 7, 6, " Таскать эпюру: Sh F1-влево, Sh F2-вверх, Sh F3-вниз, Sh F4- вправо.");
  Shows(last, 13, 6, " Увеличить/уменьшить ординаты эпюры: ↑ ↓ ");
  Shows(last, 14, 6, " Показать эпюру ( а не только раму ): Enter ");
  Shows(last, 16, 6, "             Н А Ж М И      К Л А В И Ш У ");
}

TEST_F(SettingsDialogue, NoToTheColoursResetsThemAndIntervalsResetTheNumbers) {
  std::ofstream("setup.tav") << "1\n2\n14\n12\n0\n0\n1\n20\n400\n9\n4\n5\n30\n40\n1\n16\n"
                                "8\n8\n10\n12\n14\n16\n";
  EXPECT_EQ(Run("Y N N N Enter Enter Enter N"), kContinueRun);
  const GraphicsSettings& s = Settings();
  EXPECT_TRUE(s.SettingsLoaded);
  EXPECT_EQ(s.BackgroundColor, 1);
  EXPECT_EQ(s.LineColor, 11);
  EXPECT_EQ(s.HighlightColor, 10);
  EXPECT_EQ(s.IntervalCount, 2);
  EXPECT_EQ(s.NumberWidth, 6);
  EXPECT_EQ(s.NumberDecimals, 2);
  EXPECT_EQ(s.MarginX, 30);  // from the file, not from the screen
  EXPECT_EQ(s.MarginY, 40);
  EXPECT_EQ(s.ForceLabelDX, 14);
}

TEST_F(SettingsDialogue, FaultySetupFileKeepsTheDefaults) {
  std::ofstream("setup.tav") << "1\n2\nnot a number\n";
  EXPECT_EQ(Run("N"), kContinueRun);
  EXPECT_FALSE(Settings().SettingsLoaded);
  EXPECT_EQ(Settings().BackgroundColor, 1);
  EXPECT_EQ(Settings().MarginX, 63);
}

}  // namespace
}  // namespace tav
