// TAV as a program: headless with a key script and snapshots, and in a real terminal in
// tmux, read back from the pane.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "harness.h"
#include "test_files.h"
#include "../shell/main_screen_expected.h"

namespace tav {
namespace {

using test_files::ReadFile;

namespace fs = std::filesystem;

std::string Joined(const char* const (&rows)[25]) {
  std::string out;
  for (const char* row : rows) out += std::string(row) + "\n";
  return out;
}

class ShellProgram : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) /
           ("tav_program_" + std::to_string(getpid()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // TAV headless in the work folder with this key script; its exit code.
  int RunHeadless(const std::string& keys, std::string* errors) {
    std::ofstream(dir_ / "keys.txt") << keys;
    const harness::CommandResult r = harness::RunCommand(
        "cd '" + dir_.string() + "' && '" + std::string(TAV_BIN_DIR) +
        "/TAV' --headless --keys keys.txt --snapshots snaps 2>&1");
    *errors = r.output;
    return r.exitCode;
  }

  fs::path dir_;
};

TEST_F(ShellProgram, HeadlessStartUpScreenAndExit) {
  std::string errors;
  EXPECT_EQ(RunHeadless("Esc", &errors), 0) << errors;
  EXPECT_EQ(errors, "");
  EXPECT_TRUE(fs::is_directory(dir_ / "DATA"));
  EXPECT_EQ(ReadFile(dir_ / "snaps/0001.txt"), Joined(test::kStartScreen));
  std::string attributes;
  for (int row = 1; row <= 25; ++row) attributes += test::StartAttributesHex(row) + "\n";
  EXPECT_EQ(ReadFile(dir_ / "snaps/0001.attr"), attributes);
  EXPECT_FALSE(fs::exists(dir_ / "snaps/0002.txt"));
}

TEST_F(ShellProgram, HeadlessWarningBoxThenScriptExhausted) {
  std::string errors;
  EXPECT_EQ(RunHeadless("\"1500\" Enter", &errors), 250);
  EXPECT_EQ(errors, "key script exhausted\n");
  // Snapshots before "1", "5", "0", "0", Enter, and the box waiting for its key.
  const std::string box = ReadFile(dir_ / "snaps/0006.txt");
  EXPECT_NE(box.find("║     Число элементов больше 1000.      ║"), std::string::npos) << box;
  EXPECT_NE(box.find("║     Устанавливается равным 1000.      ║"), std::string::npos) << box;
  EXPECT_NE(ReadFile(dir_ / "snaps/0005.txt").find("Число элементов     1500"), std::string::npos);
}

// The real terminal back end: TAV in a tmux pane of 80 x 25.
TEST_F(ShellProgram, MainScreenInATerminal) {
  if (!harness::HaveCommand("tmux")) GTEST_SKIP() << "tmux is not installed";
  harness::Tmux tmux;
  ASSERT_TRUE(tmux.Start("env TERM=tmux-256color LANG=C.UTF-8 LC_ALL= TAV_MUTE=1 '" +
                             std::string(TAV_BIN_DIR) + "/TAV'; echo EXIT=$?; sleep 30",
                         dir_, 80, 26));
  const auto capture = [&] { return tmux.Screen(); };
  const auto waitFor = [&](const std::string& text) { return tmux.WaitForText(text, 10000); };
  // The start-up box stays until a key is pressed, which it swallows: a "7" that reached the
  // main screen would start typing the element count.
  EXPECT_TRUE(waitFor("плоских стержневых конструкций.")) << capture();
  {
    std::istringstream pane(capture());
    std::vector<std::string> rows;
    for (std::string line; std::getline(pane, line);) rows.push_back(line);
    ASSERT_GE(rows.size(), 16u);
    const auto shade = [](int n) {
      std::string out;
      for (int i = 0; i < n; ++i) out += "░";
      return out;
    };
    const auto boxLine = [&](const std::string& left, const std::string& fill, int fillCount,
                             const std::string& right) {
      std::string out = shade(14) + left;
      for (int i = 0; i < fillCount; ++i) out += fill;
      return out + right + shade(15);
    };
    EXPECT_EQ(rows[7], boxLine("┌", "─", 49, "┐"));
    EXPECT_EQ(rows[9], shade(14) + "│    " + "            Статический расчет" +
                           std::string(15, ' ') + "│" + shade(15));
    EXPECT_EQ(rows[10].find("│         плоских стержневых конструкций."),
              shade(14).size());
    EXPECT_EQ(rows[12].find("│     ------------------------------------------- │"),
              shade(14).size());
    EXPECT_EQ(rows[14], boxLine("└", "─", 49, "┘"));
  }
  tmux.Keys("7");
  EXPECT_TRUE(waitFor("Число элементов")) << capture();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::istringstream pane(capture());
  std::string line;
  for (int row = 1; row <= 25 && std::getline(pane, line); ++row) {
    std::string expected = test::kStartScreen[row - 1];
    while (!expected.empty() && expected.back() == ' ') expected.pop_back();  // tmux trims
    EXPECT_EQ(line, expected) << "row " << row;
  }
  tmux.Keys("Escape");
  EXPECT_TRUE(waitFor("EXIT=0")) << capture();
}

}  // namespace
}  // namespace tav
