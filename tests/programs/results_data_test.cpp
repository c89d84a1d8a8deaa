// The results as data: the reactions, equilibrium and extremes of every example against
// values worked out by hand (statics), DATA/NAME.json field by field and against its JSON
// Schema, the CSV tables through Python's csv reader, and what a stop leaves behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/cp866.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace tav {
namespace {

using harness::Quote;
using harness::RunCommand;
using test_files::ReadFile;
using test_files::WriteFile;

const fs::path kExamples = fs::path(TAV_SOURCE_DIR) / "examples";
const std::string kSchema = (fs::path(TAV_SOURCE_DIR) / "docs/results.schema.json").string();
const std::string kReaders = (fs::path(TAV_SOURCE_DIR) / "tests/programs/results_readers.py").string();

struct Folder : harness::ExampleFolder {
  explicit Folder(const std::string& name) : ExampleFolder("results_" + name) {}
  json Json(const std::string& stem) const { return json::parse(ReadFile(Data(stem + ".json"))); }
};

// Runs TAV.ovl --batch with more options in the folder; the exit code.
int Batch(const Folder& f, const std::string& options, const std::string& argument) {
  return RunCommand("cd " + Quote(f.dir.string()) + " && TAV_MUTE=1 " +
                    Quote(std::string(TAV_BIN_DIR) + "/TAV.ovl") + " --batch " + options + " " +
                    Quote(argument) + " >stdout.txt 2>stderr.txt")
      .exitCode;
}

std::string ReaderCheck(const std::string& arguments) {
  return RunCommand(std::string(TAV_SYSTEM_PYTHON) + " " + Quote(kReaders) + " " + arguments + " 2>&1").output;
}

// A reaction worked out by statics; nullopt where the direction is free.
struct Reaction {
  int node;
  std::optional<double> rx, ry, m;
};

void ExpectNear(const json& actual, std::optional<double> expected, double tolerance,
                const std::string& what) {
  if (!expected) {
    EXPECT_TRUE(actual.is_null()) << what << ": " << actual;
    return;
  }
  ASSERT_TRUE(actual.is_number()) << what << ": " << actual;
  EXPECT_NEAR(actual.get<double>(), *expected, tolerance) << what;
}

TEST(ResultsData, ReactionsOfEveryExampleEqualTheHandValues) {
  struct Case {
    const char* stem;
    std::vector<Reaction> reactions;
    double tolerance;
  };
  const Case kCases[] = {
      // P = 10 down at x = 2: the support carries it and its moment 2·10.
      {"CANTILEV", {{1, 0.0, 10.0, 20.0}}, 1e-9},
      // q = 10 over L = 6, fixed ends: qL/2 up, qL²/12 against the sagging at each end.
      {"FIXBEAM", {{1, 0.0, 30.0, 30.0}, {3, 0.0, 30.0, -30.0}}, 1e-9},
      // Three equal spans of 4 under q = 10: 0.4qL, 1.1qL, 1.1qL, 0.4qL.
      {"CONTBEAM",
       {{1, 0.0, 16.0, std::nullopt},
        {2, std::nullopt, 44.0, std::nullopt},
        {3, std::nullopt, 44.0, std::nullopt},
        {4, std::nullopt, 16.0, std::nullopt}},
       1e-9},
      // The apex load of 10 shared by the symmetric supports; no horizontal reaction.
      {"TRUSS", {{1, 0.0, 5.0, std::nullopt}, {2, std::nullopt, 5.0, std::nullopt}}, 1e-9},
      // H = 10 at the top of a fixed portal (h = 4, l = 6, k = 2/3), axial strain neglected:
      // each foot takes H/2 and M = Hh/2·(3k+1)/(6k+1) = 12; the columns' shears 8/3 keep
      // the overturning moment 40 - 24. The bars' axial strain moves these by under 1 %.
      {"PORTAL", {{1, -5.0, -8.0 / 3, 12.0}, {4, -5.0, 8.0 / 3, 12.0}}, 0.1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.stem);
    Folder f(std::string("reactions_") + c.stem);
    f.Example(c.stem);
    ASSERT_EQ(Batch(f, "", std::string("DATA/") + c.stem), 0) << ReadFile(f.dir / "stderr.txt");
    const json doc = f.Json(c.stem);
    ASSERT_EQ(doc["reactions"].size(), c.reactions.size());
    for (std::size_t i = 0; i < c.reactions.size(); ++i) {
      const Reaction& r = c.reactions[i];
      const json& got = doc["reactions"][i];
      EXPECT_EQ(got["node"], r.node);
      ExpectNear(got["Rx"], r.rx, c.tolerance, "Rx of node " + std::to_string(r.node));
      ExpectNear(got["Ry"], r.ry, c.tolerance, "Ry of node " + std::to_string(r.node));
      ExpectNear(got["M"], r.m, c.tolerance, "M of node " + std::to_string(r.node));
    }
    EXPECT_TRUE(doc["springs"].empty());
  }
}

TEST(ResultsData, PortalHorizontalReactionsBalanceTheLoadExactly) {
  Folder f("portal");
  f.Example("PORTAL");
  ASSERT_EQ(Batch(f, "", "DATA/PORTAL"), 0);
  const json r = f.Json("PORTAL")["reactions"];
  EXPECT_NEAR(r[0]["Rx"].get<double>() + r[1]["Rx"].get<double>(), -10.0, 1e-8);
  EXPECT_NEAR(r[0]["Ry"].get<double>() + r[1]["Ry"].get<double>(), 0.0, 1e-8);
  // ΣM about the origin: H·h = 40 clockwise against the feet's moments and 6·Ry4.
  EXPECT_NEAR(-40 + r[0]["M"].get<double>() + r[1]["M"].get<double>() + 6 * r[1]["Ry"].get<double>(),
              0.0, 1e-8);
}

// Every example and every seed of the analysis fuzzer that runs to its end: loads and
// reactions balance within 1e-6 of the largest term.
TEST(ResultsData, EquilibriumHoldsOnExamplesAndFuzzSeeds) {
  std::vector<fs::path> inputs;
  for (const fs::path& dir : {kExamples, fs::path(TAV_SOURCE_DIR) / "fuzz/corpus/analysis_data",
                              fs::path(TAV_SOURCE_DIR) / "fuzz/regressions/analysis_data"})
    if (fs::exists(dir))
      for (const auto& e : fs::directory_iterator(dir)) inputs.push_back(e.path());
  int complete = 0;
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.string());
    Folder f("equilibrium");
    fs::copy_file(input, f.Data("F.dat"));
    const int code = Batch(f, "", "DATA/F");
    if (!fs::exists(f.Data("F.json"))) continue;  // stopped before the data file opened
    const json doc = f.Json("F");
    EXPECT_EQ(doc["exitCode"], code);
    if (code != 0) {
      EXPECT_EQ(doc["status"], "stopped");
      continue;
    }
    ++complete;
    const json& q = doc["equilibrium"];
    ASSERT_TRUE(q.is_object());
    const double largest = std::max(q["largestForce"].get<double>(), 1e-300);
    EXPECT_LE(std::fabs(q["sumFx"].get<double>()), 1e-6 * largest);
    EXPECT_LE(std::fabs(q["sumFy"].get<double>()), 1e-6 * largest);
    EXPECT_LE(std::fabs(q["sumM"].get<double>()), 1e-6 * std::max(q["largestMoment"].get<double>(), 1e-300));
    EXPECT_LE(q["relative"].get<double>(), 1e-6);
    EXPECT_TRUE(q["ok"].get<bool>());
  }
  EXPECT_GE(complete, 5);
}

