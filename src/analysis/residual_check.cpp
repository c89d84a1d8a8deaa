// Residual check.
#include "analysis/residual_check.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/report_file.h"
#include "analysis/report_format.h"
#include "analysis/report_texts.h"

namespace tav {

void TakeSnapshot(ResidualSnapshot& snapshot, const BandMatrix& band, const AnalysisModel& model,
                  long largestFreeBlock) {
  snapshot.taken = largestFreeBlock >= kSnapshotBytes;
  if (!snapshot.taken) return;
  snapshot.band = band.data;
  snapshot.rhs.assign(model.nodalVector.begin(), model.nodalVector.end());
}

std::vector<Real48> BandTimesVector(const std::vector<Real48>& band, const Real48* u, int n,
                                    int hb) {
  std::vector<Real48> r(static_cast<std::size_t>(n) + 1);
  auto entry = [&](int row, int col) {
    return band[static_cast<std::size_t>(static_cast<long>(col - row) * n + row)];
  };
  for (int i = 1; i <= n; ++i) {
    Real48 s;
    // A zero entry adds an exact zero, which leaves the rounded sum as it is.
    for (int j = i; j <= i + hb - 1 && j <= n; ++j)
      if (!entry(i, j).IsZero()) s = R(s + entry(i, j) * u[j]);
    for (int j = i - 1; j >= i - hb + 1 && j >= 1; --j)
      if (!entry(j, i).IsZero()) s = R(s + entry(j, i) * u[j]);
    r[static_cast<std::size_t>(i)] = s;
  }
  return r;
}

double Tolerance(const LoadStatistics& statistics) {
  if (statistics.count == 0) return 0;
  const double mean = statistics.sum / statistics.count;
  return 0.01 * mean;
}

bool CheckResidual(const ResidualSnapshot& snapshot, const AnalysisModel& model, int hb,
                   double tolerance, ReportFile& report, ResidualOutcome* outcome) {
  ResidualOutcome ignored;
  ResidualOutcome& o = outcome ? *outcome : ignored;
  o = ResidualOutcome{snapshot.taken, tolerance, 0, true};
  EndLine(report);
  if (!snapshot.taken) {
    PutLine(report, text::kNoSnapshot);
    return true;
  }
  const int n = model.equationCount;
  const std::vector<Real48> r = BandTimesVector(snapshot.band, model.nodalVector.data(), n, hb);
  PutLine(report, text::kResidualTitle);
  PutLine(report, std::string(text::kTolerance) + FormatShortScientific(tolerance));
  for (int i = 1; i <= n; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const Real48 residual = R(snapshot.rhs[k] - r[k]);
    AppendFixed(report.pending, residual.ToDouble(), 10, 6);
    Appended(report);
    if (i % 8 == 0) EndLine(report);
    o.largest = std::max(o.largest, std::fabs(residual.ToDouble()));
    if (std::fabs(residual.ToDouble()) > tolerance) return o.passed = false;
  }
  EndLine(report);
  PutLine(report, std::string(74, '='));
  EndLine(report);
  return true;
}

}  // namespace tav
