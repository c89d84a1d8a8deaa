// Whole processes, each timed against a reference process in the same run (the machine is
// shared, so only ratios mean something): batch runs against `cat` of the same data file,
// `--version` against a hello-world, a folder of 5000 files against an empty one, a headless
// interactive run up to the diagram choice against its batch run; and the peak RSS of a batch
// run (the median of many). Times are CPU time (user and system) of the process, the least of many runs: on a shared
// machine both are steadier than the wall clock. Prints one line per case with its ratio and
// target, and exits 1 when a target is missed. Under each batch case, for reference, the file work
// of that run alone (bench_file_work) against the same `cat`: what no computing can save.
//   bench_processes TAV.ovl HELLO_WORLD FILE_WORK
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Node {
  double x, y, fx, fy, moment;
};
struct Element {
  int ni, nj, type;
};
struct Model {
  std::string name;
  std::vector<Node> nodes;
  std::vector<Element> elements;
  std::vector<int> fixedDofs;
};

// 500 nodes in a zig-zag chain: hb 6.
Model Beam500() {
  Model m{"BEAM500", {}, {}, {1, 2, 3}};
  for (int n = 1; n <= 500; ++n) m.nodes.push_back({n - 1.0, (n % 2) * 0.75, 1.5, -10, 0});
  for (int n = 1; n < 500; ++n) m.elements.push_back({n, n + 1, 1});
  return m;
}

// A frame three bays wide and 83 storeys high with one node on top: hb 12.
Model Frame250() {
  Model m{"FRAME250", {}, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9}};
  for (int n = 1; n <= 250; ++n)
    m.nodes.push_back({4.0 * ((n - 1) % 3), 3.0 * ((n - 1) / 3), n % 3 == 0 ? 2.0 : 0, -10, 0});
  for (int n = 1; n <= 250; ++n) {
    if ((n - 1) % 3 != 2 && n + 1 <= 250 && (n - 1) / 3 == n / 3) m.elements.push_back({n, n + 1, 1});
    if (n + 3 <= 250) m.elements.push_back({n, n + 3, 1});
  }
  return m;
}

// A Warren truss of 251 nodes, hinged bars, loaded at its bottom chord: hb 9.
Model Truss251() {
  Model m{"TRUSS251", {}, {}, {1, 2, 3 * 251 - 1}};
  for (int n = 1; n <= 251; ++n)
    m.nodes.push_back({1.0 * (n - 1), (n % 2 == 0) ? 1.5 : 0.0, 0, n % 2 ? -10.0 : 0, 0});
  for (int n = 1; n < 251; ++n) m.elements.push_back({n, n + 1, 3});
  for (int n = 1; n + 2 <= 251; ++n) m.elements.push_back({n, n + 2, 3});
  return m;
}

// 34 nodes in a ring, the last element back to node 1: hb 102, the widest band.
Model Ring34() {
  Model m{"RING34", {}, {}, {1, 2, 3}};
  for (int n = 1; n <= 34; ++n) m.nodes.push_back({n - 1.0, (n % 2) * 0.75, 1.5, -10, 0});
  for (int n = 1; n < 34; ++n) m.elements.push_back({n, n + 1, 1});
  m.elements.push_back({1, 34, 1});
  return m;
}

// The data file as the shell writes it, with a distributed load on every other element.
std::string DataFile(const Model& m) {
  std::vector<int> loaded;
  for (std::size_t e = 1; e <= m.elements.size(); e += 2) loaded.push_back(static_cast<int>(e));
  std::string t = "1 1 " + std::to_string(loaded.size()) + " \r\nbench\r\n" +
                  std::to_string(m.elements.size()) + "\r\n" + std::to_string(m.nodes.size()) +
                  "\r\n2.1e8\r\n";
  char line[160];
  std::snprintf(line, sizeof line, "%-4zu\r\n", m.fixedDofs.size());
  t += line;
  for (int dof : m.fixedDofs) t += std::to_string(dof) + " 0\r\n";
  for (const Node& n : m.nodes) {
    std::snprintf(line, sizeof line, "%g %g %g %g %g \r\n", n.x, n.y, n.fx, n.fy, n.moment);
    t += line;
  }
  for (const Element& e : m.elements)
    t += std::to_string(e.ni) + " " + std::to_string(e.nj) + " " + std::to_string(e.type) + " 1 \r\n";
  for (const Element& e : m.elements) t += std::to_string(e.type) + " 0.01 0.0001 2.1e8\r\n";
  for (int e : loaded)
    t += std::to_string(e) + " " + std::to_string(m.elements[e - 1].type) + " -2 0.5 \r\n";
  return t + "0 0 0 0\r\n";
}

struct Result {
  double seconds = 0;  // CPU
  long maxRssKb = 0;
  int exitCode = -1;
};

// Runs argv in folder with standard output and error to /dev/null.
Result Run(const std::vector<std::string>& args, const fs::path& folder) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const std::string cwd = folder.string();
  posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  Result r;
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return r;
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  r.seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  r.maxRssKb = usage.ru_maxrss;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  posix_spawn_file_actions_destroy(&actions);
  return r;
}

double Least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

struct Comparison {
  double ratio;
  double caseSeconds, referenceSeconds;
  long maxRssKb;
  bool ran;
};