// One element fixed at both ends, L = 6, q = 10 down: M is qL²/24 = 15 at mid-span, where
// Q = 0, and -qL²/12 = -30 at both ends; the deflection is largest there too, qL⁴/(384EJ).
constexpr const char* kFixedBeam =
    "2 1 1 \r\nFixed beam\r\n1\r\n2\r\n1000\r\n6   \r\n1 0\r\n2 0\r\n3 0\r\n4 0\r\n5 0\r\n6 0\r\n"
    "0 0 0 0 0 \r\n6 0 0 0 0 \r\n1 2 1 1 \r\n1 1 1 1000\r\n1 1 -10 0 \r\n0 0 0 0\r\n";

TEST(ResultsData, FixedBeamUnderQHasItsExtremeMomentAtMidSpan) {
  Folder f("fixed");
  WriteFile(f.Data("BEAM.dat"), kFixedBeam);
  ASSERT_EQ(Batch(f, "", "DATA/BEAM"), 0) << ReadFile(f.dir / "stderr.txt");
  const json x = f.Json("BEAM")["extremes"][0];
  EXPECT_NEAR(x["M"]["max"]["value"].get<double>(), 10.0 * 36 / 24, 1e-9);
  EXPECT_NEAR(x["M"]["max"]["x"].get<double>(), 3.0, 1e-9);
  EXPECT_NEAR(x["M"]["min"]["value"].get<double>(), -30.0, 1e-9);
  EXPECT_NEAR(x["Q"]["max"]["value"].get<double>(), 30.0, 1e-9);
  EXPECT_NEAR(x["Q"]["min"]["value"].get<double>(), -30.0, 1e-9);
  EXPECT_NEAR(x["Q"]["min"]["x"].get<double>(), 6.0, 1e-9);
  EXPECT_NEAR(x["v"]["value"].get<double>(), -10.0 * 1296 / (384 * 1000), 1e-9);
  EXPECT_NEAR(x["v"]["x"].get<double>(), 3.0, 1e-6);

  // The example beam of two elements: the middle node is the mid-span.
  Folder g("fixbeam");
  g.Example("FIXBEAM");
  ASSERT_EQ(Batch(g, "", "DATA/FIXBEAM"), 0);
  const json y = g.Json("FIXBEAM")["extremes"][0];
  EXPECT_NEAR(y["M"]["max"]["value"].get<double>(), 15.0, 1e-9);
  EXPECT_NEAR(y["M"]["max"]["x"].get<double>(), 3.0, 1e-9);
}

