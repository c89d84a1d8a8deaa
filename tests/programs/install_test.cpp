// The installed programs: cmake --install into a prefix of our own puts both programs, the
// window module and the manual pages in place, and they run from any working folder (the
// shell finds the analysis program beside itself, both find the module in the library folder).
#include <gtest/gtest.h>

#include <sstream>

#include "harness.h"
#include "platform/cp866.h"

namespace tav {
namespace {

using namespace harness;

class Installed : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = new fs::path(FreshFolder("prefix"));
    const CommandResult r = RunCommand(std::string(TAV_CMAKE_COMMAND) + " --install " +
                                       Quote(TAV_BUILD_DIR) + " --prefix " +
                                       Quote(prefix_->string()) + " 2>&1");
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  static void TearDownTestSuite() {
    fs::remove_all(*prefix_);
    delete prefix_;
  }
  static std::string Bin(const std::string& program) { return (*prefix_ / "bin" / program).string(); }
  // The window module in the installed library folder (lib/, or lib/ARCH on Debian).
  static std::string ModulePath() {
    for (const auto& e : fs::recursive_directory_iterator(*prefix_))
      if (e.path().filename() == "libtav_sdl.so") return e.path().string();
    return {};
  }
  static fs::path* prefix_;
};
fs::path* Installed::prefix_ = nullptr;

TEST_F(Installed, BothProgramsAndTheirManualPages) {
  for (const char* file : {"bin/TAV.ovl", "share/man/man1/TAV.1", "share/man/man1/TAV.ovl.1"})
    EXPECT_TRUE(fs::exists(*prefix_ / file)) << file;
  EXPECT_NE(ModulePath().find("/tav/libtav_sdl.so"), std::string::npos) << ModulePath();
  if (fs::exists(fs::path(TAV_BIN_DIR) / "TAV")) {
    EXPECT_TRUE(fs::exists(*prefix_ / "bin/TAV"));
  }
}

// --help names every option, --version the version; both end with 0.
TEST_F(Installed, HelpAndVersion) {
  struct Case {
    const char* program;
    std::vector<const char*> options;
  } cases[] = {
      {"TAV.ovl", {"--batch", "--keys SCRIPT", "--headless", "--snapshots DIR", "--help", "--version"}},
      {"TAV",
       {"--child-keys SCRIPT", "--import-dxf DRAWING", "--keys SCRIPT", "--headless", "--snapshots DIR", "--help",
        "--version"}},
  };
  for (const Case& c : cases) {
    if (!fs::exists(Bin(c.program))) continue;
    const CommandResult help = RunCommand(Quote(Bin(c.program)) + " --help");
    EXPECT_EQ(help.exitCode, 0) << c.program;
    EXPECT_EQ(help.output.rfind(std::string("Usage: ") + c.program + " ", 0), 0u) << help.output;
    for (const char* option : c.options)
      EXPECT_NE(help.output.find(std::string("\n  ") + option), std::string::npos)
          << c.program << " --help lacks " << option << ":\n" << help.output;
    const CommandResult version = RunCommand(Quote(Bin(c.program)) + " --version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, std::string(c.program) + " " + TAV_VERSION_FOR_TESTS + "\n");
  }
}

// Every option that --help names is described in the manual page too.
TEST_F(Installed, ManualPagesDescribeEveryOptionOfTheHelp) {
  for (const char* program : {"TAV.ovl", "TAV"}) {
    if (!fs::exists(Bin(program))) continue;
    const std::string page = ReadFile(*prefix_ / "share/man/man1" / (std::string(program) + ".1"));
    const std::string help = RunCommand(Quote(Bin(program)) + " --help").output;
    int options = 0;
    for (std::size_t at = 0; (at = help.find("\n  --", at)) != std::string::npos; ++at) {
      const std::size_t start = at + 5;
      const std::string option = help.substr(start, help.find_first_of(" \n", start) - start);
      std::string escaped;  // as roff writes it: \-\-batch
      for (char c : option) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
      EXPECT_NE(page.find(escaped), std::string::npos) << program << ".1 lacks " << option;
      ++options;
    }
    EXPECT_GE(options, 6) << help;
  }
}

TEST_F(Installed, TheAnalysisRunsFromAnotherFolder) {
  const fs::path work = WorkFolderWithExamples("installed_ovl", {"CANTILEV"});
  const CommandResult r =
      RunCommand("cd " + Quote(work.string()) + " && " + Quote(Bin("TAV.ovl")) + " --batch DATA/CANTILEV 2>&1");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(ReadFile(work / "DATA/CANTILEV.res").find("Р Е З У Л Ь Т А Т Ы"_cp), std::string::npos);
  fs::remove_all(work);
}

// F3 opens the first data file, F4 saves it and runs the analysis (in a headless shell as --batch), which
// the shell finds beside itself: the work folder has no TAV.ovl.
TEST_F(Installed, TheShellFindsTheAnalysisBesideItself) {
  if (!fs::exists(Bin("TAV"))) GTEST_SKIP() << "the shell is not built";
  const fs::path work = WorkFolderWithExamples("installed_shell", {"CANTILEV"});
  WriteFile(work / "keys", "Enter F3 Enter F4 Enter Esc\n");  // Enter: the box on saving without loads
  const CommandResult r = RunCommand("cd " + Quote(work.string()) + " && " + Quote(Bin("TAV")) +
                                     " --headless --keys keys 2>&1");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(ReadFile(work / "DATA/CANTILEV.res").find("Р Е З У Л Ь Т А Т Ы"_cp), std::string::npos)
      << r.output;
  fs::remove_all(work);
}

// Neither program links SDL: only the module does, opened when a window or a tone is wanted.
TEST_F(Installed, NeitherProgramLinksSdl) {
  for (const char* program : {"TAV.ovl", "TAV"}) {
    if (!fs::exists(Bin(program))) continue;
    const CommandResult ldd = RunCommand("ldd " + Quote(Bin(program)));
    EXPECT_EQ(ldd.exitCode, 0);
    EXPECT_EQ(ldd.output.find("SDL"), std::string::npos) << program << ":\n" << ldd.output;
  }
  EXPECT_NE(RunCommand("ldd " + Quote(ModulePath())).output.find("libSDL2"), std::string::npos);
}

// Built with their libraries linked in, the programs load only the C library at start.
TEST_F(Installed, ProgramsLoadOnlyTheCLibrary) {
  if (!TAV_LIBRARIES_LINKED_IN) GTEST_SKIP() << "this tree links the shared libraries";
  for (const char* program : {"TAV.ovl", "TAV"}) {
    if (!fs::exists(Bin(program))) continue;
    const CommandResult ldd = RunCommand("ldd " + Quote(Bin(program)));
    ASSERT_EQ(ldd.exitCode, 0);
    std::istringstream lines(ldd.output);
    for (std::string line; std::getline(lines, line);) {
      const bool system = line.find("linux-vdso.so") != std::string::npos ||
                          line.find("ld-linux") != std::string::npos ||
                          line.find("libc.so.6") != std::string::npos ||
                          line.find("libm.so.6") != std::string::npos;
      EXPECT_TRUE(system) << program << " loads " << line;
    }
  }
}

// The installed analysis opens its window through the installed module (SDL's dummy display:
// a picture snapshot shows graphics mode); a copy of the program without the module says that
// no window opened, as it does without a display.
TEST_F(Installed, TheWindowComesFromTheInstalledModule) {
  if (!HaveCommand("tmux")) GTEST_SKIP() << "tmux is missing";
  const fs::path work = WorkFolderWithExamples("installed_window", {"CANTILEV"});
  fs::create_directories(work / "alone");
  fs::copy_file(Bin("TAV.ovl"), work / "alone/TAV.ovl");
  WriteFile(work / "keys", "N Space\n");
  struct Case {
    std::string program;
    bool window;
  } cases[] = {{Bin("TAV.ovl"), true}, {(work / "alone/TAV.ovl").string(), false}};
  for (const Case& c : cases) {
    fs::remove_all(work / "shots");
    fs::remove(work / "err");
    Tmux tmux;
    ASSERT_TRUE(tmux.Start("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy "
                           "SDL_AUDIODRIVER=dummy TAV_MUTE=1 " + Quote(c.program) +
                           " --keys keys --snapshots shots DATA/CANTILEV 2>err",
                           work));
    const auto picture = [&] {
      std::error_code ec;
      for (const auto& e : fs::directory_iterator(work / "shots", ec))
        if (e.path().extension() == ".png") return true;
      return false;
    };
    if (c.window) {
      EXPECT_TRUE(WaitFor(picture, 15000)) << c.program;
    } else {
      EXPECT_TRUE(WaitFor([&] { return !tmux.Running(); }, 15000));
      EXPECT_FALSE(picture());
      EXPECT_NE(ReadFile(work / "err").find("нужен графический дисплей"), std::string::npos)
          << ReadFile(work / "err");
    }
  }
  fs::remove_all(work);
}

}  // namespace
}  // namespace tav
