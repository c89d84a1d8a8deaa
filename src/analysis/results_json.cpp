// The results document and its files.
#include "analysis/results_json.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <nlohmann/json.hpp>
#include <string_view>

#include "analysis/element_polynomials.h"
#include "analysis/json_numbers.h"
#include "analysis/report_texts.h"
#include "analysis/results_csv.h"
#include "common/dof_numbers.h"
#include "platform/cp866.h"
#include "platform/dos.h"

namespace tav {

namespace {

using json = nlohmann::json;

// A key of the schema as it is written after an earlier member of its object: comma, blank,
// quotes, colon and blank included (the first member leaves out the first two). Made when
// compiled from the name, plain ASCII with nothing to escape.
struct JsonKey {
  static constexpr std::size_t kLongest = 20;
  static constexpr std::size_t kCopied = kLongest + 6;  // bytes copied for any key, at once
  char text[kCopied + 2] = {};
  std::size_t size = 0;  // with the separator
  template <std::size_t N>
  consteval JsonKey(const char (&name)[N]) : size(N - 1 + 6) {
    static_assert(N - 1 <= kLongest, "a longer key than JsonKey holds");
    text[0] = ',', text[1] = ' ', text[2] = '"';
    for (std::size_t i = 0; i + 1 < N; ++i) {
      if (name[i] == '"' || name[i] == '\\' || name[i] < ' ') throw "a key to escape";
      text[i + 3] = name[i];
    }
    text[N + 2] = '"', text[N + 3] = ':', text[N + 4] = ' ';
  }
  // Writes the key at p, with its separator unless it is the first member; returns the end.
  char* Put(char* p, bool first) const {
    const std::size_t skip = first ? 2 : 0;
    std::memcpy(p, text + skip, kCopied);  // a fixed size copies in a few moves
    return p + (size - skip);
  }
};

// One row of a table on its line, fields and objects within it, written at a cursor into room
// taken for the whole row: no test of room or of the level for each field. Its objects are on
// the row's line, so a member needs only to know whether it is the first of its object.
class JsonRow {
 public:
  // At most this many fields and objects in a row (the extremes have 26), each within
  // kItemRoom; their closing braces within kItems more.
  static constexpr std::size_t kItems = 32;
  static constexpr std::size_t kItemRoom = JsonKey::kCopied + JsonNumberWriter::kRoom;
  static constexpr std::size_t kRoom = kItems * (kItemRoom + 1) + 2;

  JsonRow(char* at, JsonNumberWriter& numbers) : start_(at), p_(at), numbers_(numbers) {
    *p_++ = '{';
  }

  JsonRow& Field(const JsonKey& key, double v) {
    p_ = numbers_.Write(Key(key), v);
    return *this;
  }
  JsonRow& Field(const JsonKey& key, int v) {
    char* at = Key(key);
    p_ = std::to_chars(at, at + 12, v).ptr;
    return *this;
  }
  JsonRow& Field(const JsonKey& key, bool v) { return Text(key, v ? "true" : "false"); }
  JsonRow& Field(const JsonKey& key, std::nullptr_t) { return Text(key, "null"); }
  // An object of the row under key; Close ends it.
  JsonRow& Open(const JsonKey& key) {
    p_ = Key(key);
    *p_++ = '{';
    first_ = true;
    return *this;
  }
  JsonRow& Close() {
    *p_++ = '}';
    first_ = false;
    return *this;
  }
  // Closes the row; returns the end of its text.
  char* End() {
    *p_++ = '}';
    assert(static_cast<std::size_t>(p_ - start_) <= kRoom);
    return p_;
  }

 private:
  char* Key(const JsonKey& key) {
    char* at = key.Put(p_, first_);
    first_ = false;
    return at;
  }
  JsonRow& Text(const JsonKey& key, std::string_view text) {
    p_ = std::copy(text.begin(), text.end(), Key(key));
    return *this;
  }

  [[maybe_unused]] char* start_;  // for the room check of debug builds
  char* p_;
  JsonNumberWriter& numbers_;
  bool first_ = true;
};

// The document is written as it is made: keys, brackets and separators as bytes, numbers
// through JsonNumberWriter, strings through nlohmann's serializer (so exactly as dump() gives
// them); one line for each field of the document and for each row of a table, a row's own
// fields on its line. Text gathers in a buffer that goes to the file in pieces.
class JsonStream {
 public:
  JsonStream(StreamedTextFile& file, std::size_t figures)
      : file_(file),
        serializer_(nlohmann::detail::output_adapter<char>(string_), ' '),
        numbers_(figures) {}