// The cantilever (P = 10 down at the end, L = 2, EJ = 1000) worked out by hand.
TEST(ResultsData, CantileverJsonFieldByField) {
  Folder f("cantilever");
  f.Example("CANTILEV");
  ASSERT_EQ(Batch(f, "", "DATA\\CANTILEV"), 0);
  const json d = f.Json("CANTILEV");
  const double kTol = 1e-9;
  EXPECT_EQ(d["schema"], "tav-results");
  EXPECT_EQ(d["version"], 1);
  EXPECT_EQ(d["units"], "the model's own");
  EXPECT_EQ(d["status"], "complete");
  EXPECT_EQ(d["exitCode"], 0);
  EXPECT_TRUE(d["message"].is_null());
  EXPECT_EQ(d["task"]["dataName"], "DATA\\CANTILEV");
  EXPECT_EQ(d["task"]["comment"], "Консоль: сила P = 10 на конце, L = 2");

  ASSERT_EQ(d["nodes"].size(), 2u);
  EXPECT_EQ(d["nodes"][1], json::parse(R"({"node":2,"x":2.0,"y":0.0,"Px":0.0,"Py":-10.0,"Mz":0.0})"));
  ASSERT_EQ(d["elements"].size(), 1u);
  EXPECT_EQ(d["elements"][0],
            json::parse(R"({"element":1,"ni":1,"nj":2,"type":1,"A":1.0,"J":1.0,"length":2.0})"));

  // The tip: PL³/(3EJ) down, PL²/(2EJ) clockwise.
  const json& tip = d["displacements"][1];
  EXPECT_EQ(tip["node"], 2);
  EXPECT_NEAR(tip["ux"].get<double>(), 0, kTol);
  EXPECT_NEAR(tip["uy"].get<double>(), -10.0 * 8 / 3000, kTol);
  EXPECT_NEAR(tip["rotation"].get<double>(), -10.0 * 4 / 2000, kTol);
  EXPECT_EQ(d["displacements"][0], json::parse(R"({"node":1,"ux":0.0,"uy":0.0,"rotation":0.0})"));

  // End forces as the report prints them: -PL at the fixed end, Q = P.
  const json& ends = d["endForces"][0];
  EXPECT_EQ(ends["ni"], 1);
  EXPECT_EQ(ends["nj"], 2);
  for (const auto& [key, value] : std::vector<std::pair<const char*, double>>{
           {"Mi", -20}, {"Mj", 0}, {"Qi", 10}, {"Qj", 10}, {"Ni", 0}, {"Nj", 0}})
    EXPECT_NEAR(ends[key].get<double>(), value, kTol) << key;

  ASSERT_EQ(d["reactions"].size(), 1u);
  EXPECT_EQ(d["reactions"][0]["node"], 1);
  EXPECT_NEAR(d["reactions"][0]["Rx"].get<double>(), 0, kTol);
  EXPECT_NEAR(d["reactions"][0]["Ry"].get<double>(), 10, kTol);
  EXPECT_NEAR(d["reactions"][0]["M"].get<double>(), 20, kTol);
  EXPECT_TRUE(d["springs"].empty());

  const json& q = d["equilibrium"];
  EXPECT_NEAR(q["sumFx"].get<double>(), 0, kTol);
  EXPECT_NEAR(q["sumFy"].get<double>(), 0, kTol);
  EXPECT_NEAR(q["sumM"].get<double>(), 0, kTol);
  EXPECT_NEAR(q["largestForce"].get<double>(), 10, kTol);
  EXPECT_NEAR(q["largestMoment"].get<double>(), 20, kTol);
  EXPECT_EQ(q["tolerance"], 1e-6);
  EXPECT_TRUE(q["ok"].get<bool>());

  const json& x = d["extremes"][0];
  EXPECT_EQ(x["element"], 1);
  EXPECT_NEAR(x["M"]["max"]["value"].get<double>(), 0, kTol);
  EXPECT_NEAR(x["M"]["max"]["x"].get<double>(), 2, kTol);
  EXPECT_NEAR(x["M"]["min"]["value"].get<double>(), -20, kTol);
  EXPECT_NEAR(x["M"]["min"]["x"].get<double>(), 0, kTol);
  EXPECT_NEAR(x["Q"]["max"]["value"].get<double>(), 10, kTol);
  EXPECT_NEAR(x["Q"]["min"]["value"].get<double>(), 10, kTol);
  EXPECT_NEAR(x["N"]["max"]["value"].get<double>(), 0, kTol);
  EXPECT_NEAR(x["v"]["value"].get<double>(), -10.0 * 8 / 3000, kTol);
  EXPECT_NEAR(x["v"]["x"].get<double>(), 2, kTol);
  EXPECT_FALSE(x["v"]["straight"].get<bool>());

  const json& check = d["residualCheck"];
  EXPECT_TRUE(check["checked"].get<bool>());
  EXPECT_TRUE(check["passed"].get<bool>());
  EXPECT_LE(check["largestResidual"].get<double>(), check["tolerance"].get<double>());
  EXPECT_GT(check["tolerance"].get<double>(), 0);
}

