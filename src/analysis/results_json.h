// The results as data: DATA/NAME.json beside the report after every run (a stop included),
// and on request the same tables as CSV. The schema is versioned (kResultsSchemaVersion);
// the README and TAV.ovl(1) describe it field by field.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "analysis/analysis_model.h"
#include "analysis/reactions.h"
#include "analysis/residual_check.h"

namespace tav {

constexpr int kResultsSchemaVersion = 1;

// Where the results go; paths as the command line gave them (code page 866).
struct ResultsOutputs {
  std::string json;     // empty: <dataName>.json; "-": standard output
  bool csv = false;
  std::string csvDir;   // empty: the report's folder
  bool svg = false;
  std::string svgDir;   // empty: the report's folder
  bool html = false;
  std::string htmlPath;  // empty: <dataName>.html
};

// How the run ended: exit code, and the stop's message (code page 866; empty for none).
struct RunEnd {
  bool complete = false;
  int exitCode = 0;
  std::string message;
};

// One node and one element as the JSON and the CSV give them: the report's figures in double,
// unrounded and with the report's signs.
struct NodeFigures {
  int node = 0;
  double x = 0, y = 0;
  double px = 0, py = 0, mz = 0;  // the nodal loads as read
  double ux = 0, uy = 0, rotation = 0;
};
struct ElementFigures {
  int element = 0, ni = 0, nj = 0, type = 0;
  double area = 0, inertia = 0, length = 0;
  bool hasForces = false;       // the run reported this element's end forces
  std::array<double, 6> forces{};  // Mi, Mj, Qi, Qj, Ni, Nj
};
NodeFigures NodeRow(const AnalysisModel& model, const RunResults& run, int n);
ElementFigures ElementRow(const AnalysisModel& model, const RunResults& run, int e);

// The texts of doubles written before, by their bits: tables repeat figures (lengths,
// sections, loads, zeros). Write gives v's text as format(out, v) would, at out (room for
// kRoom characters), and returns its end; format is called only for a value not held. The
// table has room for about as many texts as figures will be written (at most 4096), so that a
// small model does not fill the pages of a large table.
class RememberedTexts {
 public:
  static constexpr std::size_t kRoom = 32;
  explicit RememberedTexts(std::size_t figures);
  template <class Format>
  char* Write(char* out, double v, Format format) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    Remembered& r = slots_[(bits * 0x9E3779B97F4A7C15u) >> (64 - slotBits_)];
    if (r.size != 0 && r.bits == bits) {
      std::memcpy(out, r.text, sizeof r.text);  // a fixed size copies in a few moves
      return out + r.size;
    }
    char* end = format(out, v);
    const auto size = static_cast<std::size_t>(end - out);
    if (size <= sizeof r.text) {
      r.bits = bits;
      r.size = static_cast<unsigned char>(size);
      std::memcpy(r.text, out, size);
    }
    return end;
  }

 private:
  struct Remembered {
    std::uint64_t bits;
    char text[23];
    unsigned char size;  // 0: nothing yet
  };
  struct Free {
    void operator()(void* p) const { std::free(p); }
  };
  int slotBits_;
  std::unique_ptr<Remembered[], Free> slots_;
};

// The text that nlohmann::json's dump() gives a double: null for Inf and NaN, else grisu2's
// digits in its layout. Whole numbers and values met before take quicker ways to the same text.
class JsonNumberWriter {
 public:
  static constexpr std::size_t kRoom = RememberedTexts::kRoom;  // the longest text has 24
  explicit JsonNumberWriter(std::size_t figures) : texts_(figures) {}
  char* Write(char* out, double v);  // returns the text's end

 private:
  RememberedTexts texts_;
};

// About how many figures the results of the model hold.
std::size_t ResultFigures(const AnalysisModel& model);

// Writes the JSON (and with outputs.csv the four CSV files after a complete run). run,
// summary and residual are null for a stop before them. A file that cannot be written stops
// with the DOS error code, as the report does.
void WriteResults(const AnalysisModel& model, const RunResults* run,
                  const ResultsSummary* summary, const ResidualOutcome* residual,
                  const RunEnd& end, const ResultsOutputs& outputs);

// The folder of the report (host path) and the data file's name without folder (UTF-8).
std::string ReportFolder(const AnalysisModel& model);
std::string DataStemName(const AnalysisModel& model);

}  // namespace tav