// The case and its reference run alternately, so that both meet the same load of the machine.
Comparison Compare(const std::vector<std::string>& caseArgs, const fs::path& caseFolder,
                   int caseExit, const std::vector<std::string>& referenceArgs,
                   const fs::path& referenceFolder, int rounds = 41) {
  std::vector<double> a, b;
  long rss = 0;
  bool ran = true;
  for (int k = 0; k < rounds; ++k) {
    const Result c = Run(caseArgs, caseFolder);
    const Result r = Run(referenceArgs, referenceFolder);
    ran = ran && c.exitCode == caseExit && r.exitCode == 0;
    a.push_back(c.seconds);
    b.push_back(r.seconds);
    rss = std::max(rss, c.maxRssKb);
  }
  const double ma = Least(a), mb = Least(b);
  return {ma / mb, ma, mb, rss, ran};
}

void ReportReference(const char* what, const Comparison& c) {
  std::printf("%-44s %6.2f (for reference)  %7.2f ms / %7.2f ms%s\n", what, c.ratio,
              c.caseSeconds * 1e3, c.referenceSeconds * 1e3, c.ran ? "" : "  DID NOT RUN AS EXPECTED");
}

bool Report(const char* what, const Comparison& c, double target) {
  const bool ok = c.ran && c.ratio <= target;
  std::printf("%-44s %6.2f (target %.1f)  %7.2f ms / %7.2f ms  %s\n", what, c.ratio, target,
              c.caseSeconds * 1e3, c.referenceSeconds * 1e3,
              !c.ran ? "DID NOT RUN AS EXPECTED" : ok ? "ok" : "MISSED");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_processes TAV.ovl HELLO_WORLD FILE_WORK\n");
    return 2;
  }
  const std::string ovl = fs::absolute(argv[1]).string();
  const std::string hello = fs::absolute(argv[2]).string();
  const std::string fileWork = fs::absolute(argv[3]).string();
  const fs::path work = fs::temp_directory_path() / ("tav_bench_processes_" + std::to_string(getpid()));
  fs::create_directories(work / "DATA");
  const fs::path crowded = work / "crowded", alone = work / "alone", files = work / "files";
  fs::create_directories(crowded / "DATA");
  fs::create_directories(alone / "DATA");
  fs::create_directories(files / "DATA");
  bool ok = true;

  for (const Model& m : {Beam500(), Frame250(), Truss251(), Ring34()}) {
    const std::string data = DataFile(m);
    std::ofstream(work / "DATA" / (m.name + ".dat"), std::ios::binary) << data;
    const std::string title = "TAV.ovl --batch " + m.name;
    ok &= Report(title.c_str(),
                 Compare({ovl, "--batch", "DATA/" + m.name}, work, 0,
                         {"/bin/cat", "DATA/" + m.name + ".dat"}, work),
                 2.0);
    // The same files, of the sizes the run wrote, in a folder of their own.
    std::ofstream(files / "DATA" / (m.name + ".dat"), std::ios::binary) << data;
    const fs::path stem = work / "DATA" / m.name;
    const std::size_t loaded = (m.elements.size() + 1) / 2;  // every other element, as DataFile
    ReportReference("  its file work alone / cat",
                    Compare({fileWork, "DATA/" + m.name, std::to_string(m.elements.size()),
                             std::to_string(loaded),
                             std::to_string(fs::file_size(stem.string() + ".res")),
                             std::to_string(fs::file_size(stem.string() + ".json"))},
                            files, 0, {"/bin/cat", "DATA/" + m.name + ".dat"}, files));
  }

  const Comparison version = Compare({ovl, "--version"}, work, 0, {hello}, work, 101);
  ok &= Report("TAV.ovl --version / hello-world", version, 1.5);

  // Peak RSS of the largest batch run, the median of many: how much of the program and of libc
  // the kernel maps around each page touched depends on what the page cache holds.
  std::vector<long> rss;
  bool rssRan = true;
  for (int k = 0; k < 21; ++k) {
    const Result r = Run({ovl, "--batch", "DATA/BEAM500"}, work);
    rssRan = rssRan && r.exitCode == 0;
    rss.push_back(r.maxRssKb);
  }
  std::sort(rss.begin(), rss.end());
  const long medianRss = rss[rss.size() / 2];
  const bool rssOk = rssRan && medianRss <= 4096;
  std::printf("%-44s %6.2f MB (target 4 MB)  %.2f to %.2f MB  %s\n", "peak RSS of --batch BEAM500",
              static_cast<double>(medianRss) / 1024, static_cast<double>(rss.front()) / 1024,
              static_cast<double>(rss.back()) / 1024, rssOk ? "ok" : "MISSED");
  ok &= rssOk;

  // The same small model beside 5000 other files, against an empty folder.
  const std::string small = DataFile(Ring34());
  std::ofstream(crowded / "DATA" / "RING34.dat", std::ios::binary) << small;
  std::ofstream(alone / "DATA" / "RING34.dat", std::ios::binary) << small;
  char name[32];
  for (int k = 0; k < 5000; ++k) {
    std::snprintf(name, sizeof name, "M%04d.dat", k);
    std::ofstream(crowded / "DATA" / name, std::ios::binary) << "\r\n";
  }
  ok &= Report("5000 files in DATA / DATA alone",
               Compare({ovl, "--batch", "DATA/RING34"}, crowded, 0, {ovl, "--batch", "DATA/RING34"},
                       alone),
               1.1);

  // Up to the diagram choice: settings kept, preview accepted, F4 calculates; the script then
  // runs out at the diagram choice (exit code 250).
  std::ofstream(work / "keys") << "N Enter F4\n";
  ok &= Report("headless to the diagram choice / --batch",
               Compare({ovl, "--headless", "--keys", "keys", "DATA/BEAM500"}, work, 250,
                       {ovl, "--batch", "DATA/BEAM500"}, work),
               1.2);

  fs::remove_all(work);
  return ok ? 0 : 1;
}