TEST(ResultsData, EveryExampleMatchesTheSchemaAndItsCsvRoundTrips) {
  std::string files;
  Folder f("schema");
  for (const char* stem : {"CANTILEV", "FIXBEAM", "CONTBEAM", "TRUSS", "PORTAL"}) {
    SCOPED_TRACE(stem);
    f.Example(stem);
    ASSERT_EQ(Batch(f, "--csv", std::string("DATA/") + stem), 0);
    files += " " + Quote(f.Data(std::string(stem) + ".json").string());
    EXPECT_EQ(ReaderCheck("csv " + Quote(f.Data(std::string(stem) + ".json").string()) + " " +
                          Quote(f.Data("").string()) + " " + stem),
              "ok\n");
  }
  // A stop's document follows the schema too.
  WriteFile(f.Data("BAD.dat"), "0 0 0 \r\nBad\r\n1\r\n2\r\n1x00\r\n");
  EXPECT_EQ(Batch(f, "", "DATA/BAD"), 106);
  files += " " + Quote(f.Data("BAD.json").string());
  EXPECT_EQ(ReaderCheck("schema " + Quote(kSchema) + files), "ok\n");
}

// A spring bar (type 4) holds node 1 along X: its force is a support force.
constexpr const char* kSpring =
    "2 1 0 \r\nSpring\r\n1\r\n2\r\n1000\r\n5   \r\n2 0\r\n3 0\r\n4 0\r\n5 0\r\n6 0\r\n"
    "0 0 10 0 0 \r\n1 0 0 0 0 \r\n1 2 4 1 \r\n4 1 1 1000\r\n";