  // An object or an array; with lines, each of its members starts a line of its own.
  JsonStream& Open(char bracket, bool lines = false) {
    Member();
    Put(bracket);
    levels_[depth_++] = {bracket == '{' ? '}' : ']', lines, true};
    return *this;
  }
  JsonStream& Close() {
    const Level level = levels_[--depth_];
    if (level.lines && !level.empty) NewLine();
    Put(level.close);
    return *this;
  }
  // A table: an array with one row (JsonRow) on each line, or an empty array. row(r, i)
  // writes the fields of row i.
  template <class Row>
  void Table(const JsonKey& key, int count, Row row) {
    Key(key).Open('[', true);
    for (int i = 0; i < count; ++i) {
      Member();
      JsonRow r(Room(JsonRow::kRoom), numbers_);
      row(r, i);
      Wrote(r.End());
    }
    Close();
  }
  // A key whose object or array follows.
  JsonStream& Key(const JsonKey& key) {
    KeyText(key);
    afterKey_ = true;
    return *this;
  }
  template <class T>
  JsonStream& Field(const JsonKey& key, const T& value) {
    KeyText(key);
    return Write(value);
  }
  // The document's last line end, and what is still in the buffer to the file.
  void End() {
    Put('\n');
    Flush();
  }
  // What is still in the buffer, to the file; seldom, and kept out of the callers.
  [[gnu::noinline]] void Flush() {
    file_.Write(pending_.data(), used_);
    used_ = 0;
  }

 private:
  struct Level {
    char close;
    bool lines;
    bool empty;
  };

  // Space for n more characters at the end of the buffer.
  char* Room(std::size_t n) {
    if (pending_.size() - used_ < n) Flush();
    return pending_.data() + used_;
  }
  void Wrote(const char* end) { used_ = static_cast<std::size_t>(end - pending_.data()); }
  void Put(char c) {
    *Room(1) = c;
    ++used_;
  }
  void KeyText(const JsonKey& key) {
    Member();
    Wrote(key.Put(Room(JsonKey::kCopied), true));
  }
  // A value, right after its key.
  JsonStream& Write(double v) {
    Wrote(numbers_.Write(Room(JsonNumberWriter::kRoom), v));
    return *this;
  }
  JsonStream& Write(int v) {
    char* p = Room(12);
    Wrote(std::to_chars(p, p + 12, v).ptr);
    return *this;
  }
  JsonStream& Write(bool v) { return Text(v ? "true" : "false"); }
  JsonStream& Write(std::nullptr_t) { return Text("null"); }
  JsonStream& Write(const char* s) { return Write(std::string(s)); }
  JsonStream& Write(const std::string& s) {
    string_.clear();
    serializer_.dump(json(s), false, false, 0);
    return Text(string_);
  }
  JsonStream& Text(std::string_view text) {
    if (text.size() > pending_.size()) {  // a very long string
      Flush();
      file_.Write(text.data(), text.size());
      return *this;
    }
    Wrote(std::copy(text.begin(), text.end(), Room(text.size())));
    return *this;
  }
  void NewLine() {
    const std::size_t indent = 2 * depth_;
    char* p = Room(1 + indent);
    *p++ = '\n';
    Wrote(std::fill_n(p, indent, ' '));
  }
  // Before a key, an object or an array: what separates it from the one before.
  void Member() {
    if (afterKey_ || depth_ == 0) {
      afterKey_ = false;
      return;
    }
    Level& level = levels_[depth_ - 1];
    if (level.lines) {
      if (!level.empty) Put(',');
      NewLine();
    } else if (!level.empty) {
      char* p = Room(2);
      p[0] = ',', p[1] = ' ';
      used_ += 2;
    }
    level.empty = false;
  }

