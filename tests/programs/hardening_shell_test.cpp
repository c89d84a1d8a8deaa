// TAV under faults of its surroundings, headless with key scripts: a full disk and a
// read-only DATA while saving, a DATA that is a file, a data file deleted while the shell
// runs, swap files cut short or foreign, a missing TAV.ovl, a child that crashes or is
// killed. Each ends with a clear message on the screen and nothing lost: the previous data
// file intact, the model in memory saved again where a folder lets it.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "test_files.h"
#include "../shell/commands_support.h"

namespace tav {
namespace {

using test_files::ReadFile;
using test_files::WriteFile;

namespace fs = std::filesystem;

const std::string kSavePortal = "F2 " + test::kClearName + "\"portal\" Enter ";
// Some earlier model under the same name, which a failed save must leave as it was.
const std::string kOldFile = "1 1 0 \r\nold model\r\n1\r\n2\r\n1\r\n3   \r\n1 0\r\n2 0\r\n3 0\r\n";

class ShellHardening : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) /
           ("tav_hardening_" + std::to_string(getpid()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    Clear();
    fs::create_directories(dir_);
    fs::permissions(dir_, fs::perms::all);  // reachable for the runs as nobody
  }
  void TearDown() override { Clear(); }
  void Clear() {
    std::error_code ignored;
    if (mounted_) umount2((dir_ / "DATA").c_str(), MNT_DETACH);
    if (fs::is_directory(dir_ / "DATA", ignored))
      fs::permissions(dir_ / "DATA", fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
  }

  // TAV --headless with these keys and snapshots in snaps/; prefix goes before the program
  // (environment, another user), program replaces TAV.
  int Run(const std::string& keys, const std::string& prefix = "", std::string program = "") {
    if (program.empty()) program = std::string(TAV_BIN_DIR) + "/TAV";
    WriteFile(dir_ / "keys.txt", keys);
    const std::string command = "cd '" + dir_.string() + "' && TAV_MUTE=1 " + prefix + " '" +
                                program + "' --headless --keys keys.txt --snapshots snaps" +
                                " >stdout.txt 2>stderr.txt";
    const int status = std::system(command.c_str());
    errors_ = ReadFile(dir_ / "stderr.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  // The number of the first snapshot that holds every text (0 when none does).
  int FindShot(std::initializer_list<std::string> texts, int from = 1) const {
    for (int n = from;; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "%04d.txt", n);
      if (!fs::exists(dir_ / "snaps" / name)) return 0;
      const std::string shot = ReadFile(dir_ / "snaps" / name);
      bool all = true;
      for (const std::string& t : texts) all = all && shot.find(t) != std::string::npos;
      if (all) return n;
    }
  }

  bool MountSmallData(const char* size) {
    fs::create_directories(dir_ / "DATA");
    mounted_ = mount("tmpfs", (dir_ / "DATA").c_str(), "tmpfs", 0, size) == 0;
    return mounted_;
  }

  fs::path dir_;
  std::string errors_;
  bool mounted_ = false;
};

TEST_F(ShellHardening, SavingOnAFullDiskKeepsThePreviousFile) {
  if (!MountSmallData("size=8k"))
    GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << ")";
  WriteFile(dir_ / "DATA/portal.dat", kOldFile);
  // Fill what is left of the disk.
  {
    std::ofstream filler(dir_ / "DATA/filler", std::ios::binary);
    const std::string page(4096, 'x');
    for (int i = 0; i < 4 && filler; ++i) filler << page;
  }
  EXPECT_EQ(Run(test::kPortalKeys + kSavePortal + "Enter Esc Right Enter"), 0) << errors_;
  EXPECT_GT(FindShot({"Файл данных не записан:", "DATA\\portal.dat", "Данные не сохранены."}), 0);
  EXPECT_EQ(ReadFile(dir_ / "DATA/portal.dat"), kOldFile);
  for (const auto& entry : fs::directory_iterator(dir_ / "DATA"))
    EXPECT_TRUE(entry.path().filename() == "portal.dat" || entry.path().filename() == "filler")
        << "left behind: " << entry.path();
}

const char* const kAsNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups";

TEST_F(ShellHardening, SavingIntoAReadOnlyDataFolderKeepsThePreviousFile) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to run as another user";
  const std::string check = std::string(kAsNobody) + " sh -c \"test -x '" TAV_BIN_DIR
                            "/TAV' && cd '" + dir_.string() + "'\" 2>/dev/null";
  if (std::system(check.c_str()) != 0) GTEST_SKIP() << "setpriv cannot run TAV as nobody here";
  fs::create_directories(dir_ / "DATA");
  WriteFile(dir_ / "DATA/portal.dat", kOldFile);
  fs::permissions(dir_ / "DATA", fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
  // F4 saves first: refused, the analysis is not started.
  EXPECT_EQ(Run(test::kPortalKeys + kSavePortal + "Enter F4 Enter Esc Right Enter", kAsNobody), 0)
      << errors_;
  const int refused = FindShot({"Файл данных не записан:", "DATA\\portal.dat"});
  EXPECT_GT(refused, 0);
  EXPECT_GT(FindShot({"Файл данных не записан:"}, refused + 1), 0);
  EXPECT_EQ(ReadFile(dir_ / "DATA/portal.dat"), kOldFile);
  EXPECT_FALSE(fs::exists(dir_ / "DATA/portal.res"));
}

TEST_F(ShellHardening, ADataThatIsAFileIsToldAndSavingFailsCleanly) {
  WriteFile(dir_ / "DATA", "not a folder");
  EXPECT_EQ(Run("Enter " + test::kPortalKeys + kSavePortal + "Enter Esc Right Enter"), 0) << errors_;
  EXPECT_GT(FindShot({"Не удалось создать каталог DATA."}), 0);
  EXPECT_GT(FindShot({"Файл данных не записан:", "DATA\\portal.dat"}), 0);
  EXPECT_EQ(ReadFile(dir_ / "DATA"), "not a folder");
}

TEST_F(ShellHardening, ADataFileDeletedWhileTheShellRunsIsSavedAgainWhole) {
  fs::create_directories(dir_ / "DATA");
  WriteFile(dir_ / "DATA/portal.dat", test::kPortalFile);
  // The DOS shell of the menu is SHELL: here a command that deletes the file behind the
  // shell's back.
  WriteFile(dir_ / "remove.sh", "#!/bin/sh\nrm -f DATA/portal.dat\n");
  fs::permissions(dir_ / "remove.sh", fs::perms::owner_all);
  const std::string keys = "F3 Enter "                                      // portal.dat opened
                           "F10 Down Down Down Down Down Down Down Enter "  // DOS shell
                           "F2 "                                            // saved again
                           "Esc";
  EXPECT_EQ(Run(keys, "SHELL=./remove.sh"), 0) << errors_;
  EXPECT_EQ(ReadFile(dir_ / "DATA/portal.dat"), test::kPortalFile);
}

TEST_F(ShellHardening, SwapFilesCutShortOrForeignLoadWithoutHarm) {
  const struct {
    const char* what;
    std::string bytes;
  } kCases[] = {
      {"cut short", std::string("\x04\x00", 2) + std::string(58, '\0') + std::string(100, '7')},
      {"foreign", std::string(2000, '\xff')},
      {"empty", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    for (char t = 'a'; t <= 'e'; ++t)
      WriteFile(dir_ / (std::string("tav0000") + t + ".swp"), c.bytes);
    // Counts typed, the support table opened and left, the model saved: the data file is
    // written from every swap file there is (a warning box may come first).
    const std::string keys = "\"3\" Enter \"4\" Enter \"1\" Enter \"2\" Enter \"1\" Enter \"1\" Enter "
                             "Enter Esc F2 " + test::kClearName + "\"swap\" Enter Esc Esc";
    EXPECT_EQ(Run(keys), 0) << errors_;
    EXPECT_TRUE(fs::exists(dir_ / "DATA/swap.dat"));
    if (c.bytes.size() != 2000) {
      EXPECT_GT(FindShot({"ERROR READ"}), 0) << "a short file is told";
    }
    fs::remove_all(dir_ / "snaps");
  }
}

// A stand-in for TAV.ovl in the current directory, which the shell takes first.
void WriteChild(const fs::path& dir, const std::string& body) {
  WriteFile(dir / "TAV.ovl", "#!/bin/sh\n" + body + "\n");
  fs::permissions(dir / "TAV.ovl", fs::perms::owner_all);
}

TEST_F(ShellHardening, AChildThatCrashesOrIsKilledGivesTheShellBack) {
  const struct {
    const char* signal;
    const char* code;  // 128 + the signal's number
  } kCases[] = {{"SEGV", "139"}, {"KILL", "137"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.signal);
    WriteChild(dir_, std::string("kill -") + c.signal + " $$");
    const std::string keys = test::kPortalKeys + kSavePortal + "F4 Esc Esc Esc Right Enter";
    EXPECT_EQ(Run(keys), 0) << errors_;
    EXPECT_EQ(ReadFile(dir_ / "DATA/portal.dat"), test::kPortalFile);
    // Told, with the main screen under the box.
    EXPECT_GT(FindShot({std::string("Расчет прерван: код ошибки ") + c.code, "F4-расчет"}), 0);
    fs::remove_all(dir_ / "snaps");
    fs::remove_all(dir_ / "DATA");
  }
}

TEST_F(ShellHardening, AMissingAnalysisProgramIsTold) {
  // TAV alone in a folder of its own.
  fs::create_directories(dir_ / "bin");
  fs::copy_file(fs::path(TAV_BIN_DIR) / "TAV", dir_ / "bin/TAV");
  EXPECT_EQ(Run(test::kPortalKeys + kSavePortal + "F4 Enter Esc", "", (dir_ / "bin/TAV").string()), 0)
      << errors_;
  EXPECT_GT(FindShot({"Не найден оверлей 'TAV.ovl'.", "Произвести расчет невозможно."}), 0);
  EXPECT_EQ(ReadFile(dir_ / "DATA/portal.dat"), test::kPortalFile);
}

}  // namespace
}  // namespace tav
