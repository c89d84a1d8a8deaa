// TAV in a real terminal (a tmux pane) under SIGTERM and SIGHUP while a table is open, and a
// terminal made smaller than 80 x 25 and grown back: the terminal is given back in order
// (line discipline as before, the shell's screen), the swap files stay whole, the screen
// comes back once the terminal is large enough.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "harness.h"
#include "test_files.h"

namespace tav {
namespace {

using test_files::ReadFile;

namespace fs = std::filesystem;

constexpr const char* kGivenBack = "TERMINAL-GIVEN-BACK";

class TerminalHardening : public testing::Test {
 protected:
  void SetUp() override {
    if (!harness::HaveCommand("tmux")) GTEST_SKIP() << "tmux is not installed";
    dir_ = fs::path(testing::TempDir()) /
           ("tav_terminal_" + std::to_string(getpid()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  // Runs command (after "env TERM=... ") in a pane of 80 x 25 and waits until the screen
  // shows ready. After it the pane's shell records its exit status and terminal modes, and
  // says so.
  void Start(const std::string& command, const std::string& ready) {
    std::ofstream(dir_ / "run.sh")
        << "stty -a > stty_before.txt\n"
        << "env TERM=tmux-256color LANG=C.UTF-8 LC_ALL= TAV_MUTE=1 " << command << " 2>stderr.txt\n"
        << "echo \"exit $?\" > status.txt\n"
        << "stty -a > stty_after.txt\n"
        << "echo " << kGivenBack << "\nsleep 60\n";
    tmux_.reset();  // a server of its own for every start
    tmux_.emplace();
    ASSERT_TRUE(tmux_->Start("sh run.sh", dir_));
    ASSERT_TRUE(ScreenShows(ready)) << Screen();
  }
  void StartShell() { Start("'" + std::string(TAV_BIN_DIR) + "/TAV'", "F4-расчет"); }
  void TearDown() override {
    tmux_.reset();
    if (!HasFailure()) fs::remove_all(dir_);
  }

  std::string Screen() { return tmux_->Screen(); }
  void Keys(const std::string& keys) { tmux_->Keys(keys); }
  bool ScreenShows(const std::string& text) { return tmux_->WaitForText(text, 10000); }

  // The process id of TAV: the child of the pane's shell.
  std::string ProgramPid() {
    const std::string pane = std::to_string(tmux_->PanePid());
    const std::string children = ReadFile("/proc/" + pane + "/task/" + pane + "/children");
    return children.substr(0, children.find(' '));
  }

  // Every swap file there is holds its whole rows: 60 bytes of head, 96 per stored row.
  void ExpectSwapFilesWhole() {
    for (char t = 'a'; t <= 'e'; ++t) {
      const fs::path swap = dir_ / (std::string("tav0000") + t + ".swp");
      if (!fs::exists(swap)) continue;
      const std::string bytes = ReadFile(swap);
      ASSERT_GE(bytes.size(), 2u) << swap;
      const int rows = static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[1]) << 8;
      EXPECT_EQ(bytes.size(), 60u + 96u * static_cast<unsigned>(rows)) << swap;
    }
  }

  void ExpectTerminalGivenBack() {
    ASSERT_TRUE(ScreenShows(kGivenBack)) << Screen();
    // The line discipline is the shell's again; the pane shows its own screen, not TAV's.
    const std::string after = ReadFile(dir_ / "stty_after.txt");
    EXPECT_EQ(after, ReadFile(dir_ / "stty_before.txt")) << after;
    EXPECT_EQ(Screen().find("╔"), std::string::npos) << Screen();
  }

  // Counts, the node table stored once (Enter, Esc), then the support table open with a
  // value typed and not yet stored.
  void OpenATableWithAnEdit() {
    Keys("3 Enter 4 Enter 1 Enter 2 Enter 1 Enter 1 Enter Down Enter");
    ASSERT_TRUE(ScreenShows("Координаты")) << Screen();
    Keys("Escape Up Enter");
    ASSERT_TRUE(ScreenShows("Перемещения")) << Screen();
    Keys("1 Enter 0");
  }

  fs::path dir_;
  std::optional<harness::Tmux> tmux_;
};

TEST_F(TerminalHardening, SigtermOrSighupWhileATableIsOpenGivesTheTerminalBack) {
  const struct {
    const char* signal;
    const char* status;  // 128 + the signal's number
  } kCases[] = {{"TERM", "exit 143"}, {"HUP", "exit 129"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.signal);
    StartShell();
    OpenATableWithAnEdit();
    const std::string pid = ProgramPid();
    ASSERT_FALSE(pid.empty());
    harness::RunCommand(std::string("kill -") + c.signal + " " + pid);
    ExpectTerminalGivenBack();
    EXPECT_NE(ReadFile(dir_ / "status.txt").find(c.status), std::string::npos)
        << ReadFile(dir_ / "status.txt");
    ExpectSwapFilesWhole();
    EXPECT_TRUE(fs::exists(dir_ / "tav0000b.swp")) << "the node table as last stored";
  }
}

TEST_F(TerminalHardening, ATerminalBelow80x25IsToldAndTheScreenComesBack) {
  StartShell();
  tmux_->Resize(70, 20);
  ASSERT_TRUE(ScreenShows("please make it at least 80 x 25")) << Screen();
  // Keys typed while the screen cannot be seen are dropped.
  Keys("7");
  tmux_->Resize(80, 25);
  ASSERT_TRUE(ScreenShows("F4-расчет")) << Screen();
  EXPECT_EQ(Screen().find("please make it"), std::string::npos);
  EXPECT_EQ(Screen().find("Число элементов     7"), std::string::npos) << Screen();
  Keys("Escape");
  ASSERT_TRUE(ScreenShows(kGivenBack)) << Screen();
  EXPECT_NE(ReadFile(dir_ / "status.txt").find("exit 0"), std::string::npos);
}

// TAV.ovl in a terminal without a graphics display: after the settings dialogue it says
// that graphics cannot start, what is missing and that --batch needs none, on the screen
// until a key and on standard error.
TEST_F(TerminalHardening, TheAnalysisProgramWithoutADisplayPointsToBatch) {
  fs::create_directories(dir_ / "DATA");
  fs::copy_file(fs::path(TAV_SOURCE_DIR) / "examples/PORTAL.dat", dir_ / "DATA/PORTAL.dat");
  Start("env -u DISPLAY -u WAYLAND_DISPLAY '" + std::string(TAV_BIN_DIR) + "/TAV.ovl' 'DATA\\PORTAL'",
        "Перенастроить графическую часть программы ?");
  Keys("Enter");  // keep the settings
  ASSERT_TRUE(ScreenShows("Нажмите любую клавишу.")) << Screen();
  EXPECT_NE(Screen().find("TAV.ovl --batch"), std::string::npos) << Screen();
  Keys("Enter");
  ExpectTerminalGivenBack();
  EXPECT_NE(ReadFile(dir_ / "status.txt").find("exit 1"), std::string::npos);
  const std::string errors = ReadFile(dir_ / "stderr.txt");
  EXPECT_NE(errors.find("ошибка инит граф режима N -2"), std::string::npos) << errors;
  EXPECT_NE(errors.find("нужен графический дисплей"), std::string::npos) << errors;
  EXPECT_NE(errors.find("TAV.ovl --batch"), std::string::npos) << errors;
}

// SIGTERM while TAV.ovl waits in its settings dialogue.
TEST_F(TerminalHardening, TheAnalysisProgramGivesTheTerminalBackOnSigterm) {
  fs::create_directories(dir_ / "DATA");
  fs::copy_file(fs::path(TAV_SOURCE_DIR) / "examples/PORTAL.dat", dir_ / "DATA/PORTAL.dat");
  Start("'" + std::string(TAV_BIN_DIR) + "/TAV.ovl' 'DATA\\PORTAL'",
        "Перенастроить графическую часть программы ?");
  const std::string pid = ProgramPid();
  ASSERT_FALSE(pid.empty());
  harness::RunCommand("kill -TERM " + pid);
  ExpectTerminalGivenBack();
  EXPECT_NE(ReadFile(dir_ / "status.txt").find("exit 143"), std::string::npos);
  EXPECT_EQ(ReadFile(dir_ / "DATA/PORTAL.dat"), ReadFile(fs::path(TAV_SOURCE_DIR) / "examples/PORTAL.dat"));
}

}  // namespace
}  // namespace tav
