// TAV.ovl under faults of its surroundings: a full disk or a file-size limit while the report
// and the work files are written, a read-only DATA folder, a DATA that is a file, a report
// name taken by a folder. Each run ends with its DOS error code and a message that names the
// file, and the data file is left as it was.
#include <gtest/gtest.h>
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
    // Ignored, the signal of the limit lets the write fail with EFBIG as on a full disk.
    const Outcome o = RunBatch(w, "DATA\\M", "ulimit -f " + std::to_string(c.limit_kb) +
                                                " && trap '' XFSZ &&");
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

}  // namespace
}  // namespace tav