  StreamedTextFile& file_;
  std::string string_;  // a string of the document as the serializer writes it
  nlohmann::detail::serializer<json> serializer_;
  std::array<char, 64 * 1024> pending_;  // a piece the file passes on as it is
  std::size_t used_ = 0;
  JsonNumberWriter numbers_;
  // The document, and a table or an object of it (a table's rows are JsonRows).
  std::array<Level, 2> levels_;
  int depth_ = 0;
  bool afterKey_ = false;
};

void WriteExtreme(JsonRow& r, const JsonKey& key, const Extreme& e) {
  r.Open(key).Field("value", e.value).Field("x", e.x).Close();
}

void WriteSummary(JsonStream& w, const ResultsSummary& s) {
  w.Table("reactions", static_cast<int>(s.reactions.size()), [&](JsonRow& row, int i) {
    const NodeReaction& r = s.reactions[i];
    row.Field("node", r.node);
    static constexpr JsonKey kNames[3] = {"Rx", "Ry", "M"};
    for (int p = 0; p < 3; ++p) {
      if (r.prescribed[p])
        row.Field(kNames[p], r.value[p]);
      else
        row.Field(kNames[p], nullptr);
    }
  });
  w.Table("springs", static_cast<int>(s.springs.size()), [&](JsonRow& row, int i) {
    const SpringForce& sp = s.springs[i];
    row.Field("element", sp.element)
        .Field("node", sp.node)
        .Field("N", sp.axialForce)
        .Field("M", sp.moment)
        .Field("Fx", sp.onNode[0])
        .Field("Fy", sp.onNode[1])
        .Field("Mz", sp.onNode[2]);
  });
  const Equilibrium& q = s.equilibrium;
  w.Key("equilibrium")
      .Open('{')
      .Field("sumFx", q.sumFx)
      .Field("sumFy", q.sumFy)
      .Field("sumM", q.sumM)
      .Field("largestForce", q.largestForce)
      .Field("largestMoment", q.largestMoment)
      .Field("relative", q.relative)
      .Field("tolerance", kEquilibriumTolerance)
      .Field("ok", q.ok)
      .Close();
  w.Table("extremes", static_cast<int>(s.extremes.size()), [&](JsonRow& row, int i) {
    const ElementExtremes& x = s.extremes[i];
    row.Field("element", x.element);
    const struct {
      JsonKey name;
      const Extreme& max;
      const Extreme& min;
    } quantities[] = {{"M", x.mMax, x.mMin}, {"Q", x.qMax, x.qMin}, {"N", x.nMax, x.nMin}};
    for (const auto& quantity : quantities) {
      row.Open(quantity.name);
      WriteExtreme(row, "max", quantity.max);
      WriteExtreme(row, "min", quantity.min);
      row.Close();
    }
    row.Open("v")
        .Field("value", x.v.value)
        .Field("x", x.v.x)
        .Field("straight", x.vStraight)
        .Close();
  });
}

// The document's fields in the schema's order; a stop leaves the result tables empty.
void WriteDocument(JsonStream& w, const AnalysisModel& model, const RunResults* run,
                   const ResultsSummary* summary, const ResidualOutcome* residual,
                   const RunEnd& end) {
  w.Open('{', true);
  w.Field("schema", "tav-results").Field("version", kResultsSchemaVersion);
  w.Key("task")
      .Open('{')
      .Field("dataName", Cp866ToUtf8(model.dataName))
      .Field("comment", Cp866ToUtf8(model.taskComment))
      .Close();
  w.Field("units", "the model's own");
  w.Field("status", end.complete ? "complete" : "stopped");
  w.Field("exitCode", end.exitCode);
  if (end.message.empty())
    w.Field("message", nullptr);
  else
    w.Field("message", Cp866ToUtf8(end.message));
  if (residual)
    w.Key("residualCheck")
        .Open('{')
        .Field("checked", residual->checked)
        .Field("tolerance", residual->tolerance)
        .Field("largestResidual", residual->largest)
        .Field("passed", residual->passed)
        .Close();
  else
    w.Field("residualCheck", nullptr);

  const bool results = end.complete && run && summary;
  const int nodes = results ? model.nn : 0;
  const int elements = results ? model.ne : 0;
  w.Table("nodes", nodes, [&](JsonRow& row, int i) {
    const NodeFigures f = NodeRow(model, *run, i + 1);
    row.Field("node", f.node).Field("x", f.x).Field("y", f.y);
    row.Field("Px", f.px).Field("Py", f.py).Field("Mz", f.mz);
  });
  w.Table("elements", elements, [&](JsonRow& row, int i) {
    const ElementFigures f = ElementRow(model, *run, i + 1);
    row.Field("element", f.element).Field("ni", f.ni).Field("nj", f.nj).Field("type", f.type);
    row.Field("A", f.area).Field("J", f.inertia).Field("length", f.length);
  });
  w.Table("displacements", nodes, [&](JsonRow& row, int i) {
    const NodeFigures f = NodeRow(model, *run, i + 1);
    row.Field("node", f.node)
        .Field("ux", f.ux)
        .Field("uy", f.uy)
        .Field("rotation", f.rotation);
  });
  // Only the elements whose end forces the run reported.
  const int withForces =
      results ? std::clamp(static_cast<int>(run->forces.size()) - 1, 0, elements) : 0;
  w.Table("endForces", withForces, [&](JsonRow& row, int i) {
    const ElementFigures f = ElementRow(model, *run, i + 1);
    row.Field("element", f.element).Field("ni", f.ni).Field("nj", f.nj);
    static constexpr JsonKey kNames[6] = {"Mi", "Mj", "Qi", "Qj", "Ni", "Nj"};
    for (int k = 0; k < 6; ++k) row.Field(kNames[k], f.forces[k]);
  });
  if (results) {
    WriteSummary(w, *summary);
  } else {
    const auto none = [](JsonRow&, int) {};
    w.Table("reactions", 0, none);
    w.Table("springs", 0, none);
    w.Field("equilibrium", nullptr);
    w.Table("extremes", 0, none);
  }
  w.Close();
}

}  // namespace

RememberedTexts::RememberedTexts(std::size_t figures) : slotBits_(6) {
  while (slotBits_ < 12 && (std::size_t{1} << slotBits_) < figures) ++slotBits_;
  // From calloc: fresh pages come zeroed, with no pass to clear them.
  slots_.reset(static_cast<Remembered*>(std::calloc(std::size_t{1} << slotBits_, sizeof(Remembered))));
  if (!slots_) throw std::bad_alloc();
}

std::size_t ResultFigures(const AnalysisModel& model) {
  return 4 * static_cast<std::size_t>(std::max<int>(0, model.nn) + std::max<int>(0, model.ne)) + 64;
}

char* JsonNumberWriter::Write(char* out, double v) {
  static_assert(kJsonDoubleRoom <= kRoom);
  // The texts met before first: the tables repeat most of their figures.
  return texts_.Write(out, v, [](char* at, double x) {
    if (!std::isfinite(x)) return std::copy_n("null", 4, at);
    // A whole number below 1e15 is the only whole number within half its unit in the last
    // place, and any decimal with no more significant digits near it is whole: its own
    // digits are the shortest, which grisu2 finds, and under 16 digits the layout ends them
    // with ".0".
    if (x != 0 && std::fabs(x) < 1e15) {
      const auto whole = static_cast<std::int64_t>(x);
      if (static_cast<double>(whole) == x)
        return std::copy_n(".0", 2, std::to_chars(at, at + kRoom, whole).ptr);
    }
    return WriteJsonDouble(at, x);
  });
}

std::string ReportFolder(const AnalysisModel& model) {
  return std::filesystem::path(HostPath(model.dataName)).parent_path().string();
}

std::string DataStemName(const AnalysisModel& model) {
  const std::size_t slash = model.dataName.find_last_of("\\/");
  return Cp866ToUtf8(slash == std::string::npos ? model.dataName : model.dataName.substr(slash + 1));
}

NodeFigures NodeRow(const AnalysisModel& model, const RunResults& run, int n) {
  auto load = [&](int k) {
    return k < static_cast<int>(run.nodalLoads.size()) ? run.nodalLoads[k].ToDouble() : 0.0;
  };
  const auto& u = model.nodalVector;
  return {n,
          model.nodeX[n].ToDouble(),
          model.nodeY[n].ToDouble(),
          load(DofNumber(n, kAlongX)),
          load(DofNumber(n, kAlongY)),
          load(DofNumber(n, kRotation)),
          u[DofNumber(n, kAlongX)].ToDouble(),
          u[DofNumber(n, kAlongY)].ToDouble(),
          u[DofNumber(n, kRotation)].ToDouble()};
}

ElementFigures ElementRow(const AnalysisModel& model, const RunResults& run, int e) {
  ElementFigures f{e,
                   model.elemNi[e],
                   model.elemNj[e],
                   static_cast<int>(model.elemType[e]),
                   model.elemArea[e].ToDouble(),
                   model.elemInertia[e].ToDouble(),
                   model.elemLength[e].ToDouble()};
  f.hasForces = e < static_cast<int>(run.forces.size());
  if (f.hasForces)
    for (int k = 1; k <= 6; ++k) f.forces[k - 1] = kReportSigns[k] * run.forces[e].f[k].ToDouble();
  return f;
}

void WriteResults(const AnalysisModel& model, const RunResults* run,
                  const ResultsSummary* summary, const ResidualOutcome* residual,
                  const RunEnd& end, const ResultsOutputs& outputs) {
  auto write = [&](StreamedTextFile& file) {
    JsonStream w(file, ResultFigures(model));
    WriteDocument(w, model, run, summary, residual, end);
    w.End();
    file.Commit();
  };
  if (outputs.json == "-") {
    StreamedTextFile file(stdout);
    write(file);
  } else {
    StreamedTextFile file(HostPath(outputs.json.empty() ? model.dataName + ".json" : outputs.json));
    write(file);
  }
  if (outputs.csv && end.complete && run && summary) {
    const std::string dir = outputs.csvDir.empty() ? ReportFolder(model) : HostPath(outputs.csvDir);
    WriteResultsCsv(model, *run, *summary, dir, DataStemName(model));
  }
}

}  // namespace tav