TEST(ResultsData, SpringBarsCarryTheirShareAndTheSumsStillBalance) {
  Folder f("spring");
  WriteFile(f.Data("S.dat"), kSpring);
  ASSERT_EQ(Batch(f, "--csv=out", "DATA/S"), 0) << ReadFile(f.dir / "stderr.txt");
  const json d = f.Json("S");
  ASSERT_EQ(d["springs"].size(), 1u);
  const json& s = d["springs"][0];
  EXPECT_EQ(s["element"], 1);
  EXPECT_EQ(s["node"], 1);
  EXPECT_NEAR(s["N"].get<double>(), -10, 1e-9);  // pushed towards Nj: compression
  EXPECT_NEAR(s["Fx"].get<double>(), -10, 1e-9);
  EXPECT_NEAR(s["Fy"].get<double>(), 0, 1e-9);
  EXPECT_TRUE(d["equilibrium"]["ok"].get<bool>());
  EXPECT_NEAR(d["equilibrium"]["sumFx"].get<double>(), 0, 1e-9);
  EXPECT_EQ(ReaderCheck("csv " + Quote(f.Data("S.json").string()) + " " +
                        Quote((f.dir / "out").string()) + " S"),
            "ok\n");
}

TEST(ResultsData, JsonGoesWhereItIsAskedToAndTheReportStaysAsItWas) {
  Folder f("where");
  f.Example("CANTILEV");
  ASSERT_EQ(Batch(f, "--json=-", "DATA/CANTILEV"), 0);
  EXPECT_FALSE(fs::exists(f.Data("CANTILEV.json")));
  const json out = json::parse(ReadFile(f.dir / "stdout.txt"));
  EXPECT_EQ(out["status"], "complete");
  const std::string report = ReadFile(f.Data("CANTILEV.res"));

  ASSERT_EQ(Batch(f, "--json=elsewhere.json", "DATA/CANTILEV"), 0);
  EXPECT_FALSE(fs::exists(f.Data("CANTILEV.json")));
  EXPECT_EQ(json::parse(ReadFile(f.dir / "elsewhere.json")), out);
  EXPECT_EQ(ReadFile(f.Data("CANTILEV.res")), report);
  EXPECT_FALSE(fs::exists(f.dir / "elsewhere.json.part"));
  // A longer file there is replaced whole, as a rename replaces it: another name of the old
  // file keeps the old text.
  WriteFile(f.dir / "elsewhere.json", std::string(200000, ' '));
  fs::create_hard_link(f.dir / "elsewhere.json", f.dir / "older.json");
  ASSERT_EQ(Batch(f, "--json=elsewhere.json", "DATA/CANTILEV"), 0);
  EXPECT_EQ(json::parse(ReadFile(f.dir / "elsewhere.json")), out);
  EXPECT_EQ(ReadFile(f.dir / "older.json"), std::string(200000, ' '));
  EXPECT_FALSE(fs::exists(f.dir / "elsewhere.json.part"));

  // The interactive program writes the same document beside the report.
  const std::string keys = (f.dir / "keys").string();
  WriteFile(keys, "N Enter F4 Esc");
  const auto r = RunCommand("cd " + Quote(f.dir.string()) + " && TAV_MUTE=1 " +
                            Quote(std::string(TAV_BIN_DIR) + "/TAV.ovl") +
                            " --headless --keys keys DATA/CANTILEV 2>&1");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(f.Json("CANTILEV"), out);
  EXPECT_EQ(ReadFile(f.Data("CANTILEV.res")), report);

  // Standard output is the interactive program's screen, in a real terminal.
  if (harness::HaveCommand("tmux")) {
    harness::Tmux tmux;
    ASSERT_TRUE(tmux.Start(Quote(std::string(TAV_BIN_DIR) + "/TAV.ovl") +
                               " --json=- DATA/CANTILEV; echo exit=$?; sleep 60",
                           f.dir));
    EXPECT_TRUE(tmux.WaitForText("exit=2")) << tmux.Screen();
    EXPECT_NE(tmux.Screen().find("--json=- только вместе с --batch"), std::string::npos) << tmux.Screen();
  }

  // A link and a FIFO are written into, never replaced by a file of their own (as /dev/null
  // or /dev/stdout would be); a link planted as the temporary beside a name is not followed.
  fs::create_symlink("linked.json", f.dir / "link.json");
  ASSERT_EQ(Batch(f, "--json=link.json", "DATA/CANTILEV"), 0);
  EXPECT_TRUE(fs::is_symlink(f.dir / "link.json"));
  EXPECT_EQ(json::parse(ReadFile(f.dir / "linked.json")), out);
  ASSERT_EQ(mkfifo((f.dir / "fifo.json").c_str(), 0644), 0);
  const auto fromFifo = RunCommand("cd " + Quote(f.dir.string()) + " && { timeout 20 cat fifo.json >read.json & " +
                                   Quote(std::string(TAV_BIN_DIR) + "/TAV.ovl") +
                                   " --batch --json=fifo.json DATA/CANTILEV; wait; }");
  EXPECT_EQ(fromFifo.exitCode, 0) << fromFifo.output;
  EXPECT_EQ(fs::status(f.dir / "fifo.json").type(), fs::file_type::fifo);
  EXPECT_EQ(json::parse(ReadFile(f.dir / "read.json")), out);
  WriteFile(f.dir / "victim", "kept");
  fs::create_symlink("victim", f.dir / "planted.json.part");
  EXPECT_NE(Batch(f, "--json=planted.json", "DATA/CANTILEV"), 0);
  EXPECT_EQ(ReadFile(f.dir / "victim"), "kept");

  // A folder that does not exist: the run stops with the DOS code of "path not found".
  EXPECT_EQ(Batch(f, "--json=nowhere/x.json", "DATA/CANTILEV"), 3);
  EXPECT_NE(Cp866ToUtf8(Utf8ToCp866(ReadFile(f.dir / "stderr.txt"))).find("nowhere/x.json"),
            std::string::npos);
}

