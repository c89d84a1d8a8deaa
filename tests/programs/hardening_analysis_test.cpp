// TAV.ovl under faults of its surroundings: a full disk or a file-size limit while the report
// and the work files are written, a read-only DATA folder, a DATA that is a file, a report
// name taken by a folder. Each run ends with its DOS error code and a message that names the
// file, and the data file is left as it was.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "harness.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace tav {
namespace {

using test_files::ReadFile;
using test_files::WriteFile;

// A chain of nn nodes along X, node 1 clamped, a load at the free end.
std::string Chain(int nn) {
  std::string d = "1 1 0 \r\nchain\r\n" + std::to_string(nn - 1) + "\r\n" + std::to_string(nn) +
                  "\r\n2.1e8\r\n3   \r\n1 0\r\n2 0\r\n3 0\r\n";
  for (int n = 1; n <= nn; ++n)
    d += std::to_string(n - 1) + " 0 0 " + (n == nn ? "-10" : "0") + " 0 \r\n";
  for (int e = 1; e < nn; ++e) d += std::to_string(e) + " " + std::to_string(e + 1) + " 1 1 \r\n";
  for (int e = 1; e < nn; ++e) d += "1 0.01 0.0001 2.1e8\r\n";
  return d;
}

// ne bars side by side between two nodes: few report lines, many work-file records.
std::string Bundle(int ne) {
  std::string d = "1 1 0 \r\nbundle\r\n" + std::to_string(ne) +
                  "\r\n2\r\n2.1e8\r\n3   \r\n1 0\r\n2 0\r\n3 0\r\n0 0 0 0 0 \r\n1 0 0 -10 0 \r\n";
  for (int e = 1; e <= ne; ++e) d += "1 2 1 1 \r\n";
  for (int e = 1; e <= ne; ++e) d += "1 0.01 0.0001 2.1e8\r\n";
  return d;
}

struct Workspace {
  fs::path dir;
  explicit Workspace(const std::string& name) {
    dir = fs::path(::testing::TempDir()) / ("tav_hardening_" + name);
    Clear();
    fs::create_directories(dir);
    // Other users must reach it for the runs as nobody.
    fs::permissions(dir, fs::perms::all);
  }
  ~Workspace() { Clear(); }
  void Clear() {
    std::error_code ignored;
    if (fs::exists(dir / "DATA", ignored)) {
      umount2((dir / "DATA").c_str(), MNT_DETACH);
      fs::permissions(dir / "DATA", fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(dir, ignored);
  }
  fs::path Data(const std::string& file) const { return dir / "DATA" / file; }
};

using Outcome = harness::BatchOutcome;
Outcome RunBatch(const Workspace& w, const std::string& argument, const std::string& prefix = "") {
  return harness::RunBatch(w.dir, argument, prefix);
}

bool SameFile(const fs::path& a, const std::string& bytes) { return ReadFile(a) == bytes; }

TEST(AnalysisHardening, AFileSizeLimitStopsWithCode101NamingTheFile) {
  const struct {
    const char* name;
    std::string model;
    int limit_kb;
    const char* file;  // in the message
  } kCases[] = {
      {"report", Chain(150), 4, "DATA\\M.res"},      // the node echo outgrows the limit
      {"work_file", Bundle(60), 6, "DATA\\M.fi"},   // 216 bytes per element
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Workspace w(std::string("fsize_") + c.name);
    fs::create_directories(w.dir / "DATA");
    WriteFile(w.Data("M.dat"), c.model);
    // The program ignores the limit's signal itself: the write fails with EFBIG as on a full
    // disk, instead of the signal killing the program without a word (exit 153).
    const Outcome o = RunBatch(w, "DATA\\M", "ulimit -f " + std::to_string(c.limit_kb) + " &&");
    EXPECT_EQ(o.exitCode, 101) << o.standardError;
    EXPECT_NE(o.standardError.find(c.file), std::string::npos) << o.standardError;
    EXPECT_NE(o.standardError.find("101"), std::string::npos) << o.standardError;
    EXPECT_TRUE(SameFile(w.Data("M.dat"), c.model));
  }
}

TEST(AnalysisHardening, AFullDiskStopsWithCode101AndKeepsTheDataFile) {
  Workspace w("full_disk");
  fs::create_directories(w.dir / "DATA");
  if (mount("tmpfs", w.Data("").c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                 << "): the full disk is covered by the file-size limit only";
  const std::string model = Chain(300);
  WriteFile(w.Data("M.dat"), model);
  const Outcome o = RunBatch(w, "DATA\\M");
  EXPECT_EQ(o.exitCode, 101) << o.standardError;
  EXPECT_NE(o.standardError.find("DATA\\M."), std::string::npos) << o.standardError;
  EXPECT_TRUE(SameFile(w.Data("M.dat"), model));
}

// As root every folder is writable: the read-only cases run as nobody.
const char* const kAsNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups";

// Whether nobody may run TAV.ovl in the work folder (the build tree may lie where only root
// can reach it).
bool CanRunAsNobody(const fs::path& dir) {
  const std::string check = std::string(kAsNobody) + " sh -c \"test -x '" TAV_BIN_DIR
                            "/TAV.ovl' && cd '" + dir.string() + "'\" 2>/dev/null";
  return std::system(check.c_str()) == 0;
}

TEST(AnalysisHardening, AReadOnlyDataFolderStopsWithCode5) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to run as another user";
  Workspace w("read_only");
  if (!CanRunAsNobody(w.dir)) GTEST_SKIP() << "setpriv cannot run TAV.ovl as nobody here";
  fs::create_directories(w.dir / "DATA");
  const std::string model = Chain(3);
  WriteFile(w.Data("M.dat"), model);
  fs::permissions(w.Data("M.dat"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(w.dir / "DATA", fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
  const Outcome o = RunBatch(w, "DATA\\M", kAsNobody);
  EXPECT_EQ(o.exitCode, 5) << o.standardError;
  EXPECT_NE(o.standardError.find("DATA\\M.fi1"), std::string::npos) << o.standardError;
  EXPECT_TRUE(SameFile(w.Data("M.dat"), model));
  EXPECT_FALSE(fs::exists(w.Data("M.res")));
}

TEST(AnalysisHardening, APathThatCannotBeOpenedEndsWithItsMessage) {
  {
    // DATA is a file: the data file's folder is missing (DOS error 3).
    Workspace w("data_is_a_file");
    WriteFile(w.dir / "DATA", "not a folder");
    const Outcome o = RunBatch(w, "DATA\\M");
    EXPECT_EQ(o.exitCode, 2) << o.standardError;
    EXPECT_NE(o.standardError.find("Ошибка N 3 открытия файла: DATA\\M.dat"), std::string::npos)
        << o.standardError;
    EXPECT_EQ(ReadFile(w.dir / "DATA"), "not a folder");
  }
  {
    // The report's name is taken by a folder: access denied (5), the folder kept.
    Workspace w("report_is_a_folder");
    fs::create_directories(w.Data("M.res"));
    WriteFile(w.Data("M.dat"), Chain(3));
    const Outcome o = RunBatch(w, "DATA\\M");
    EXPECT_EQ(o.exitCode, 5) << o.standardError;
    EXPECT_NE(o.standardError.find("DATA\\M.res"), std::string::npos) << o.standardError;
    EXPECT_TRUE(fs::is_directory(w.Data("M.res")));
  }
}

// The files of the example portal frame in DATA, by name.
std::map<std::string, std::string> DataFolder(const Workspace& w) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(w.dir / "DATA"))
    files[entry.path().filename().string()] =
        fs::is_symlink(entry.symlink_status()) ? "-> " + fs::read_symlink(entry.path()).string()
                                               : ReadFile(entry.path());
  return files;
}

std::string Portal() { return ReadFile(fs::path(TAV_SOURCE_DIR) / "examples" / "PORTAL.dat"); }

TEST(AnalysisHardening, AMalformedNameNeverTouchesTheDataFile) {
  Workspace w("malformed_name");
  fs::create_directories(w.dir / "DATA");
  WriteFile(w.Data("PORTAL.dat"), Portal());
  // C0 80 is an overlong U+0000: read as a NUL, it cut every name derived from the argument
  // back to the data file's own, which was truncated and deleted.
  for (const char* argument : {"DATA/PORTAL.dat\xC0\x80x", "DATA/PORTAL\xC0\x80", "DATA/PORTAL.dat\xED\xA0\x80"}) {
    SCOPED_TRACE(argument);
    const Outcome o = RunBatch(w, argument);
    EXPECT_EQ(o.exitCode, 2) << o.standardError;
    EXPECT_NE(o.standardError.find("Ошибка N 2 открытия файла: DATA/PORTAL"), std::string::npos)
        << o.standardError;
    EXPECT_EQ(DataFolder(w), (std::map<std::string, std::string>{{"PORTAL.dat", Portal()}}));
  }
}

TEST(AnalysisHardening, OutputFilesAreNeverWrittenThroughALinkNorOverTheDataFile) {
  const struct {
    const char* name;
    const char* file;       // in DATA
    const char* planted;    // "link", "hard link" (to the data file) or "fifo"
    const char* message;
  } kCases[] = {
      {"report link", "P.res", "link", "не удается создать файл отчета DATA/P.res: это символическая ссылка"},
      {"work file link", "P.fi1", "link", "не удается создать рабочий файл DATA/P.fi1: это символическая ссылка"},
      {"last work file link", "P.fi3", "link", "не удается создать рабочий файл DATA/P.fi3: это символическая ссылка"},
      {"report is the data file", "P.res", "hard link", "DATA/P.res: это сам файл данных"},
      {"work file is the data file", "P.fi2", "hard link", "DATA/P.fi2: это сам файл данных"},
      {"report is a fifo", "P.res", "fifo", "DATA/P.res: это не обычный файл"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Workspace w("planted");
    fs::create_directories(w.dir / "DATA");
    WriteFile(w.Data("P.dat"), Portal());
    WriteFile(w.dir / "target", "someone else's file");
    const std::string planted = c.planted;
    if (planted == "link") fs::create_symlink("../target", w.Data(c.file));
    if (planted == "hard link") fs::create_hard_link(w.Data("P.dat"), w.Data(c.file));
    if (planted == "fifo") {
      ASSERT_EQ(mkfifo(w.Data(c.file).c_str(), 0644), 0);
    }
    const Outcome o = RunBatch(w, "DATA/P");
    EXPECT_EQ(o.exitCode, 5) << o.standardError;
    EXPECT_NE(o.standardError.find(c.message), std::string::npos) << o.standardError;
    EXPECT_EQ(ReadFile(w.dir / "target"), "someone else's file");
    EXPECT_TRUE(SameFile(w.Data("P.dat"), Portal()));
  }
}

// Two analyses of one model started together: each has the work files to itself.
TEST(AnalysisHardening, TwoRunsOfOneModelTakeTurns) {
  Workspace w("two_runs");
  fs::create_directories(w.dir / "DATA");
  // Loads on every element: the run reads its work files back while the other one may be
  // writing them.
  std::string model = Bundle(300);
  for (int e = 1; e <= 300; ++e) model += std::to_string(e) + " 1 -1 0 \r\n";
  WriteFile(w.Data("M.dat"), model + "0 0 0 0\r\n");
  ASSERT_EQ(RunBatch(w, "DATA/M").exitCode, 0);
  const std::string report = ReadFile(w.Data("M.res"));
  const std::string ovl = "'" TAV_BIN_DIR "/TAV.ovl' --batch DATA/M";
  // The second run starts a little later each time, so that some pair has it truncate the
  // files while the first one is in the middle of them.
  for (int k = 0; k < 24; ++k) {
    SCOPED_TRACE(k);
    const std::string delay = std::to_string(k * 5 / 1000.0);
    harness::RunCommand("cd '" + w.dir.string() + "' && { (" + ovl + " 2>e1; echo $? >r1) & (sleep " +
                        delay + "; " + ovl + " 2>e2; echo $? >r2) & wait; }");
    for (const char* run : {"1", "2"}) {
      EXPECT_EQ(ReadFile(w.dir / (std::string("r") + run)), "0\n")
          << ReadFile(w.dir / (std::string("e") + run));
    }
    EXPECT_EQ(ReadFile(w.Data("M.res")), report);
    EXPECT_FALSE(fs::exists(w.Data("M.fi1")));
  }
}

TEST(AnalysisHardening, ARunThatDoesNotGetTheWorkFilesStopsWithItsMessage) {
  Workspace w("locked");
  fs::create_directories(w.dir / "DATA");
  WriteFile(w.Data("M.dat"), Chain(3));
  WriteFile(w.Data("M.fi1"), "records of the other run");
  // Another run holds the model's work files all the time this one waits.
  const int fd = open(w.Data("M.fi1").c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  const Outcome o = RunBatch(w, "DATA/M");
  EXPECT_EQ(o.exitCode, 2) << o.standardError;
  EXPECT_NE(o.standardError.find("TAV.ovl: DATA/M.dat: идет другой расчет этой модели (его рабочие "
                                 "файлы DATA/M.fi1, .fi2, .fi3 заняты). Дождитесь его конца"),
            std::string::npos) << o.standardError;
  EXPECT_EQ(ReadFile(w.Data("M.fi1")), "records of the other run");
  EXPECT_FALSE(fs::exists(w.Data("M.res")));
  // On the screen the message waits for a key, and the run ends with 0 as after its other
  // messages.
  WriteFile(w.dir / "keys", "Enter");
  const harness::CommandResult screen = harness::RunCommand(
      "cd '" + w.dir.string() + "' && '" TAV_BIN_DIR "/TAV.ovl' --headless --keys keys "
      "--snapshots shots DATA/M 2>&1");
  EXPECT_EQ(screen.exitCode, 0) << screen.output;
  EXPECT_NE(ReadFile(w.dir / "shots" / "0001.txt").find("идет другой расчет этой модели"), std::string::npos)
      << ReadFile(w.dir / "shots" / "0001.txt");
  EXPECT_EQ(ReadFile(w.Data("M.fi1")), "records of the other run");
  // The work files stand beside the data file under its own name: a run that names the model
  // in other letters meets the same ones.
  for (const char* name : {"DATA/m", "data/M"})
    EXPECT_EQ(RunBatch(w, name).exitCode, 2) << name;
  close(fd);
  EXPECT_EQ(RunBatch(w, "DATA/M").exitCode, 0);
  EXPECT_EQ(RunBatch(w, "data/m").exitCode, 0);
  for (const auto& e : fs::directory_iterator(w.dir / "DATA"))
    EXPECT_EQ(e.path().extension().string().rfind(".fi", 0), std::string::npos) << e.path();
}

// A run that cannot start is no declined run (1): it has a code of its own.
TEST(AnalysisHardening, ARunThatCannotStartEndsWith125) {
  Workspace w("cannot_start");
  fs::create_directories(w.dir / "DATA");
  WriteFile(w.Data("M.dat"), Chain(3));
  const Outcome o = RunBatch(w, "DATA/M' --snapshots '/dev/null/shots");
  EXPECT_EQ(o.exitCode, 125) << o.standardError;
  EXPECT_NE(o.standardError.find("/dev/null/shots"), std::string::npos) << o.standardError;
}

// An X display that takes the connection and never answers (a dead SSH forwarding): the
// window fails to open as without a display, instead of the program hanging deaf to Ctrl+C.
TEST(AnalysisHardening, ADisplayThatNeverAnswersCountsAsNone) {
  if (!harness::HaveCommand("tmux")) GTEST_SKIP() << "tmux is not installed";
  // A listener that never accepts: the kernel completes the connection, nobody replies.
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  int display = 0;
  for (int n = 150; n < 250 && display == 0; ++n) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(6000 + n));
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) display = n;
  }
  ASSERT_NE(display, 0) << "no free port for the silent display";
  ASSERT_EQ(listen(listener, 8), 0);
  Workspace w("silent_display");
  fs::create_directories(w.dir / "DATA");
  WriteFile(w.Data("P.dat"), Portal());
  harness::Tmux terminal;
  ASSERT_TRUE(terminal.Start("env DISPLAY=127.0.0.1:" + std::to_string(display) +
                                 " LANG=C.UTF-8 LC_ALL=C.UTF-8 TAV_MUTE=1 SDL_AUDIODRIVER=dummy "
                                 "TERM=tmux-256color " + harness::Quote(TAV_BIN_DIR "/TAV.ovl") +
                                 " DATA/P; echo $? > exit-code",
                             w.dir));
  ASSERT_TRUE(terminal.WaitForText("Перенастроить графическую часть программы ?")) << terminal.Screen();
  terminal.Keys("Enter");  // no: the defaults
  ASSERT_TRUE(terminal.WaitForText(" Нажмите любую клавишу.", 30000)) << terminal.Screen();
  EXPECT_NE(terminal.Screen().find("нужен графический дисплей (проверьте DISPLAY)"), std::string::npos)
      << terminal.Screen();
  terminal.Keys("Enter");
  EXPECT_TRUE(harness::WaitFor([&] { return ReadFile(w.dir / "exit-code").ends_with('\n'); }, 10000));
  EXPECT_EQ(ReadFile(w.dir / "exit-code"), "1\n");
  EXPECT_TRUE(SameFile(w.Data("P.dat"), Portal()));
  close(listener);
}

}  // namespace
}  // namespace tav
