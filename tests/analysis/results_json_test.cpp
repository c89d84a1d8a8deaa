// The JSON that WriteResults streams against the document that the in-memory builder made
// before it (kept here as the reference): the same keys in the same order and the same numbers
// to the last digit, on a model of awkward figures (thirds, huge and tiny, NaN and infinity where
// a double can hold them) and on both kinds of stop; and its layout, one line for each field
// and each table row. The CSV of the same run goes through Python's csv reader against it.
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/element_polynomials.h"
#include "analysis/results_csv.h"
#include "analysis/results_json.h"
#include "common/dof_numbers.h"
#include "platform/cp866.h"
#include "test_files.h"

namespace tav {
namespace {

using json = nlohmann::ordered_json;

// The reference: the document as the in-memory builder made it.


// Inf and NaN have no JSON form: null.
json Number(double v) { return std::isfinite(v) ? json(v) : json(nullptr); }
json Number(Real48 v) { return Number(v.ToDouble()); }

json ExtremeJson(const Extreme& e) { return {{"value", Number(e.value)}, {"x", Number(e.x)}}; }

json Nodes(const AnalysisModel& model, const RunResults& run) {
  json nodes = json::array();
  auto load = [&](int k) {
    return k < static_cast<int>(run.nodalLoads.size()) ? run.nodalLoads[k] : Real48();
  };
  for (int n = 1; n <= model.nn; ++n)
    nodes.push_back({{"node", n},
                     {"x", Number(model.nodeX[n])},
                     {"y", Number(model.nodeY[n])},
                     {"Px", Number(load(DofNumber(n, kAlongX)))},
                     {"Py", Number(load(DofNumber(n, kAlongY)))},
                     {"Mz", Number(load(DofNumber(n, kRotation)))}});
  return nodes;
}

json Elements(const AnalysisModel& model) {
  json elements = json::array();
  for (int e = 1; e <= model.ne; ++e)
    elements.push_back({{"element", e},
                        {"ni", model.elemNi[e]},
                        {"nj", model.elemNj[e]},
                        {"type", static_cast<int>(model.elemType[e])},
                        {"A", Number(model.elemArea[e])},
                        {"J", Number(model.elemInertia[e])},
                        {"length", Number(model.elemLength[e])}});
  return elements;
}

json Displacements(const AnalysisModel& model) {
  json out = json::array();
  const auto& u = model.nodalVector;
  for (int n = 1; n <= model.nn; ++n)
    out.push_back({{"node", n},
                   {"ux", Number(u[DofNumber(n, kAlongX)])},
                   {"uy", Number(u[DofNumber(n, kAlongY)])},
                   {"rotation", Number(u[DofNumber(n, kRotation)])}});
  return out;
}

json EndForces(const AnalysisModel& model, const RunResults& run) {
  json out = json::array();
  static constexpr const char* kNames[7] = {"", "Mi", "Mj", "Qi", "Qj", "Ni", "Nj"};
  for (int e = 1; e <= model.ne && e < static_cast<int>(run.forces.size()); ++e) {
    json line = {{"element", e}, {"ni", model.elemNi[e]}, {"nj", model.elemNj[e]}};
    for (int k = 1; k <= 6; ++k)
      line[kNames[k]] = Number(ReportedEndForce(run.forces[e].f, k));
    out.push_back(line);
  }
  return out;
}

void Summary(const ResultsSummary& s, json& doc) {
  json reactions = json::array();
  for (const NodeReaction& r : s.reactions) {
    json line = {{"node", r.node}};
    static constexpr const char* kNames[3] = {"Rx", "Ry", "M"};
    for (int p = 0; p < 3; ++p) line[kNames[p]] = r.prescribed[p] ? Number(r.value[p]) : json(nullptr);
    reactions.push_back(line);
  }
  doc["reactions"] = reactions;
  json springs = json::array();
  for (const SpringForce& sp : s.springs)
    springs.push_back({{"element", sp.element},
                       {"node", sp.node},
                       {"N", Number(sp.axialForce)},
                       {"M", Number(sp.moment)},
                       {"Fx", Number(sp.onNode[0])},
                       {"Fy", Number(sp.onNode[1])},
                       {"Mz", Number(sp.onNode[2])}});
  doc["springs"] = springs;
  const Equilibrium& q = s.equilibrium;
  doc["equilibrium"] = {{"sumFx", Number(q.sumFx)},
                        {"sumFy", Number(q.sumFy)},
                        {"sumM", Number(q.sumM)},
                        {"largestForce", Number(q.largestForce)},
                        {"largestMoment", Number(q.largestMoment)},
                        {"relative", Number(q.relative)},
                        {"tolerance", kEquilibriumTolerance},
                        {"ok", q.ok}};
  json extremes = json::array();
  for (const ElementExtremes& x : s.extremes)
    extremes.push_back({{"element", x.element},
                        {"M", {{"max", ExtremeJson(x.mMax)}, {"min", ExtremeJson(x.mMin)}}},
                        {"Q", {{"max", ExtremeJson(x.qMax)}, {"min", ExtremeJson(x.qMin)}}},
                        {"N", {{"max", ExtremeJson(x.nMax)}, {"min", ExtremeJson(x.nMin)}}},
                        {"v", {{"value", Number(x.v.value)}, {"x", Number(x.v.x)},
                               {"straight", x.vStraight}}}});
  doc["extremes"] = extremes;
}

json Document(const AnalysisModel& model, const RunResults* run, const ResultsSummary* summary,
              const ResidualOutcome* residual, const RunEnd& end) {
  json doc;
  doc["schema"] = "tav-results";
  doc["version"] = kResultsSchemaVersion;
  doc["task"] = {{"dataName", Cp866ToUtf8(model.dataName)},
                 {"comment", Cp866ToUtf8(model.taskComment)}};
  doc["units"] = "the model's own";
  doc["status"] = end.complete ? "complete" : "stopped";
  doc["exitCode"] = end.exitCode;
  doc["message"] = end.message.empty() ? json(nullptr) : json(Cp866ToUtf8(end.message));
  doc["residualCheck"] = residual ? json{{"checked", residual->checked},
                                          {"tolerance", Number(residual->tolerance)},
                                          {"largestResidual", Number(residual->largest)},
                                          {"passed", residual->passed}}
                                  : json(nullptr);
  const bool results = end.complete && run && summary;
  doc["nodes"] = results ? Nodes(model, *run) : json::array();
  doc["elements"] = results ? Elements(model) : json::array();
  doc["displacements"] = results ? Displacements(model) : json::array();
  doc["endForces"] = results ? EndForces(model, *run) : json::array();
  doc["reactions"] = json::array();
  doc["springs"] = json::array();
  doc["equilibrium"] = nullptr;
  doc["extremes"] = json::array();
  if (results) Summary(*summary, doc);
  return doc;
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Four nodes, a beam, a hinged bar and a spring bar; the run has the end forces of the first
// two elements only and the loads of all but the last node's moment.
struct Fixture {
  AnalysisModel model;
  RunResults run;
  ResultsSummary summary;
  ResidualOutcome residual{true, 0.01, 1e-300, true};

  Fixture() {
    model.nn = 4;
    model.ne = 3;
    model.dataName = "DATA\\РАМА"_cp;
    model.taskComment = std::string("Рама \"П\": 1/3, \\ и №"_cp);
    const long double xs[5] = {0, 0, 1.0L / 3, 2.5e7L, -1e-20L};
    for (int n = 1; n <= 4; ++n) {
      model.nodeX[n] = R(xs[n]);
      model.nodeY[n] = R(n * 0.1L);
    }
    for (int k = 1; k <= 12; ++k) model.nodalVector[k] = R(std::pow(-1.7L, k) * k / 3e4L);
    run.nodalLoads.assign(12, Real48());  // node 4's moment (degree of freedom 12) not there
    for (int k = 1; k < 12; ++k) run.nodalLoads[k] = R(k % 3 ? -10.0L * k : 0.0L);
    const int ends[4][3] = {{0, 0, 0}, {1, 2, 1}, {2, 3, 3}, {4, 1, 4}};
    for (int e = 1; e <= 3; ++e) {
      model.elemNi[e] = static_cast<std::int16_t>(ends[e][0]);
      model.elemNj[e] = static_cast<std::int16_t>(ends[e][1]);
      model.elemType[e] = static_cast<ElementType>(ends[e][2]);
      model.elemArea[e] = R(0.01L * e);
      model.elemInertia[e] = R(1e-4L / e);
      model.elemLength[e] = R(1.0L / 7 * e);
    }
    run.forces.resize(3);
    for (int e = 1; e <= 2; ++e)
      for (int k = 1; k <= 6; ++k) run.forces[e].f[k] = R((k - 3.5L) * e / 9);
    summary.reactions = {{1, {true, true, true}, {-5.012345678901234, 2.0 / 3, 1e300}},
                         {4, {false, true, false}, {0, kNaN, 0}}};
    summary.springs = {{3, 4, -10.0 / 3, 0, {kInf, -0.0, 1e-310}}};
    summary.equilibrium = {1e-17, -kInf, kNaN, 10, 40.5, 2.5e-16, false};
    for (int e = 1; e <= 3; ++e) {
      ElementExtremes x;
      x.element = e;
      x.mMax = {1.0 / 3 * e, 0.5};
      x.mMin = {-kInf, 0};
      x.qMax = {123456789.125, 1.0 / 7};
      x.qMin = {-1e-9, 0.25};
      x.nMax = {kNaN, 0};
      x.nMin = {0, 1};
      x.v = {-4210385.9979402125, 0.3333333333333333};
      x.vStraight = e == 2;
      summary.extremes.push_back(x);
    }
  }
};

std::string Written(const Fixture& f, const RunResults* run, const ResultsSummary* summary,
                    const ResidualOutcome* residual, const RunEnd& end, const std::string& path,
                    bool csv = false) {
  ResultsOutputs outputs;
  outputs.json = path;
  outputs.csv = csv;
  outputs.csvDir = std::filesystem::path(path).parent_path().string();
  WriteResults(f.model, run, summary, residual, end, outputs);
  return test_files::ReadFile(path);
}

TEST(ResultsJson, StreamedTextIsTheDocumentOfTheInMemoryBuilder) {
  const std::filesystem::path dir = test_files::FreshFolder("results_json");
  const Fixture f;
  struct Case {
    const char* name;
    const RunResults* run;
    const ResultsSummary* summary;
    const ResidualOutcome* residual;
    RunEnd end;
  };
  const Case kCases[] = {
      {"complete", &f.run, &f.summary, &f.residual, {true, 0, {}}},
      {"stopped after the check", nullptr, nullptr, &f.residual,
       {false, 2, std::string("ВЕЛИКА ПОГРЕШНОСТЬ \"x\""_cp)}},
      {"stopped early", nullptr, nullptr, nullptr, {false, 106, std::string("ошибка в 1x00"_cp)}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir / "R.json").string();
    const std::string text = Written(f, c.run, c.summary, c.residual, c.end, path, c.run != nullptr);
    const json reference = Document(f.model, c.run, c.summary, c.residual, c.end);
    // The same text once both are dumped alike: keys, their order, types and every digit.
    EXPECT_EQ(json::parse(text).dump(2) + "\n", reference.dump(2) + "\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    // One line for each field of the document, and for each row of a table.
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "{");
    std::size_t fields = 0, rows = 0;
    while (std::getline(lines, line) && line != "}") {
      if (line.ends_with(",")) line.pop_back();
      if (line.starts_with("    {")) {
        EXPECT_TRUE(json::parse(line).is_object()) << line;
        ++rows;
      } else if (line.starts_with("  \"")) {
        ++fields;
        if (!line.ends_with("[")) {
          EXPECT_EQ(json::parse("{" + line + "}").size(), 1u) << line;
        }
      } else {
        EXPECT_EQ(line, "  ]");
      }
    }
    EXPECT_EQ(line, "}");
    EXPECT_FALSE(std::getline(lines, line));
    EXPECT_EQ(fields, reference.size());
    std::size_t tableRows = 0;
    for (const auto& [key, value] : reference.items())
      if (value.is_array()) tableRows += value.size();
    EXPECT_EQ(rows, tableRows);
    if (c.run) {
      EXPECT_EQ(tableRows, 4u + 3 + 4 + 2 + 2 + 1 + 3);
      const std::string readers =
          (std::filesystem::path(TAV_SOURCE_DIR) / "tests/programs/results_readers.py").string();
      EXPECT_EQ(std::system(("python3 '" + readers + "' csv '" + path + "' '" + dir.string() +
                             "' РАМА >" + (dir / "readers.txt").string() + " 2>&1")
                                .c_str()),
                0)
          << test_files::ReadFile(dir / "readers.txt");
    }
  }
  std::filesystem::remove_all(dir);
}

// Text appended to the buffer and pieces handed to Write reach the file whole and in their
// order, small and large ones (beyond the buffer's piece), with no temporary left.
TEST(ResultsJson, StreamedFileKeepsTheOrderOfBufferAndPieces) {
  const std::filesystem::path dir = test_files::FreshFolder("streamed_file");
  const std::string path = (dir / "S.txt").string();
  std::string expected;
  {
    StreamedTextFile file(path);
    auto buffered = [&](const std::string& text) {
      file.Buffer() += text;
      file.Written();
      expected += text;
    };
    auto piece = [&](const std::string& text) {
      file.Write(text.data(), text.size());
      expected += text;
    };
    buffered("head ");
    piece(std::string(70000, 'a'));
    buffered(std::string(66000, 'b'));  // passed on by Written
    buffered("c");
    piece("d");
    piece(std::string(10, 'e'));
    buffered("tail\n");
    file.Commit();
  }
  EXPECT_EQ(test_files::ReadFile(path), expected);
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  std::filesystem::remove_all(dir);
}

// JsonNumberWriter against nlohmann's dump() of the same double, value after value through one
// writer, so that its remembered texts are hit, missed and overwritten: random bit patterns,
// Real48 values and what the results make of them (report signs, sums, quotients, long double
// rounded to double), whole numbers about the ends of the quick way (1e15, 2^53), powers of ten
// and their neighbours, zeros, the ends of the range, Inf and NaN. The CSV's texts likewise.
TEST(ResultsJson, NumbersAreTheTextsOfNlohmannsDump) {
  std::mt19937_64 random(18);
  std::vector<double> values = {0.0, -0.0, kInf, -kInf, kNaN, DBL_MAX, -DBL_MAX, DBL_MIN,
                                DBL_TRUE_MIN, -DBL_TRUE_MIN, 0.5, -1.0, 1e15, -1e15, 0x1p53};
  auto add = [&](double v) {
    values.push_back(v);
    values.push_back(std::nextafter(v, kInf));
    values.push_back(std::nextafter(v, -kInf));
  };
  for (int e = -324; e <= 308; ++e) add(std::strtod(("1e" + std::to_string(e)).c_str(), nullptr));
  for (int k = -100000; k <= 100000; ++k) values.push_back(k);
  for (long double whole : {1e15L, 0x1p53L, 1e16L, 1e14L})
    for (int k = -300; k <= 300; ++k) add(static_cast<double>(whole + k / 4.0L));
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 100000; ++i) {
    const double digits = std::floor(std::pow(10.0, 17 * unit(random)));
    values.push_back(i % 2 ? digits : -digits);
    double bits;
    const std::uint64_t word = random();
    std::memcpy(&bits, &word, sizeof bits);
    values.push_back(bits);
    const Real48 a = R(std::ldexp(unit(random) - 0.5L, static_cast<int>(random() % 120) - 60));
    const Real48 b = R(std::ldexp(unit(random) + 0.5L, static_cast<int>(random() % 40) - 20));
    values.push_back(a.ToDouble());
    values.push_back(-b.ToDouble());
    values.push_back(a.ToDouble() + b.ToDouble());
    values.push_back(a.ToDouble() * b.ToDouble());
    values.push_back(a.ToDouble() / b.ToDouble());
    values.push_back(static_cast<double>(static_cast<long double>(a) / b * 3));
  }
  // Values met again, near and far.
  const std::size_t fresh = values.size();
  for (std::size_t i = 0; i < fresh; i += 2) values.push_back(values[random() % fresh]);

  // The remembered texts serve the CSV's shortest form as well; the CSV's table is the
  // smallest, so that its slots are shared by many values.
  JsonNumberWriter writer(4096);
  RememberedTexts csvTexts(1);
  auto shortest = [](char* at, double x) { return std::to_chars(at, at + 32, x).ptr; };
  std::size_t wrong = 0;
  for (double v : values) {
    char text[JsonNumberWriter::kRoom];
    const std::string mine(text, writer.Write(text, v));
    const std::string theirs = nlohmann::json(v).dump();
    if (mine != theirs && ++wrong <= 10) ADD_FAILURE() << theirs << " written as " << mine;
    const std::string csv(text, csvTexts.Write(text, v, shortest));
    const std::string plain(text, shortest(text, v));
    if (csv != plain && ++wrong <= 10) ADD_FAILURE() << plain << " written as " << csv;
  }
  EXPECT_EQ(wrong, 0u) << "of " << values.size();
}

}  // namespace
}  // namespace tav