// Two hinged bars in a line with a load across their joint: a mechanism.
constexpr const char* kMechanism =
    "2 1 0 \r\nMechanism\r\n2\r\n3\r\n1000\r\n4   \r\n1 0\r\n2 0\r\n7 0\r\n8 0\r\n"
    "0 0 0 0 0 \r\n1 0 0 -10 0 \r\n2 0 0 0 0 \r\n1 2 3 1 \r\n2 3 3 1 \r\n3 1 1 1000\r\n3 1 1 1000\r\n";

TEST(ResultsData, StopsRecordTheirCodeAndMessage) {
  Folder f("stops");
  WriteFile(f.Data("M.dat"), kMechanism);
  EXPECT_EQ(Batch(f, "--csv", "DATA/M"), 2);
  json d = f.Json("M");
  EXPECT_EQ(d["status"], "stopped");
  EXPECT_EQ(d["exitCode"], 2);
  EXPECT_NE(d["message"].get<std::string>().find("ВЕЛИКА ПОГРЕШНОСТЬ"), std::string::npos);
  EXPECT_FALSE(d["residualCheck"]["passed"].get<bool>());
  EXPECT_GT(d["residualCheck"]["largestResidual"].get<double>(), d["residualCheck"]["tolerance"].get<double>());
  EXPECT_TRUE(d["reactions"].empty());
  EXPECT_TRUE(d["equilibrium"].is_null());
  EXPECT_FALSE(fs::exists(f.Data("M-nodes.csv")));  // no tables of a stopped run

  WriteFile(f.Data("BAD.dat"), "0 0 0 \r\nBad\r\n1\r\n2\r\n1x00\r\n");
  EXPECT_EQ(Batch(f, "", "DATA/BAD"), 106);
  d = f.Json("BAD");
  EXPECT_EQ(d["exitCode"], 106);
  EXPECT_NE(d["message"].get<std::string>().find("1x00"), std::string::npos) << d["message"];
  EXPECT_TRUE(d["residualCheck"].is_null());
}

}  // namespace
}  // namespace tav
